// SCRU64 generation: a timestamp in 256-ms units and a 24-bit field shared
// by a node number and a counter (src/shared/scru64_layout.h), one state
// per node in use.
//
// Three random bytes per identifier seed a fresh counter.
#include <string.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "../shared/scru64_layout.h"
#include "../shared/time_units.h"
#include "generate_internal.h"

namespace {

using kavo_scru64::kNodeAndCounterBits;
using kavo_scru64::kUnitShift;
// A counter of this many bits or fewer starts with its top bit clear, so
// that it has room to count before it spills into the timestamp.
const int kNarrowCounterBits = 4;

}  // namespace

// 40 bits of 256-ms units. The generators write up to 3^24 - 2: since
// 36^12 = 2^24 * 3^24, every value up to there fits twelve base-36 digits,
// and 3^24 - 1 reads back as the special largest value.
KAVO_TIME_FACTS(scru64, facts, "SCRU64", &kavo_fmt_scru64, 0, kavo_time::kTicksPerCoarseUnit,
                kavo_scru64::kTimeBits, INT64_C(282429536479), kavo_time::kTicksPerMillisecond,
                nullptr);

extern "C" {

kavo_scru64_state kavo_scru64_slots[KAVO_SCRU64_SLOTS];
int32_t kavo_scru64_next_slot = 0;

int64_t kavo_gen_scru64(uint64_t n, const int64_t *ms, const uint8_t *random, int32_t node,
                        int32_t node_bits, int64_t allowance_ms, int32_t reset,
                        kavo_scru64_state *state, uint8_t *out) {
  const int counter_bits = kNodeAndCounterBits - node_bits;
  const uint32_t counter_max = (1u << counter_bits) - 1;
  const uint32_t fresh_mask = counter_bits > kNarrowCounterBits ? counter_max : counter_max >> 1;
  const uint32_t base = static_cast<uint32_t>(node) << counter_bits;
  const uint64_t allowance = static_cast<uint64_t>(allowance_ms) >> kUnitShift;

  if (!state->set) {
    state->node_bits = node_bits;
    state->node = node;
    state->timestamp = 0;
    state->node_and_counter = base;
    state->clock = 0;
    state->set = 1;
  }
  for (uint64_t i = 0; i < n; i++) {
    const uint64_t ts = static_cast<uint64_t>(ms[i]) >> kUnitShift;
    const uint32_t fresh =
        static_cast<uint32_t>(kavo_get_be(random + i * KAVO_SCRU64_RANDOM, KAVO_SCRU64_RANDOM)) &
        fresh_mask;
    const int64_t k = static_cast<int64_t>(i + 1);

    // Rollback is measured from the largest clock reading, not from the
    // timestamp that spent counters have moved ahead of the clock.
    if (ts > state->timestamp) {
      state->timestamp = ts;
      state->clock = ts;
      state->node_and_counter = base + fresh;
    } else if (allowance + ts < state->clock) {
      if (!reset) return k;
      state->timestamp = ts;
      state->clock = ts;
      state->node_and_counter = base + fresh;
    } else {
      if (ts > state->clock) state->clock = ts;
      if ((state->node_and_counter & counter_max) < counter_max) {
        state->node_and_counter++;
      } else {
        state->timestamp++;
        state->node_and_counter = base + fresh;
      }
    }

    if (state->timestamp > static_cast<uint64_t>(kavo_time_scru64.last)) return -k;
    kavo_put_be(out + i * kavo_scru64::kWidth, kavo_scru64::kWidth,
                (state->timestamp << kNodeAndCounterBits) + state->node_and_counter);
  }
  return 0;
}

kavo_scru64_state *kavo_scru64_slot(int32_t node, int32_t node_bits) {
  for (int s = 0; s < KAVO_SCRU64_SLOTS; s++) {
    kavo_scru64_state *slot = &kavo_scru64_slots[s];
    if (slot->set && slot->node == node && slot->node_bits == node_bits) return slot;
  }
  kavo_scru64_state *slot = &kavo_scru64_slots[kavo_scru64_next_slot];
  memset(slot, 0, sizeof *slot);
  kavo_scru64_next_slot = (kavo_scru64_next_slot + 1) % KAVO_SCRU64_SLOTS;
  return slot;
}

void kavo_scru_state_reset(void) {
  memset(&kavo_scru128_process, 0, sizeof kavo_scru128_process);
  memset(kavo_scru64_slots, 0, sizeof kavo_scru64_slots);
  kavo_scru64_next_slot = 0;
}

}  // extern "C"
