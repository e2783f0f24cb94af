/*
 * Checks UUIDv7 generation by running the generator on a chosen state and decoding the timestamp
 * and counter from the resulting bytes. The state holds two times: the last timestamp written,
 * which may run ahead when the counter is spent, and the clock reading that rollback is measured
 * from. Several tests fill the state directly to begin at an edge, and some call the generator
 * twice on one state to show that it carries over.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kavo.h"

namespace {

struct Uuid7 {
  std::vector<uint8_t> out;
  uint64_t stopped;
};

// Needs ten random bytes per time. The stop value is 0 on success or the 1-based position of the
// refused element; output from that element on is not meaningful.
Uuid7 run(kavo_uuid7_state *state, const std::vector<int64_t> &ms,
          const std::vector<uint8_t> &random, int64_t allowance) {
  Uuid7 r{std::vector<uint8_t>(16 * ms.size()), 0};
  r.stopped = kavo_gen_uuid7(ms.size(), ms.data(), random.data(), allowance, state, r.out.data());
  return r;
}

int64_t timestamp(const uint8_t *u) {
  int64_t t = 0;
  for (int i = 0; i < 6; i++) t = (t << 8) | u[i];
  return t;
}
// The high nibble of byte 6 is the version, so only its low four bits join byte 7 to form the
// 12-bit counter.
int counter(const uint8_t *u) { return ((u[6] & 0x0F) << 8) | u[7]; }

TEST(GenUuid7, LaysOutTimeCounterAndRandomBytes) {
  kavo_uuid7_state state = {};
  std::vector<uint8_t> random = {0xAB, 0xCD, 0xFF, 1, 2, 3, 4, 5, 6, 7};
  Uuid7 r = run(&state, {0x0123456789AB}, random, 0);
  const uint8_t expected[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0x73, 0xCD,
                                0xBF, 1,    2,    3,    4,    5,    6,    7};
  EXPECT_EQ(std::memcmp(r.out.data(), expected, 16), 0);
  EXPECT_EQ(state.counter, 0x3CD);  // 0xABCD & 0x7FF
  EXPECT_EQ(state.last_ms, 0x0123456789AB);
}

TEST(GenUuid7, CountsOnWithinOneMillisecond) {
  kavo_uuid7_state state = {};
  std::vector<uint8_t> random(30, 0);
  random[1] = 5;
  // Only the first element's random bytes seed the counter; the later ones count on from 5 to 6
  // and 7, though their own seeds are zero.
  Uuid7 r = run(&state, {1000, 1000, 1000}, random, 0);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(counter(&r.out[16 * i]), 5 + i);
    EXPECT_EQ(timestamp(&r.out[16 * i]), 1000);
  }
}

TEST(GenUuid7, SpentCounterMovesIntoTheNextMillisecondWithAFreshOne) {
  // The fields are set, last timestamp, counter and clock reading. 4095 is the largest 12-bit
  // counter, so the next element can't stay in millisecond 1000.
  kavo_uuid7_state state = {1, 1000, 4095, 1000};
  std::vector<uint8_t> random(10, 0);
  random[0] = 0xFF;  // the fresh counter keeps only 11 bits: 0x7FF & 0xFF12
  random[1] = 0x12;
  Uuid7 r = run(&state, {1000}, random, 0);
  EXPECT_EQ(timestamp(r.out.data()), 1001);
  EXPECT_EQ(counter(r.out.data()), 0x712);
  EXPECT_EQ(state.last_ms, 1001);
}

TEST(GenUuid7, RollbackWithinTheAllowanceKeepsTheLastTimestamp) {
  struct Case {
    int64_t allowance, second_ms;
    // Counter 8 means the second element counted on from 7; 0 means it took its own zero seed. The
    // allowance is inclusive: 998 is 2 behind 1000, so allowance 2 holds it and allowance 1
    // doesn't.
    int expected_counter;
  } cases[] = {{10, 998, 8}, {1, 998, 0}, {2, 998, 8}, {0, 1000, 8}, {10, 1001, 0}};
  for (const Case &c : cases) {
    kavo_uuid7_state state = {};
    std::vector<uint8_t> random(20, 0);
    random[1] = 7;
    Uuid7 r = run(&state, {1000, c.second_ms}, random, c.allowance);
    bool reused = c.expected_counter == 8;
    EXPECT_EQ(timestamp(&r.out[16]), reused ? 1000 : c.second_ms) << c.allowance;
    EXPECT_EQ(counter(&r.out[16]), c.expected_counter) << c.allowance;
  }
}

TEST(GenUuid7, CountingAheadOfTheClockIsNoRollback) {
  // 10,000 UUIDs of one clock reading with no allowance: the counter runs the
  // timestamp a few milliseconds ahead, and the order holds throughout.
  const size_t n = 10000;
  kavo_uuid7_state state = {};
  // Seeds of 0x7FF leave the counters 2047 to 4095, or 2049 UUIDs per millisecond, so 10,000 of
  // them spread over timestamps 1000 to 1004.
  std::vector<uint8_t> random(10 * n, 0xFF);
  Uuid7 r = run(&state, std::vector<int64_t>(n, 1000), random, 0);
  ASSERT_EQ(r.stopped, 0u);
  for (size_t i = 1; i < n; i++)
    ASSERT_LT(std::memcmp(&r.out[16 * (i - 1)], &r.out[16 * i], 16), 0) << i;
  EXPECT_GT(state.last_ms, 1000);
  EXPECT_EQ(state.clock_ms, 1000);
}

TEST(GenUuid7, RollbackIsMeasuredFromTheClockNotFromTheLead) {
  // The state has counted ahead to 1005 from a clock that read 1000.
  struct Case {
    int64_t allowance, next_ms, expected_ms, expected_clock;
  } cases[] = {
      {0, 1000, 1005, 1000},  // the clock stands still: count on
      {0, 1003, 1005, 1003},  // the clock moves on within the lead
      {0, 1006, 1006, 1006},  // past the lead: the clock's own time
      {0, 999, 999, 999},     // fell back 1 ms, no allowance: restart
      {1, 999, 1005, 1000},   // within the allowance: count on
      {2, 997, 997, 997},     // beyond it
  };
  for (const Case &c : cases) {
    // Measured from the lead of 1005, a reading of 1000 would look 5 ms behind and restart;
    // measured from the clock at 1000 it is no rollback.
    kavo_uuid7_state state = {1, 1005, 10, 1000};
    std::vector<uint8_t> random(10, 0);
    Uuid7 r = run(&state, {c.next_ms}, random, c.allowance);
    EXPECT_EQ(timestamp(r.out.data()), c.expected_ms) << c.next_ms;
    EXPECT_EQ(state.clock_ms, c.expected_clock) << c.next_ms;
  }
}

TEST(GenUuid7, StopsWhenTheLastMillisecondIsSpent) {
  const int64_t last = (static_cast<int64_t>(1) << 48) - 1;
  kavo_uuid7_state state = {1, last, 4094, last};
  std::vector<uint8_t> random(20, 0);
  // The first element takes counter 4095. The second would need timestamp 2^48, which doesn't fit,
  // so it stops and leaves the state as the first element left it.
  Uuid7 r = run(&state, {last, last}, random, 0);
  EXPECT_EQ(r.stopped, 2u);
  EXPECT_EQ(state.counter, 4095);
  EXPECT_EQ(state.last_ms, last);
  // Every later call within the allowance stops at once.
  r = run(&state, {last}, std::vector<uint8_t>(10, 0), 10);
  EXPECT_EQ(r.stopped, 1u);
}

TEST(GenUuid7, StopsAtATimeOutsideThe48BitsWithoutWrappingIt) {
  const int64_t last = (static_cast<int64_t>(1) << 48) - 1;
  struct Case {
    int64_t ms;
    uint64_t stopped;
  };
  const Case cases[] = {{last, 0}, {0, 0}, {-1, 1}, {last + 1, 1}, {INT64_MIN, 1}, {INT64_MAX, 1}};
  for (const Case &c : cases) {
    kavo_uuid7_state state = {};
    Uuid7 r = run(&state, {c.ms}, std::vector<uint8_t>(10, 0), 0);
    // A refused first element must leave the state unset, so that a bad time can't become the base
    // for later calls.
    EXPECT_EQ(r.stopped, c.stopped) << c.ms;
    if (c.stopped)
      EXPECT_EQ(state.set, 0) << c.ms;
    else
      EXPECT_EQ(timestamp(r.out.data()), c.ms);
  }
}

TEST(GenUuid7, AMillionFromOneReadingIncreaseStrictly) {
  const size_t n = 1000000;
  kavo_uuid7_state state = {};
  std::vector<int64_t> ms(n, 1700000000000);
  std::vector<uint8_t> random(10 * n);
  ASSERT_EQ(kavo_entropy(random.data(), random.size()), 0);
  // Each millisecond holds between 2049 and 4096 UUIDs depending on its seed, so the timestamps
  // end roughly 244 to 488 ms ahead of the clock.
  Uuid7 r = run(&state, ms, random, 10000);
  ASSERT_EQ(r.stopped, 0u);
  for (size_t i = 1; i < n; i++)
    ASSERT_LT(std::memcmp(&r.out[16 * (i - 1)], &r.out[16 * i], 16), 0) << i;
  // A second call from the same clock reading continues the order.
  Uuid7 next = run(&state, {1700000000000}, std::vector<uint8_t>(10, 0), 10000);
  EXPECT_LT(std::memcmp(&r.out[16 * (n - 1)], next.out.data(), 16), 0);
}

}  // namespace
