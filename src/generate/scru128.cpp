// SCRU128 generation: a millisecond timestamp with two 24-bit counters that
// keep identifiers of one process in order within a millisecond and across
// small clock rollbacks. Counters that run out move the timestamp ahead of
// the clock; that lead is no rollback.
// The bytes are laid out as src/shared/scru128_layout.h shows.
//
// Random bytes per identifier: r0..r3 entropy, r4..r6 a fresh counter_lo,
// r7..r9 a fresh counter_hi.
#include <string.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "../shared/scru128_layout.h"
#include "../shared/time_units.h"
#include "generate_internal.h"

namespace {

const uint32_t kCounterMax = 0xFFFFFF;
// counter_hi takes fresh random bits once the timestamp has moved on by
// more than this many milliseconds since its last renewal.
const uint64_t kCounterHiRenewalMs = 999;

const int kEntropyAt = 0;
const int kCounterLoAt = 4;
const int kCounterHiAt = 7;

}  // namespace

// Its largest timestamp, 2^48 - 1, reads back as a special value and is
// never written.
KAVO_TIME_FACTS(scru128, facts, "SCRU128", &kavo_fmt_scru128, 0, kavo_time::kTicksPerMillisecond,
                kavo_scru128::kTimeBits, static_cast<int64_t>(kavo_scru128::kTimeMax) - 1,
                kavo_time::kTicksPerMillisecond, nullptr);

extern "C" {

kavo_scru128_state kavo_scru128_process = {0, 0, 0, 0, 0, 0};

int64_t kavo_gen_scru128(uint64_t n, const int64_t *ms, const uint8_t *random, int64_t allowance_ms,
                         int32_t reset, kavo_scru128_state *state, uint8_t *out) {
  const uint64_t allowance = static_cast<uint64_t>(allowance_ms);
  if (!state->set) {
    memset(state, 0, sizeof *state);
    state->set = 1;
  }
  for (uint64_t i = 0; i < n; i++) {
    const uint8_t *r = random + i * KAVO_SCRU128_RANDOM;
    const uint64_t t = static_cast<uint64_t>(ms[i]);
    const uint32_t fresh_lo =
        static_cast<uint32_t>(kavo_get_be(r + kCounterLoAt, kavo_scru128::kCounterBytes));
    const uint32_t fresh_hi =
        static_cast<uint32_t>(kavo_get_be(r + kCounterHiAt, kavo_scru128::kCounterBytes));
    const int64_t k = static_cast<int64_t>(i + 1);

    // Rollback is measured from the largest clock reading, not from the
    // timestamp that spent counters have moved ahead of the clock.
    if (t > state->timestamp) {
      state->timestamp = t;
      state->clock = t;
      state->counter_lo = fresh_lo;
    } else if (t + allowance >= state->clock) {
      if (t > state->clock) state->clock = t;
      if (++state->counter_lo > kCounterMax) {
        state->counter_lo = 0;
        if (++state->counter_hi > kCounterMax) {
          state->counter_hi = 0;
          state->timestamp++;
          state->counter_lo = fresh_lo;
        }
      }
    } else if (!reset) {
      return k;
    } else {
      memset(state, 0, sizeof *state);
      state->set = 1;
      state->timestamp = t;
      state->clock = t;
      state->counter_lo = fresh_lo;
    }

    if (state->timestamp > static_cast<uint64_t>(kavo_time_scru128.last)) return -k;
    // A renewal time of 0 means "never renewed" only while the timestamp is
    // past 0: at timestamp 0 itself it would renew counter_hi with every
    // identifier and break their order, so counter_hi then stays as it is.
    const bool never_renewed = state->ts_counter_hi == 0 && state->timestamp != 0;
    if (state->timestamp - state->ts_counter_hi > kCounterHiRenewalMs || never_renewed) {
      state->ts_counter_hi = state->timestamp;
      state->counter_hi = fresh_hi;
    }

    uint8_t *id = out + i * kavo_scru128::kWidth;
    kavo_put_be(id, kavo_scru128::kTimeBytes, state->timestamp);
    kavo_put_be(id + kavo_scru128::kCounterHiByte, kavo_scru128::kCounterBytes, state->counter_hi);
    kavo_put_be(id + kavo_scru128::kCounterLoByte, kavo_scru128::kCounterBytes, state->counter_lo);
    memcpy(id + kavo_scru128::kEntropyByte, r + kEntropyAt, kavo_scru128::kEntropyBytes);
  }
  return 0;
}

}  // extern "C"
