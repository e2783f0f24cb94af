#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kavo.h"

namespace {

const uint8_t kNode[6] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB};
const uint64_t kLastTick = (static_cast<uint64_t>(1) << 60) - 1;

uint64_t ticks_of_v1(const uint8_t *u) {
  uint64_t low = 0, mid = 0, high = (static_cast<uint64_t>(u[6] & 0x0F) << 8) | u[7];
  for (int i = 0; i < 4; i++) low = (low << 8) | u[i];
  mid = (static_cast<uint64_t>(u[4]) << 8) | u[5];
  return (high << 48) | (mid << 32) | low;
}

uint64_t ticks_of_v6(const uint8_t *u) {
  uint64_t t = 0;
  for (int i = 0; i < 6; i++) t = (t << 8) | u[i];
  return (t << 12) | (static_cast<uint64_t>(u[6] & 0x0F) << 8) | u[7];
}

int clock_seq_of(const uint8_t *u) { return ((u[8] & 0x3F) << 8) | u[9]; }

TEST(GenUuidTime, Version1And6CarryTheSameTicksInTheirOwnOrder) {
  // RFC 9562 appendix A: 2022-02-22 19:22:22 UTC as a tick count, clock
  // sequence 0x33C8 and node 9F6BDECED846 give these two UUIDs.
  const int64_t ticks[1] = {0x1EC9414C232AB00};
  const uint8_t node[6] = {0x9F, 0x6B, 0xDE, 0xCE, 0xD8, 0x46};
  const uint8_t v1[16] = {0xC2, 0x32, 0xAB, 0x00, 0x94, 0x14, 0x11, 0xEC,
                          0xB3, 0xC8, 0x9F, 0x6B, 0xDE, 0xCE, 0xD8, 0x46};
  const uint8_t v6[16] = {0x1E, 0xC9, 0x41, 0x4C, 0x23, 0x2A, 0x6B, 0x00,
                          0xB3, 0xC8, 0x9F, 0x6B, 0xDE, 0xCE, 0xD8, 0x46};
  for (int version : {1, 6}) {
    kavo_uuid1_state state = {};
    int32_t seq = 0x33C8;
    uint8_t out[16];
    ASSERT_EQ(kavo_gen_uuid_time(1, version, ticks, &seq, node, 0, &state, out), 0u);
    EXPECT_EQ(std::memcmp(out, version == 1 ? v1 : v6, 16), 0) << version;
  }
}

TEST(GenUuidTime, EqualTimesGiveConsecutiveTicks) {
  kavo_uuid1_state state = {};
  int32_t seq = 5;
  std::vector<int64_t> ticks(1000, 1000000);
  std::vector<uint8_t> out(16 * ticks.size());
  ASSERT_EQ(
      kavo_gen_uuid_time(ticks.size(), 6, ticks.data(), &seq, kNode, 10000, &state, out.data()),
      0u);
  for (size_t i = 0; i < ticks.size(); i++) {
    EXPECT_EQ(ticks_of_v6(&out[16 * i]), 1000000 + i);
    EXPECT_EQ(clock_seq_of(&out[16 * i]), 5);
  }
  EXPECT_EQ(seq, 5);
}

TEST(GenUuidTime, RollbackBeyondTheAllowanceStepsTheClockSequence) {
  struct Case {
    int32_t seq_before;
    int64_t second, allowance;
    uint64_t expected_ticks;
    int32_t seq_after;
  } cases[] = {
      {5, 900, 100, 1001, 5},     // within: one past the last
      {5, 899, 100, 899, 6},      // beyond: own ticks, next sequence
      {16383, 899, 100, 899, 0},  // the sequence wraps
      {7, 1000, -1, 1000, 8},     // a negative allowance holds nothing
      {7, 1001, 0, 1001, 7},      // forward
  };
  for (const Case &c : cases) {
    kavo_uuid1_state state = {};
    int32_t seq = c.seq_before;
    const int64_t ticks[2] = {1000, c.second};
    uint8_t out[32];
    ASSERT_EQ(kavo_gen_uuid_time(2, 1, ticks, &seq, kNode, c.allowance, &state, out), 0u);
    EXPECT_EQ(ticks_of_v1(out + 16), c.expected_ticks) << c.second;
    EXPECT_EQ(clock_seq_of(out + 16), c.seq_after) << c.second;
    EXPECT_EQ(seq, c.seq_after);
    EXPECT_EQ(std::memcmp(out + 26, kNode, 6), 0);
  }
}

TEST(GenUuidTime, TicksRunAheadOfOneReadingWithoutRollback) {
  // 1,000 UUIDs of one clock reading, no allowance: the ticks count on, the
  // clock sequence stays; a later reading behind the lead but not behind the
  // clock counts on as well, and one that falls back restarts.
  const size_t n = 1000;
  std::vector<int64_t> ticks(n, 5000);
  ticks.push_back(5001);  // clock moved on, still inside the lead
  ticks.push_back(5000);  // behind the largest reading: a rollback
  std::vector<uint8_t> out(16 * ticks.size());
  kavo_uuid1_state state = {};
  int32_t seq = 9;
  ASSERT_EQ(kavo_gen_uuid_time(ticks.size(), 6, ticks.data(), &seq, kNode, 0, &state, out.data()),
            0u);
  for (size_t i = 0; i <= n; i++) {
    EXPECT_EQ(clock_seq_of(&out[16 * i]), 9) << i;
    if (i > 0) ASSERT_LT(std::memcmp(&out[16 * (i - 1)], &out[16 * i], 16), 0) << i;
  }
  EXPECT_EQ(clock_seq_of(&out[16 * (n + 1)]), 10);
  EXPECT_EQ(state.last_ticks, 5000);
  EXPECT_EQ(state.clock_ticks, 5000);
}

TEST(GenUuidTime, StopsPastTheLastTick) {
  struct Case {
    int64_t first, second;
    uint64_t stopped;
  } cases[] = {
      {static_cast<int64_t>(kLastTick), static_cast<int64_t>(kLastTick),
       2},  // the successor needs 61 bits
      {static_cast<int64_t>(kLastTick) + 1, 0, 1},
      {-1, 0, 1},  // negative reads as huge
      {static_cast<int64_t>(kLastTick) - 1, static_cast<int64_t>(kLastTick) - 1, 0},
  };
  for (const Case &c : cases) {
    kavo_uuid1_state state = {};
    int32_t seq = 0;
    const int64_t ticks[2] = {c.first, c.second};
    uint8_t out[32];
    EXPECT_EQ(kavo_gen_uuid_time(2, 6, ticks, &seq, kNode, 10, &state, out), c.stopped);
  }
}

}  // namespace
