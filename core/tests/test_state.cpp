/*
 * Checks state that generators keep between calls: the rule for a clock falling back, a full
 * reset, and what survives a change of process id. The last two tests write marker values straight
 * into the shared global records, call the reset or the process check, and read the records again.
 * Because the records are global to the test program, each of those tests has to establish its
 * starting state and undo what it switches on.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "generate/generate_internal.h"
#include "kavo.h"

TEST(State, ClockFellBackTable) {
  struct Case {
    int64_t clock, allowance, t;
    int32_t fell_back;
  } cases[] = {
      {100, 0, 100, 0},
      {100, 10, 101, 0},
      {100, 10, 90, 0},
      {100, 10, 89, 1},
      {100, 1, 98, 1},
      {100, -1, 100, 1},
      {100, -1, 101, 0},
      {INT64_MAX, INT64_MAX, INT64_MIN, 1},
      {INT64_MAX, INT64_MAX, 0, 0},
      {INT64_MAX, INT64_MAX, -1, 1},
      {INT64_MIN, 0, INT64_MIN, 0},
      {0, INT64_MAX, INT64_MIN, 1},
      {-5, 5, -10, 0},
      {INT64_MIN, INT64_MIN, INT64_MAX, 0},
      {INT64_MAX, INT64_MIN, INT64_MAX, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(kavo_clock_fell_back(c.clock, c.allowance, c.t), c.fell_back)
        << c.clock << " " << c.allowance << " " << c.t;
}

TEST(State, ResetReturnsEveryRecordToLoadTime) {
  kavo_uuid7_process = {1, 123, 45, 120};
  kavo_uuid1_process = {1, 678, 670};
  kavo_uuid1_clock_seq = 99;
  kavo_uuid1_node[0] = 0xFF;
  kavo_ulid_process.set = 1;
  kavo_ulid_process.random[9] = 7;
  kavo_entropy_set_failure(1);
  kavo_generator_reset();
  EXPECT_EQ(kavo_uuid7_process.set, 0);
  EXPECT_EQ(kavo_uuid7_process.counter, 0);
  EXPECT_EQ(kavo_uuid1_process.set, 0);
  // Unset is -1 here, not 0 as in the other records.
  EXPECT_EQ(kavo_uuid1_clock_seq, -1);
  EXPECT_EQ(kavo_uuid1_node[0], 0);
  EXPECT_EQ(kavo_ulid_process.set, 0);
  EXPECT_EQ(kavo_ulid_process.random[9], 0);
  // The failure switch is not generator state.
  uint8_t byte;
  EXPECT_EQ(kavo_entropy(&byte, 1), -1);
  // The switch outlives the reset, so leaving it on would make entropy fail in later tests too.
  kavo_entropy_set_failure(0);
}

TEST(State, ANewProcessStartsItsOwnRecordsAndKeepsTheCallersSlots) {
  kavo_generator_reset();
  // Records 111 as the owner before seeding, so the repeated check with 111 below finds no change.
  kavo_generator_process_check_as(111);
  kavo_uuid7_process = {1, 123, 45, 120};
  kavo_uuid1_process = {1, 678, 670};
  kavo_uuid1_clock_seq = 99;
  kavo_uuid1_node[0] = 0xFF;
  kavo_ulid_process.set = 1;
  kavo_scru128_process.set = 1;
  kavo_scru64_slot(3, 8)->set = 1;
  kavo_xid_machine.set = 1;
  kavo_xid_counter.set = 1;
  kavo_objectid_value.set = 1;
  kavo_objectid_counter.set = 1;
  kavo_layout layout = {};
  const int32_t widths[] = {41, 10, 12}, kinds[] = {0, 1, 2};
  ASSERT_EQ(kavo_layout_build(3, widths, kinds, &layout), KAVO_LAYOUT_OK);
  kavo_snowflake_state *slot = kavo_snowflake_slot(&layout);
  slot->set = 1;
  slot->layout = layout;
  slot->last = 77;

  // The same process: every record stays.
  kavo_generator_process_check_as(111);
  EXPECT_EQ(kavo_uuid7_process.counter, 45);
  EXPECT_EQ(kavo_uuid1_clock_seq, 99);
  EXPECT_EQ(kavo_objectid_value.set, 1);

  // Another process: all but the Snowflake slots start afresh.
  kavo_generator_process_check_as(222);
  EXPECT_EQ(kavo_uuid7_process.set, 0);
  EXPECT_EQ(kavo_uuid1_process.set, 0);
  EXPECT_EQ(kavo_uuid1_clock_seq, -1);
  EXPECT_EQ(kavo_uuid1_node[0], 0);
  EXPECT_EQ(kavo_ulid_process.set, 0);
  EXPECT_EQ(kavo_scru128_process.set, 0);
  EXPECT_EQ(kavo_scru64_slots[0].set, 0);
  EXPECT_EQ(kavo_xid_machine.set, 0);
  EXPECT_EQ(kavo_xid_counter.set, 0);
  EXPECT_EQ(kavo_objectid_value.set, 0);
  EXPECT_EQ(kavo_objectid_counter.set, 0);
  // Looking up the same layout must give the same pointer with its last time intact, since a
  // caller's slot outlives the process change.
  EXPECT_EQ(kavo_snowflake_slot(&layout), slot);
  EXPECT_EQ(slot->last, 77);
  kavo_generator_reset();
}
