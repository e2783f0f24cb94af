// KSUID generation: whole seconds since the KSUID epoch and 128 random
// bits, laid out as src/shared/ksuid_layout.h shows.
#include <string.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "../shared/ksuid_layout.h"
#include "../shared/time_units.h"
#include "generate_internal.h"

namespace {

using kavo_time::kMsPerSecond;

using namespace kavo_ksuid;

// Its epoch in 100-ns ticks since 1970.
constexpr int64_t kEpochTicks = kEpochS * kavo_time::kTicksPerSecond;

}  // namespace

// 32 bits of seconds since its own epoch, every bit before the payload
// (ksuid_layout.h), read from milliseconds.
KAVO_TIME_FACTS(ksuid, facts, "KSUID", &kavo_fmt_ksuid, kEpochTicks, kavo_time::kTicksPerSecond,
                kPayloadFirstBit, kLastSecond, kavo_time::kTicksPerMillisecond, nullptr);

extern "C" {

uint64_t kavo_gen_ksuid(uint64_t n, const int64_t *ms, const uint8_t *random, uint8_t *out) {
  for (uint64_t i = 0; i < n; i++) {
    uint8_t *id = out + i * kWidth;
    const int64_t seconds = kavo_floor_div(ms[i], kMsPerSecond) - kEpochS;
    if (seconds < 0 || seconds > kLastSecond) return i + 1;
    kavo_put_be(id, kTimeBytes, static_cast<uint64_t>(seconds));
    memcpy(id + kTimeBytes, random + i * KAVO_KSUID_RANDOM, KAVO_KSUID_RANDOM);
  }
  return 0;
}

// kavo_gen_ksuid as the engine calls it: KSUIDs take no allowance and keep
// no state, and a time they cannot hold stops a call.
uint64_t kavo_timed_write_ksuid(uint64_t n, const int64_t *ms, const uint8_t *random,
                                int64_t /* allowance_ms */, void * /* state */, uint8_t *out) {
  return kavo_gen_ksuid(n, ms, random, out);
}

}  // extern "C"

KAVO_TIMED_GEN_ROW(ksuid, kWidth - kTimeBytes, 0, 0, nullptr, -1);
