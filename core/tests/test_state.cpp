#include <gtest/gtest.h>

#include <cstdint>

#include "kavo.h"

TEST(State, WithinAllowanceTable) {
  struct Case {
    int64_t last, t, allowance;
    int32_t within;
  } cases[] = {
      {100, 100, 0, 1},   {100, 101, 10, 0},  {100, 90, 10, 1},  {100, 89, 10, 0},
      {100, 98, 1, 0},    {100, 100, -1, 0},  {INT64_MAX, INT64_MIN, INT64_MAX, 0},
      {INT64_MAX, 0, INT64_MAX, 1}, {INT64_MAX, -1, INT64_MAX, 0},  {INT64_MIN, INT64_MIN, 0, 1},
      {0, INT64_MIN, INT64_MAX, 0},   {-5, -10, 5, 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(kavo_within_allowance(c.last, c.t, c.allowance), c.within)
        << c.last << " " << c.t << " " << c.allowance;
}

TEST(State, ResetReturnsEveryRecordToLoadTime) {
  kavo_uuid7_process = {1, 123, 45};
  kavo_uuid1_process = {1, 678};
  kavo_uuid1_clock_seq = 99;
  kavo_uuid1_node[0] = 0xFF;
  kavo_ulid_process.set = 1;
  kavo_ulid_process.random[9] = 7;
  kavo_entropy_set_failure(1);
  kavo_generator_reset();
  EXPECT_EQ(kavo_uuid7_process.set, 0);
  EXPECT_EQ(kavo_uuid7_process.counter, 0);
  EXPECT_EQ(kavo_uuid1_process.set, 0);
  EXPECT_EQ(kavo_uuid1_clock_seq, -1);
  EXPECT_EQ(kavo_uuid1_node[0], 0);
  EXPECT_EQ(kavo_ulid_process.set, 0);
  EXPECT_EQ(kavo_ulid_process.random[9], 0);
  // The failure switch is not generator state.
  uint8_t byte;
  EXPECT_EQ(kavo_entropy(&byte, 1), -1);
  kavo_entropy_set_failure(0);
}
