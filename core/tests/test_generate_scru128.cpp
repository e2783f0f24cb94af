// SCRU128 generation: counters, their carries, rollback and the limit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gen_helpers.h"
#include "kavo.h"

namespace {

struct Id {
  uint64_t timestamp;
  uint32_t hi, lo, entropy;
};

// Splits the 16 bytes into a 6-byte timestamp, two 3-byte counters and 4 bytes of entropy.
// counter_hi stands before counter_lo, so comparing the raw bytes compares timestamp, then hi,
// then lo.
Id read(const uint8_t *id) {
  return {be(id, 6), static_cast<uint32_t>(be(id + 6, 3)), static_cast<uint32_t>(be(id + 9, 3)),
          static_cast<uint32_t>(be(id + 12, 4))};
}

// Random bytes for one element: entropy, fresh counter_lo, fresh counter_hi.
std::vector<uint8_t> element_random(uint32_t entropy, uint32_t lo, uint32_t hi) {
  // Ten bytes with the highest byte of each value first. Only the low 24 bits of lo and hi are
  // kept: 0x123456 becomes 12 34 56 at offsets 4 to 6.
  return {static_cast<uint8_t>(entropy >> 24),
          static_cast<uint8_t>(entropy >> 16),
          static_cast<uint8_t>(entropy >> 8),
          static_cast<uint8_t>(entropy),
          static_cast<uint8_t>(lo >> 16),
          static_cast<uint8_t>(lo >> 8),
          static_cast<uint8_t>(lo),
          static_cast<uint8_t>(hi >> 16),
          static_cast<uint8_t>(hi >> 8),
          static_cast<uint8_t>(hi)};
}

// Element i starts at byte 10 * i, which the tests use to patch single values. The entropy differs
// per element, while the fresh counters are the same for all.
std::vector<uint8_t> randoms(size_t n, uint32_t lo, uint32_t hi) {
  std::vector<uint8_t> all;
  for (size_t i = 0; i < n; i++) {
    std::vector<uint8_t> one = element_random(0xA0B0C0D0u + static_cast<uint32_t>(i), lo, hi);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

const int64_t kT = 1700000000000;

// An all-zero state means that no identifier has been made yet, so both counters come from the
// random bytes.
TEST(Scru128, FirstIdentifierTakesTimeAndFreshCounters) {
  kavo_scru128_state state = {};
  int64_t ms = kT;
  std::vector<uint8_t> r = element_random(0xDEADBEEF, 0x123456, 0x789ABC);
  uint8_t out[16];
  // After the random bytes come the allowed rollback in milliseconds and the switch that restarts,
  // instead of stopping, when a rollback exceeds it.
  ASSERT_EQ(kavo_gen_scru128(1, &ms, r.data(), 0, 0, &state, out), 0);
  Id id = read(out);
  EXPECT_EQ(id.timestamp, static_cast<uint64_t>(kT));
  EXPECT_EQ(id.lo, 0x123456u);
  EXPECT_EQ(id.hi, 0x789ABCu);
  EXPECT_EQ(id.entropy, 0xDEADBEEFu);
  // ts_counter_hi remembers when counter_hi was last renewed.
  EXPECT_EQ(state.ts_counter_hi, static_cast<uint64_t>(kT));
}

TEST(Scru128, EqualTimesCountUpInCounterLo) {
  kavo_scru128_state state = {};
  std::vector<int64_t> ms = repeated(kT, 2);
  std::vector<uint8_t> r = randoms(2, 0x000010, 0x000020);
  uint8_t out[32];
  ASSERT_EQ(kavo_gen_scru128(2, ms.data(), r.data(), 0, 0, &state, out), 0);
  Id a = read(out), b = read(out + 16);
  EXPECT_EQ(b.timestamp, a.timestamp);
  EXPECT_EQ(b.hi, a.hi);
  EXPECT_EQ(b.lo, a.lo + 1);
  EXPECT_LT(memcmp(out, out + 16, 16), 0);
}

TEST(Scru128, CounterLoCarriesIntoCounterHi) {
  // The state as an earlier identifier would leave it, with counter_lo at its 24-bit maximum. One
  // more step wraps it to 0 and takes counter_hi from 5 to 6; the fresh values 0x111111 and
  // 0x222222 must not be used.
  kavo_scru128_state state = {1, static_cast<uint64_t>(kT), 0x000005, 0xFFFFFF,
                              static_cast<uint64_t>(kT)};
  int64_t ms = kT;
  std::vector<uint8_t> r = randoms(1, 0x111111, 0x222222);
  uint8_t out[16];
  ASSERT_EQ(kavo_gen_scru128(1, &ms, r.data(), 0, 0, &state, out), 0);
  Id id = read(out);
  EXPECT_EQ(id.timestamp, static_cast<uint64_t>(kT));
  EXPECT_EQ(id.hi, 0x000006u);
  EXPECT_EQ(id.lo, 0u);
}

TEST(Scru128, BothCountersFullMoveTheTimestampOn) {
  // Within the second of the last renewal counter_hi restarts at 0; a
  // renewal a second old gives it fresh bits instead.
  struct Case {
    uint64_t renewed_at;
    uint32_t expected_hi;
  };
  // The age is measured from the moved timestamp, kT + 1. In the first row that is 1 ms after the
  // renewal, so hi becomes 0; in the second it is 1000 ms, which is enough for fresh bits.
  const Case cases[] = {{static_cast<uint64_t>(kT), 0},
                        {static_cast<uint64_t>(kT) - 999, 0x222222}};
  for (const Case &c : cases) {
    kavo_scru128_state state = {1, static_cast<uint64_t>(kT), 0xFFFFFF, 0xFFFFFF, c.renewed_at};
    int64_t ms = kT;
    std::vector<uint8_t> r = randoms(1, 0x111111, 0x222222);
    uint8_t out[16];
    ASSERT_EQ(kavo_gen_scru128(1, &ms, r.data(), 0, 0, &state, out), 0);
    Id id = read(out);
    EXPECT_EQ(id.timestamp, static_cast<uint64_t>(kT) + 1);
    EXPECT_EQ(id.hi, c.expected_hi);
    EXPECT_EQ(id.lo, 0x111111u);
  }
}

TEST(Scru128, CounterHiIsRenewedOnceASecondHasPassed) {
  kavo_scru128_state state = {};
  const int64_t ms[] = {kT, kT + 999, kT + 1000};
  std::vector<uint8_t> r = randoms(3, 0x000001, 0x0000AA);
  // Byte 9 of an element is the low byte of its fresh counter_hi. The second element comes 999 ms
  // after the renewal, so its 0xCC must be ignored; the third comes after 1000 ms and takes 0xBB.
  r[2 * 10 + 9] = 0xBB;  // a different fresh counter_hi for the third
  r[1 * 10 + 9] = 0xCC;
  uint8_t out[48];
  ASSERT_EQ(kavo_gen_scru128(3, ms, r.data(), 0, 0, &state, out), 0);
  EXPECT_EQ(read(out).hi, 0xAAu);
  EXPECT_EQ(read(out + 16).hi, 0xAAu);
  EXPECT_EQ(read(out + 32).hi, 0xBBu);
}

TEST(Scru128, RollbackWithinAllowanceKeepsTheTimestamp) {
  kavo_scru128_state state = {};
  // The second reading is exactly 1000 ms back, so the allowance includes its limit. The
  // identifier keeps kT and counts counter_lo on from 0x10 to 0x11.
  const int64_t ms[] = {kT, kT - 1000};
  std::vector<uint8_t> r = randoms(2, 0x000010, 0x000020);
  uint8_t out[32];
  ASSERT_EQ(kavo_gen_scru128(2, ms, r.data(), 1000, 0, &state, out), 0);
  EXPECT_EQ(read(out + 16).timestamp, static_cast<uint64_t>(kT));
  EXPECT_EQ(read(out + 16).lo, 0x11u);
}

TEST(Scru128, RollbackBeyondAllowanceStopsOrRestarts) {
  const int64_t ms[] = {kT, kT + 5, kT - 2000};
  std::vector<uint8_t> r = randoms(3, 0x000010, 0x000020);
  uint8_t out[48];

  kavo_scru128_state state = {};
  // The third reading is 2005 ms behind the second, past the allowance of 1000. The result is the
  // number of the refused element, counted from 1.
  EXPECT_EQ(kavo_gen_scru128(3, ms, r.data(), 1000, 0, &state, out), 3);
  EXPECT_EQ(state.timestamp, static_cast<uint64_t>(kT) + 5);  // as after element 2
  EXPECT_EQ(state.counter_lo, 0x10u);

  state = {};
  EXPECT_EQ(kavo_gen_scru128(3, ms, r.data(), 1000, 1, &state, out), 0);
  Id id = read(out + 32);
  EXPECT_EQ(id.timestamp, static_cast<uint64_t>(kT) - 2000);
  EXPECT_EQ(id.lo, 0x10u);
  EXPECT_EQ(state.ts_counter_hi, static_cast<uint64_t>(kT) - 2000);
}

TEST(Scru128, TimestampLimit) {
  struct Case {
    int64_t ms;
    int64_t result;
  };
  // 0xFFFFFFFFFFFE is the last time accepted; the largest 48-bit value is already refused. The
  // negative result tells this stop apart from a rollback, which gives a positive one.
  const Case cases[] = {{0xFFFFFFFFFFFE, 0}, {0xFFFFFFFFFFFF, -1}, {-1, -1}};
  for (const Case &c : cases) {
    kavo_scru128_state state = {};
    std::vector<uint8_t> r = randoms(1, 1, 1);
    uint8_t out[16];
    EXPECT_EQ(kavo_gen_scru128(1, &c.ms, r.data(), 0, 0, &state, out), c.result) << c.ms;
  }
  // A carry past the limit stops too, and the state keeps the timestamp.
  kavo_scru128_state state = {1, 0xFFFFFFFFFFFE, 0xFFFFFF, 0xFFFFFF, 0xFFFFFFFFFFFE};
  // This reading is itself allowed. It is the two full counters that push the timestamp one
  // further, to the refused value.
  int64_t ms = 0xFFFFFFFFFFFE;
  std::vector<uint8_t> r = randoms(1, 1, 1);
  uint8_t out[16];
  EXPECT_EQ(kavo_gen_scru128(1, &ms, r.data(), 0, 0, &state, out), -1);
  EXPECT_EQ(state.timestamp, 0xFFFFFFFFFFFFu);
}

// Identifiers at timestamp 0 must still count up: counter_hi is not taken
// afresh for each of them.
TEST(Scru128, TimestampZeroKeepsOrder) {
  kavo_scru128_state state = {};
  std::vector<int64_t> ms = repeated(0, 3);
  std::vector<uint8_t> r = randoms(3, 0x000010, 0x000020);
  // Bytes 19 and 29 are the low bytes of the fresh counter_hi for the second and third elements.
  r[19] = 0x21;
  r[29] = 0x22;
  uint8_t out[48];
  ASSERT_EQ(kavo_gen_scru128(3, ms.data(), r.data(), 0, 0, &state, out), 0);
  EXPECT_LT(memcmp(out, out + 16, 16), 0);
  EXPECT_LT(memcmp(out + 16, out + 32, 16), 0);
  // Once the time moves past 0, counter_hi is renewed as usual.
  int64_t later = 5;
  uint8_t next[16];
  ASSERT_EQ(kavo_gen_scru128(1, &later, r.data(), 0, 0, &state, next), 0);
  // Only 5 ms have passed, yet counter_hi is renewed: a renewal time of 0 does not start the
  // one-second wait.
  EXPECT_EQ(read(next).hi, 0x20u);
  EXPECT_EQ(state.ts_counter_hi, 5u);
}

// Counters that run out move the timestamp ahead of the clock; that lead is
// no rollback, whatever the allowance, while a reading behind the clock is.
TEST(Scru128, ManyInOneMillisecondStayInOrder) {
  const size_t n = 100000;
  for (int64_t allowance : {10000, 0}) {
    kavo_scru128_state state = {};
    std::vector<int64_t> ms = repeated(kT, n);
    // Starts just below the end of both counters. After 256 identifiers counter_lo has gone from
    // 0xFFFF00 to 0xFFFFFF with hi full, so the timestamp moves to kT + 1 and hi restarts at 0,
    // leaving ample room for the rest.
    std::vector<uint8_t> r = randoms(n, 0xFFFF00, 0xFFFFFF);
    std::vector<uint8_t> out(n * 16);
    ASSERT_EQ(kavo_gen_scru128(n, ms.data(), r.data(), allowance, 0, &state, out.data()), 0);
    for (size_t i = 1; i < n; i++) ASSERT_LT(memcmp(&out[(i - 1) * 16], &out[i * 16], 16), 0) << i;
    EXPECT_GT(state.timestamp, static_cast<uint64_t>(kT));
    EXPECT_EQ(state.clock, static_cast<uint64_t>(kT));
    // Rollback is measured against state.clock, which is still kT, so this reading is 1 ms back.
    // The allowance of 10000 covers that; an allowance of 0 stops at element 1.
    const int64_t back = kT - 1;
    uint8_t one[16];
    EXPECT_EQ(kavo_gen_scru128(1, &back, r.data(), allowance, 0, &state, one), allowance ? 0 : 1);
  }
}

}  // namespace
