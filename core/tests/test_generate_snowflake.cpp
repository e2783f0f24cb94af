// Snowflake generation: packing, sequences, rollback, limits and slots.
#include <gtest/gtest.h>

#include <vector>

#include "gen_helpers.h"
#include "generate/generate_internal.h"
#include "kavo.h"

namespace {

kavo_layout make(std::vector<int32_t> widths, std::vector<int32_t> kinds) {
  kavo_layout layout;
  EXPECT_EQ(
      kavo_layout_build(static_cast<int32_t>(widths.size()), widths.data(), kinds.data(), &layout),
      KAVO_LAYOUT_OK);
  return layout;
}

const uint64_t kNoNode[KAVO_LAYOUT_MAX_PARTS] = {0};

// Runs one call on a fresh state; returns the stop code and the numbers.
int64_t run(const kavo_layout &layout, std::vector<int64_t> times, std::vector<uint64_t> *numbers,
            int64_t allowance = 0, int32_t reset = 0, const uint64_t *node = kNoNode,
            kavo_snowflake_state *state = nullptr) {
  kavo_snowflake_state fresh = {};
  if (state == nullptr) state = &fresh;
  std::vector<uint8_t> out(times.size() * 8 + 1);
  int64_t code = kavo_gen_snowflake(times.size(), times.data(), &layout, node, allowance, reset,
                                    state, out.data());
  numbers->clear();
  for (size_t i = 0; i < times.size(); i++) numbers->push_back(be(&out[i * 8], 8));
  return code;
}

TEST(Snowflake, ClassicLayoutPacksTimeNodeSequence) {
  kavo_layout layout = make({41, 10, 12}, {0, 1, 2});
  const uint64_t node[] = {0, 5, 0};
  const int64_t t = 1234567890123;
  std::vector<uint64_t> got;
  ASSERT_EQ(run(layout, {t, t}, &got, 0, 0, node), 0);
  EXPECT_EQ(got[0], (static_cast<uint64_t>(t) << 22) + (5u << 12));
  EXPECT_EQ(got[1], (static_cast<uint64_t>(t) << 22) + (5u << 12) + 1);

  uint8_t bytes[8];
  for (int i = 0; i < 8; i++) bytes[i] = static_cast<uint8_t>(got[0] >> (56 - 8 * i));
  uint64_t parts[KAVO_LAYOUT_MAX_PARTS];
  kavo_layout_unpack(bytes, &layout, parts);
  EXPECT_EQ(parts[0], static_cast<uint64_t>(t));
  EXPECT_EQ(parts[1], 5u);
  EXPECT_EQ(parts[2], 0u);
}

TEST(Snowflake, EveryPartCountPacksAndUnpacks) {
  // Layouts of 1 to 8 parts: time first, then nodes, sequence last (when
  // there is room), the widths adding up to 64.
  for (int32_t count = 1; count <= KAVO_LAYOUT_MAX_PARTS; count++) {
    std::vector<int32_t> widths, kinds;
    for (int32_t p = 0; p < count; p++) {
      int32_t width = p == 0 ? 64 - 7 * (count - 1) : 7;
      if (count == 1) width = 63;
      widths.push_back(width);
      kinds.push_back(p == 0           ? KAVO_PART_TIME
                      : p == count - 1 ? KAVO_PART_SEQUENCE
                                       : KAVO_PART_NODE);
    }
    kavo_layout layout = make(widths, kinds);
    uint64_t node[KAVO_LAYOUT_MAX_PARTS] = {0};
    for (int32_t p = 0; p < count; p++)
      if (kinds[p] == KAVO_PART_NODE) node[p] = 0x100 + p;  // cut to 7 bits
    const int64_t t = 0x1234;
    std::vector<uint64_t> got;
    ASSERT_EQ(run(layout, {t, t, t}, &got, 0, 0, node), 0) << count;

    for (int e = 0; e < 3; e++) {
      uint8_t bytes[8];
      for (int i = 0; i < 8; i++) bytes[i] = static_cast<uint8_t>(got[e] >> (56 - 8 * i));
      uint64_t parts[KAVO_LAYOUT_MAX_PARTS];
      kavo_layout_unpack(bytes, &layout, parts);
      for (int32_t p = 0; p < count; p++) {
        uint64_t expected = kinds[p] == KAVO_PART_NODE       ? (0x100u + p) & 0x7F
                            : kinds[p] == KAVO_PART_SEQUENCE ? static_cast<uint64_t>(e)
                            : count == 1
                                ? static_cast<uint64_t>(t) + e  // no sequence: time moves on
                                : static_cast<uint64_t>(t);
        EXPECT_EQ(parts[p], expected) << count << " part " << p << " element " << e;
      }
    }
  }
}

TEST(Snowflake, FullSequenceMovesTheTimeOn) {
  kavo_layout layout = make({61, 2, 1}, {0, 2, 1});
  std::vector<uint64_t> got;
  ASSERT_EQ(run(layout, {100, 100, 100, 100, 100, 101}, &got), 0);
  const uint64_t expected_time[] = {100, 100, 100, 100, 101, 101};
  const uint64_t expected_seq[] = {0, 1, 2, 3, 0, 1};
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(got[i] >> 3, expected_time[i]) << i;
    EXPECT_EQ((got[i] >> 1) & 3, expected_seq[i]) << i;
  }
}

