// UPIDs: a 40-bit time in units of 256 ms, 64 random bits and a 3-byte
// tail that carries the four prefix letters and the version
// (src/shared/upid_layout.h). UPIDs keep no state: those made within one
// 256-ms unit are ordered only by chance.
#include <string.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "../shared/time_units.h"
#include "../shared/upid_layout.h"
#include "generate_internal.h"

using kavo_upid::kLetterBits;
using kavo_upid::kPrefixLetters;
using kavo_upid::kRandomByte;
using kavo_upid::kRandomBytes;
using kavo_upid::kTailByte;
using kavo_upid::kTailBytes;
using kavo_upid::kTimeBytes;
using kavo_upid::kUnitShift;

// 40 bits of 256-ms units, read from milliseconds.
KAVO_TIME_FACTS(upid, from_1970, "UPID", &kavo_fmt_upid, kavo_time::kTicksPerCoarseUnit,
                kavo_upid::kTimeBits, kavo_time::kTicksPerMillisecond);

extern "C" uint64_t kavo_gen_upid(uint64_t n, const int64_t *ms, const uint8_t *random,
                                  const uint8_t *tail, uint8_t *out) {
  for (uint64_t i = 0; i < n; i++, random += kRandomBytes, out += kavo_fmt_upid.width) {
    if (ms[i] < 0 ||
        (static_cast<uint64_t>(ms[i]) >> kUnitShift) > static_cast<uint64_t>(kavo_time_upid.last))
      return i + 1;
    kavo_put_be(out, kTimeBytes, static_cast<uint64_t>(ms[i]) >> kUnitShift);
    memcpy(out + kRandomByte, random, kRandomBytes);
    memcpy(out + kTailByte, tail, kTailBytes);
  }
  return 0;
}

// kavo_gen_upid as the engine calls it, with the tail of the prefix as the
// state of the call; a time UPIDs cannot hold stops a call.
extern "C" uint64_t kavo_timed_write_upid(uint64_t n, const int64_t *ms, const uint8_t *random,
                                          int64_t /* allowance_ms */, void *tail, uint8_t *out) {
  return kavo_gen_upid(n, ms, random, static_cast<const uint8_t *>(tail), out);
}

KAVO_TIMED_GEN_ROW(upid, kRandomBytes, 0, 0, nullptr, -1);

extern "C" int32_t kavo_upid_tail(const char *prefix, uint64_t length, uint8_t *tail) {
  if (length > kPrefixLetters) return -1;
  uint32_t bits = 0;
  for (uint64_t i = 0; i < kPrefixLetters; i++) {
    const char letter = i < length ? prefix[i] : kavo_upid::kPadLetter;
    const char *at = letter == '\0' ? nullptr : strchr(kavo_upid::kSymbols, letter);
    if (at == nullptr) return -1;
    bits = bits << kLetterBits | static_cast<uint32_t>(at - kavo_upid::kSymbols);
  }
  kavo_put_be(tail, kTailBytes, bits << kavo_upid::kVersionBits | kavo_upid::kTimedVersion);
  return 0;
}
