/*
 * Checks ULID and UPID generation through the byte layouts, the handling of repeated and falling
 * times, and the stop at times that don't fit 48 bits. The ULID tests pass times, ten random bytes
 * per element and a state to the generator, then read both output and state. The state carries the
 * last time and random part between elements and calls, so tests start it zeroed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kavo.h"

namespace {

// Returns 0 when all elements were made, otherwise the 1-based position of the element that
// stopped. The output is resized and zeroed on each call, so bytes from an earlier call are lost.
uint64_t run(kavo_ulid_state *state, const std::vector<int64_t> &ms,
             const std::vector<uint8_t> &random, int64_t allowance, std::vector<uint8_t> *out) {
  out->assign(16 * ms.size(), 0);
  return kavo_gen_ulid(ms.size(), ms.data(), random.data(), allowance, state, out->data());
}

TEST(GenUlid, LaysOutTimeAndRandomPart) {
  kavo_ulid_state state = {0, 0, {0}};
  std::vector<uint8_t> random = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, out;
  ASSERT_EQ(run(&state, {0x0123456789AB}, random, 0, &out), 0u);
  const uint8_t expected[16] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(std::memcmp(out.data(), expected, 16), 0);
}

TEST(GenUlid, SameMillisecondCountsTheRandomPartUp) {
  kavo_ulid_state state = {0, 0, {0}};
  std::vector<uint8_t> random(20, 0x11), out;
  random[9] = 0xFF;
  // The second element ignores its own ten random bytes and adds one to the first element's part:
  // 0x11FF at the end becomes 0x1200.
  ASSERT_EQ(run(&state, {5, 5}, random, 0, &out), 0u);
  EXPECT_EQ(std::memcmp(out.data(), out.data() + 16, 6), 0);
  EXPECT_EQ(out[16 + 14], 0x12);  // the carry moves into the byte before the last
  EXPECT_EQ(out[16 + 15], 0x00);
  EXPECT_EQ(std::memcmp(out.data() + 6, out.data() + 22, 8), 0);
}

TEST(GenUlid, SpentRandomPartStops) {
  kavo_ulid_state state = {0, 0, {0}};
  std::vector<uint8_t> random(20, 0xFF), out;
  // With all 80 bits set there is no successor within the millisecond, so element 2 stops and the
  // state keeps the spent value.
  EXPECT_EQ(run(&state, {5, 5}, random, 0, &out), 2u);
  for (uint8_t b : state.random) EXPECT_EQ(b, 0xFF);
  // Stays spent for calls within the allowance; a later millisecond frees it.
  EXPECT_EQ(run(&state, {5}, std::vector<uint8_t>(10, 0), 10, &out), 1u);
  EXPECT_EQ(run(&state, {6}, std::vector<uint8_t>(10, 0), 10, &out), 0u);
}

TEST(GenUlid, RollbackWithinAndBeyondTheAllowance) {
  for (int64_t allowance : {10, 2}) {
    kavo_ulid_state state = {0, 0, {0}};
    std::vector<uint8_t> random(20, 0), out;
    random[19] = 9;
    // 95 lies 5 behind 100. Allowance 10 repeats time 100 and counts the zero random part up to 1;
    // allowance 2 takes 95 with that element's own random bytes, ending in 9, and so sorts lower.
    ASSERT_EQ(run(&state, {100, 95}, random, allowance, &out), 0u);
    if (allowance == 10) {
      EXPECT_EQ(std::memcmp(out.data(), out.data() + 16, 6), 0);
      EXPECT_EQ(out[31], 1);
    } else {
      EXPECT_EQ(out[21], 95);
      EXPECT_EQ(out[31], 9);
      EXPECT_LT(std::memcmp(out.data() + 16, out.data(), 16), 0);
    }
  }
}

TEST(GenUlid, AMillionFromOneReadingIncreaseStrictly) {
  const size_t n = 1000000;
  kavo_ulid_state state = {0, 0, {0}};
  std::vector<int64_t> ms(n, 1700000000000);
  std::vector<uint8_t> random(10 * n), out;
  ASSERT_EQ(kavo_entropy(random.data(), random.size()), 0);
  ASSERT_EQ(run(&state, ms, random, 0, &out), 0u);
  for (size_t i = 1; i < n; i++) ASSERT_LT(std::memcmp(&out[16 * (i - 1)], &out[16 * i], 16), 0);
}

TEST(GenUpid, LaysOutCoarseTimeRandomAndTail) {
  const int64_t ms[2] = {1000, (INT64_C(1) << 48) - 1};
  uint8_t random[16], out[32];
  for (int i = 0; i < 16; i++) random[i] = static_cast<uint8_t>(0xA0 + i);
  const uint8_t tail[3] = {0x12, 0x34, 0x56};
  // The time is stored in 256 ms units, so 1000 becomes 3. Each element uses eight random bytes,
  // which is why the second starts at 0xA8.
  ASSERT_EQ(kavo_gen_upid(2, ms, random, tail, out), 0u);
  const uint8_t first[16] = {0,    0,    0,    0,    3,    0xA0, 0xA1, 0xA2,
                             0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0x12, 0x34, 0x56};
  EXPECT_EQ(std::memcmp(out, first, 16), 0);
  for (int i = 0; i < 5; i++) EXPECT_EQ(out[16 + i], 0xFF);  // the last 256-ms unit
  EXPECT_EQ(out[16 + 5], 0xA8);
}

TEST(GenUlidUpid, StopAtATimeOutsideThe48Bits) {
  const int64_t last = (INT64_C(1) << 48) - 1;
  struct Case {
    int64_t second;
    uint64_t stopped;
  };
  const Case cases[] = {{last, 0}, {last + 1, 2}, {-1, 2}, {INT64_MIN, 2}, {INT64_MAX, 2}};
  for (const Case &c : cases) {
    const int64_t ms[2] = {1000, c.second};
    uint8_t random[20] = {0}, out[32];
    const uint8_t tail[3] = {0, 0, 0};
    EXPECT_EQ(kavo_gen_upid(2, ms, random, tail, out), c.stopped) << c.second;
    kavo_ulid_state state = {};
    EXPECT_EQ(kavo_gen_ulid(2, ms, random, 0, &state, out), c.stopped) << c.second;
    // The state keeps the element made before the stop.
    EXPECT_EQ(state.last_ms, c.stopped ? 1000 : c.second);
  }
}

}  // namespace
