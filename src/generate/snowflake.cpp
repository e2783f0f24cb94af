// Snowflake generation over a caller's layout, one state per layout in use.
// A sequence counts identifiers made within one time unit; when it runs out
// the time moves on by one unit, ahead of the clock if need be.
#include <string.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "../shared/snowflake_layout.h"
#include "generate_internal.h"

namespace {

uint64_t width_max(int32_t width) { return (UINT64_C(1) << width) - 1; }

// Width of the last part of a kind, 0 when there is none; with several parts
// of one kind the last sets the limits.
int32_t last_width(const kavo_layout *layout, int32_t kind) {
  int32_t width = 0;
  for (int32_t p = 0; p < layout->count; p++)
    if (layout->kinds[p] == kind) width = layout->widths[p];
  return width;
}

void claim(kavo_snowflake_state *state, const kavo_layout *layout) {
  memset(state, 0, sizeof *state);
  state->layout = *layout;
  state->set = 1;
  state->last = -1;
  state->largest = -1;
  state->sequence = 0;
}

uint64_t pack(const kavo_layout *layout, uint64_t time, uint64_t sequence, const uint64_t *node) {
  uint64_t number = 0;
  for (int32_t p = 0; p < layout->count; p++) {
    const int32_t width = layout->widths[p];
    const int32_t kind = layout->kinds[p];
    const uint64_t value = kind == KAVO_PART_TIME       ? time
                           : kind == KAVO_PART_SEQUENCE ? sequence
                                                        : node[p];
    number = (number << width) | (value & width_max(width));
  }
  return number;
}

}  // namespace

extern "C" {

kavo_snowflake_state kavo_snowflake_slots[KAVO_SNOWFLAKE_SLOTS];
int32_t kavo_snowflake_next_slot = 0;

int64_t kavo_gen_snowflake(uint64_t n, const int64_t *times, const kavo_layout *layout,
                           const uint64_t *node, int64_t allowance, int32_t reset,
                           kavo_snowflake_state *state, uint8_t *out) {
  const uint64_t time_max = width_max(last_width(layout, KAVO_PART_TIME));
  const uint64_t seq_max = width_max(last_width(layout, KAVO_PART_SEQUENCE));
  if (!state->set || !kavo_layout_equal(&state->layout, layout)) claim(state, layout);

  for (uint64_t i = 0; i < n; i++) {
    const int64_t t = times[i];
    const int64_t k = static_cast<int64_t>(i + 1);
    int64_t used;
    if (kavo_clock_fell_back(state->largest, allowance, t)) {
      if (!reset) return k;
      state->last = t;
      state->largest = t;
      state->sequence = 0;
      used = t;
    } else {
      if (t > state->largest) state->largest = t;
      if (t > state->last) {
        state->last = t;
        state->sequence = 0;
      } else if (++state->sequence > seq_max) {
        // The time part is at most 63 bits wide, so a last time that cannot
        // move on has run out of the time part as well.
        state->sequence = 0;
        if (state->last == INT64_MAX) return -k;
        state->last++;
      }
      used = state->last;
    }
    // A time before the epoch reads as a huge one: no identifier holds it.
    if (static_cast<uint64_t>(used) > time_max) return -k;
    kavo_put_be(out + i * kavo_snowflake::kWidth, kavo_snowflake::kWidth,
                pack(layout, static_cast<uint64_t>(used), state->sequence, node));
  }
  return 0;
}

kavo_snowflake_state *kavo_snowflake_slot(const kavo_layout *layout) {
  for (int s = 0; s < KAVO_SNOWFLAKE_SLOTS; s++) {
    kavo_snowflake_state *slot = &kavo_snowflake_slots[s];
    if (slot->set && kavo_layout_equal(&slot->layout, layout)) return slot;
  }
  kavo_snowflake_state *slot = &kavo_snowflake_slots[kavo_snowflake_next_slot];
  memset(slot, 0, sizeof *slot);
  kavo_snowflake_next_slot = (kavo_snowflake_next_slot + 1) % KAVO_SNOWFLAKE_SLOTS;
  return slot;
}

void kavo_layout_reset_state(void) {
  memset(kavo_snowflake_slots, 0, sizeof kavo_snowflake_slots);
  kavo_snowflake_next_slot = 0;
}

}  // extern "C"
