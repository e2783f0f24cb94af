// UPIDs: a 40-bit time in units of 256 ms, 64 random bits and a 3-byte
// tail that carries the four prefix letters and the version. UPIDs keep no
// state: those made within one 256-ms unit are ordered only by chance.
//
//   byte:  0 ........ 4   5 ................ 12   13 .. 15
//         +-------------+----------------------+----------+
//         | ms >> 8     | random (64)          | tail     |
//         +-------------+----------------------+----------+
#include <string.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "generate_internal.h"

namespace {

const int kTimeBytes = 5;
const int kRandomBytes = 8;
const int kTailBytes = 3;
const int kTimeUnitShift = 8;  // 256 ms

}  // namespace

extern "C" uint64_t kavo_gen_upid(uint64_t n, const int64_t *ms, const uint8_t *random,
                                  const uint8_t *tail, uint8_t *out) {
  for (uint64_t i = 0; i < n; i++, random += kRandomBytes, out += kavo_fmt_upid.width) {
    if (ms[i] < 0 || (static_cast<uint64_t>(ms[i]) >> kTimeUnitShift) >
                         static_cast<uint64_t>(kavo_time_upid.last))
      return i + 1;
    kavo_put_be(out, kTimeBytes, static_cast<uint64_t>(ms[i]) >> kTimeUnitShift);
    memcpy(out + kTimeBytes, random, kRandomBytes);
    memcpy(out + kTimeBytes + kRandomBytes, tail, kTailBytes);
  }
  return 0;
}
