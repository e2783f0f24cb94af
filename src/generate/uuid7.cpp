// Version 7 UUIDs: a 48-bit Unix time in milliseconds, a 12-bit counter
// that keeps identifiers of one millisecond in the order made, and 62
// random bits.
//
//   byte:  0 ............. 5   6            7          8              9 .. 15
//         +-----------------+------------+----------+--------------+---------+
//         | unix ms (48)    | 7 | c 11-8 | c 7-0    | 10 | r2 low 6| r3 - r9 |
//         +-----------------+------------+----------+--------------+---------+
//
// Each element has ten random bytes r0..r9: r0 and r1 seed a fresh counter,
// r2..r9 fill the random bits.
#include "../kavo.h"
#include "../shared/big_endian.h"
#include "../shared/time_units.h"
#include "../shared/uuid_layout.h"
#include "generate_internal.h"

namespace {

const int kRandomPerElement = 10;
const int32_t kCounterMax = 4095;          // 12 bits
const int32_t kFreshCounterMask = 0x07FF;  // top bit clear: room for 2048 more
const int kVersion = 7;

int32_t fresh_counter(const uint8_t *r) { return ((r[0] << 8) | r[1]) & kFreshCounterMask; }

}  // namespace

// 48 bits of Unix milliseconds, which TypeIDs carry too.
KAVO_TIME_FACTS(uuid7, from_1970, "UUIDv7", &kavo_fmt_uuid, kavo_time::kTicksPerMillisecond,
                kavo_uuid::kUnixMsBits, kavo_time::kTicksPerMillisecond, "UUIDv7 and TypeID");

extern "C" uint64_t kavo_gen_uuid7(uint64_t n, const int64_t *ms, const uint8_t *random,
                                   int64_t allowance_ms, kavo_uuid7_state *state, uint8_t *out) {
  for (uint64_t i = 0; i < n; i++, random += kRandomPerElement, out += kavo_uuid::kWidth) {
    const int64_t t = ms[i];
    // A clock outside the 48 bits: no UUID can hold it.
    if (t < 0 || t > kavo_time_uuid7.last) return i + 1;
    if (state->set && t <= state->last_ms &&
        !kavo_clock_fell_back(state->clock_ms, allowance_ms, t)) {
      // Same millisecond as the last UUID, behind the timestamp the counter
      // has run ahead to, or a clock that stepped back a little: count on
      // from the last identifier, moving into the next millisecond when the
      // counter is spent.
      if (t > state->clock_ms) state->clock_ms = t;
      if (++state->counter > kCounterMax) {
        if (state->last_ms >= kavo_time_uuid7.last) {
          state->counter = kCounterMax;
          return i + 1;
        }
        state->last_ms++;
        state->counter = fresh_counter(random);
      }
    } else {
      // A first reading, a later millisecond, or a clock that fell back
      // further than the allowance: start again from this reading.
      state->last_ms = t;
      state->clock_ms = t;
      state->set = 1;
      state->counter = fresh_counter(random);
    }
    kavo_put_be(out, 6, static_cast<uint64_t>(state->last_ms));
    out[6] = kavo_uuid::version_byte(kVersion, static_cast<uint64_t>(state->counter >> 8));
    out[7] = static_cast<uint8_t>(state->counter);
    out[8] = kavo_uuid::variant_byte(random[2]);
    for (int b = 3; b < kRandomPerElement; b++) out[6 + b] = random[b];
  }
  return 0;
}