TEST(Snowflake, RollbackIsMeasuredFromTheLargestTime) {
  kavo_layout layout = make({51, 12}, {0, 2});
  std::vector<uint64_t> got;
  // 3 behind the largest, allowance 5: last time again, next sequence.
  ASSERT_EQ(run(layout, {1000, 997}, &got, 5), 0);
  EXPECT_EQ(got[1], (1000u << 12) + 1);
  // allowance 2: a stop at element 2, state as after element 1.
  kavo_snowflake_state state = {};
  EXPECT_EQ(run(layout, {1000, 997}, &got, 2, 0, kNoNode, &state), 2);
  EXPECT_EQ(state.last, 1000);
  EXPECT_EQ(state.sequence, 0u);
  // reset: the earlier time with sequence 0.
  ASSERT_EQ(run(layout, {1000, 997}, &got, 2, 1), 0);
  EXPECT_EQ(got[1], 997u << 12);
  // Extreme values neither overflow nor wrap the comparison.
  EXPECT_EQ(run(layout, {5, 4}, &got, INT64_MAX), 0);
  EXPECT_EQ(run(layout, {INT64_MAX, 0}, &got, INT64_MAX), -1);  // past the 51-bit time part
  EXPECT_EQ(run(layout, {5, INT64_MIN}, &got, INT64_MAX), 2);
  EXPECT_EQ(run(layout, {5, 4}, &got, INT64_MIN), 1);
}

TEST(Snowflake, TimeBeyondItsPartStops) {
  kavo_layout layout = make({41, 10, 12}, {0, 1, 2});
  std::vector<uint64_t> got;
  EXPECT_EQ(run(layout, {static_cast<int64_t>(1) << 41}, &got), -1);
  EXPECT_EQ(run(layout, {(static_cast<int64_t>(1) << 41) - 1}, &got), 0);
  EXPECT_EQ(run(layout, {-1}, &got), -1);  // a negative time never yields an identifier
  // A time before the epoch is a rollback like any other: restarted from,
  // it stops (no identifier holds it); within the allowance the element
  // takes the last time with the next sequence.
  EXPECT_EQ(run(layout, {1000, -1}, &got, 0, 1), -2);
  EXPECT_EQ(run(layout, {1000, -1}, &got, 0), 2);
  ASSERT_EQ(run(layout, {1000, -1}, &got, 5000), 0);
  EXPECT_EQ(got[1], (1000u << 22) + 1);

  // No sequence part: the second identifier of a time takes time + 1, and
  // the last time of the part cannot move on.
  kavo_layout no_sequence = make({63, 1}, {0, 1});
  ASSERT_EQ(run(no_sequence, {7, 7}, &got), 0);
  EXPECT_EQ(got[1] >> 1, 8u);
  kavo_snowflake_state state = {};
  EXPECT_EQ(run(no_sequence, {INT64_MAX, INT64_MAX}, &got, 0, 0, kNoNode, &state), -2);
  EXPECT_EQ(state.last, INT64_MAX);
  EXPECT_EQ(run(no_sequence, {INT64_MAX}, &got, 0, 0, kNoNode, &state), -1);
}

TEST(Snowflake, LayoutsDifferingInEpochKeepSeparateSlots) {
  kavo_layout_reset_state();
  std::vector<uint64_t> got;
  kavo_layout a = make({41, 10, 12}, {0, 1, 2});
  kavo_layout b = a;
  b.epoch = 1288834974657.0;
  kavo_snowflake_state *slot_a = kavo_snowflake_slot(&a);
  ASSERT_EQ(run(a, {10}, &got, 0, 0, kNoNode, slot_a), 0);
  kavo_snowflake_state *slot_b = kavo_snowflake_slot(&b);
  ASSERT_EQ(run(b, {10}, &got, 0, 0, kNoNode, slot_b), 0);
  EXPECT_NE(slot_a, slot_b);
  EXPECT_EQ(kavo_snowflake_slot(&a), slot_a);
  EXPECT_EQ(slot_a->last, 10);

  // Fourteen more layouts fill the table; the seventeenth takes the first slot.
  for (int i = 1; i <= 15; i++) {
    kavo_layout other = a;
    other.unit = i;
    kavo_snowflake_state *slot = kavo_snowflake_slot(&other);
    EXPECT_EQ(slot == slot_a, i == 15) << i;
    ASSERT_EQ(run(other, {1}, &got, 0, 0, kNoNode, slot), 0);
  }
  EXPECT_EQ(kavo_snowflake_slot(&a), slot_b);  // a starts afresh, displacing b
  kavo_layout_reset_state();
  EXPECT_EQ(kavo_snowflake_slots[0].set, 0);
}

}  // namespace
