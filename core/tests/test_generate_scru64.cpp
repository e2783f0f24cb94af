// SCRU64 generation: node and counter widths, the fresh-counter mask,
// rollback, the limit and the slot table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gen_helpers.h"
#include "generate/generate_internal.h"
#include "kavo.h"

namespace {

const int64_t kT = 1700000000000;  // ms; a multiple of 256 ms it is not, which is fine

uint64_t timestamp_of(const uint8_t *id) { return be(id, 8) >> 24; }
uint32_t node_and_counter(const uint8_t *id) { return static_cast<uint32_t>(be(id, 8) & 0xFFFFFF); }

std::vector<uint8_t> all_ones(size_t n) { return std::vector<uint8_t>(n * 3, 0xFF); }

TEST(Scru64, FreshCounterIsMaskedBelowTheNode) {
  // node_bits, node, largest fresh counter
  struct Case {
    int32_t bits, node;
    uint32_t fresh_max;
  };
  const Case cases[] = {
      {8, 5, 0xFFFF}, {19, 3, 0x1F}, {20, 9, 0x7}, {23, 1, 0x0}, {1, 1, 0x7FFFFF}};
  for (const Case &c : cases) {
    kavo_scru64_state state = {};
    int64_t ms = kT;
    std::vector<uint8_t> r = all_ones(1);
    uint8_t out[8];
    ASSERT_EQ(kavo_gen_scru64(1, &ms, r.data(), c.node, c.bits, 0, 0, &state, out), 0);
    EXPECT_EQ(timestamp_of(out), static_cast<uint64_t>(kT) >> 8);
    EXPECT_EQ(node_and_counter(out), (static_cast<uint32_t>(c.node) << (24 - c.bits)) + c.fresh_max)
        << c.bits;
  }
}

TEST(Scru64, TimesWithinOneUnitCountUpAndCarryIntoTheTimestamp) {
  // node_bits 20: a 4-bit counter that starts at 7 and may reach 15.
  const int64_t base_ms = (kT >> 8) << 8;
  std::vector<int64_t> ms;
  for (int i = 0; i < 10; i++) ms.push_back(base_ms + i);
  std::vector<uint8_t> r = all_ones(ms.size());
  std::vector<uint8_t> out(ms.size() * 8);
  kavo_scru64_state state = {};
  ASSERT_EQ(kavo_gen_scru64(ms.size(), ms.data(), r.data(), 9, 20, 0, 0, &state, out.data()), 0);
  for (size_t i = 0; i < 9; i++) {
    EXPECT_EQ(timestamp_of(&out[i * 8]), static_cast<uint64_t>(base_ms) >> 8);
    EXPECT_EQ(node_and_counter(&out[i * 8]), 9u * 16 + 7 + i);
  }
  EXPECT_EQ(timestamp_of(&out[72]), (static_cast<uint64_t>(base_ms) >> 8) + 1);
  EXPECT_EQ(node_and_counter(&out[72]), 9u * 16 + 7);
}

TEST(Scru64, AllowanceCountsWhole256MsUnits) {
  const int64_t base_ms = (kT >> 8) << 8;
  const int64_t ms[] = {base_ms, base_ms - 1};  // one unit back
  struct Case {
    int64_t allowance;
    int32_t reset;
    int64_t result;
  };
  const Case cases[] = {{255, 0, 2}, {256, 0, 0}, {255, 1, 0}};
  for (const Case &c : cases) {
    kavo_scru64_state state = {};
    std::vector<uint8_t> r(6, 0);
    uint8_t out[16];
    EXPECT_EQ(kavo_gen_scru64(2, ms, r.data(), 1, 8, c.allowance, c.reset, &state, out), c.result);
    if (c.result == 0) {
      uint64_t expected =
          c.reset ? (static_cast<uint64_t>(base_ms) >> 8) - 1 : static_cast<uint64_t>(base_ms) >> 8;
      EXPECT_EQ(timestamp_of(out + 8), expected) << c.allowance;
    } else {
      EXPECT_EQ(state.timestamp, static_cast<uint64_t>(base_ms) >> 8);
    }
  }
}

TEST(Scru64, TimestampLimit) {
  // 3^24 - 2 units is the last timestamp written.
  const uint64_t last_units = 282429536479ull;
  struct Case {
    int64_t ms;
    int64_t result;
  };
  const Case cases[] = {{static_cast<int64_t>(last_units << 8), 0},
                        {static_cast<int64_t>((last_units + 1) << 8), -1}};
  for (const Case &c : cases) {
    kavo_scru64_state state = {};
    std::vector<uint8_t> r(3, 0);
    uint8_t out[8];
    EXPECT_EQ(kavo_gen_scru64(1, &c.ms, r.data(), 0, 1, 0, 0, &state, out), c.result);
  }
}

TEST(Scru64, SeventeenthNodeTakesTheFirstSlot) {
  kavo_scru_state_reset();
  kavo_scru64_state *first = kavo_scru64_slot(0, 8);
  first->set = 1;
  first->node = 0;
  first->node_bits = 8;
  first->timestamp = 42;
  for (int32_t node = 1; node < 16; node++) {
    kavo_scru64_state *slot = kavo_scru64_slot(node, 8);
    slot->set = 1;
    slot->node = node;
    slot->node_bits = 8;
  }
  EXPECT_EQ(kavo_scru64_slot(0, 8), first);  // found again, state kept
  EXPECT_EQ(first->timestamp, 42u);
  // The seventeenth pair (same node, other width) displaces the first.
  EXPECT_EQ(kavo_scru64_slot(0, 9), first);
  EXPECT_EQ(first->set, 0);
  EXPECT_EQ(first->timestamp, 0u);

  kavo_scru_state_reset();
  kavo_scru64_state *again = kavo_scru64_slot(0, 8);
  EXPECT_EQ(again, &kavo_scru64_slots[0]);
  EXPECT_EQ(again->set, 0);
}

TEST(Scru64, ManyInOneUnitStayInOrder) {
  // A 20-bit counter seeded at 0xF0F0F runs out and moves the timestamp on.
  const size_t n = 100000;
  std::vector<int64_t> ms = repeated(kT, n);
  std::vector<uint8_t> r(n * 3, 0x0F);
  std::vector<uint8_t> out(n * 8);
  kavo_scru64_state state = {};
  ASSERT_EQ(kavo_gen_scru64(n, ms.data(), r.data(), 3, 4, 10000, 0, &state, out.data()), 0);
  for (size_t i = 1; i < n; i++) ASSERT_LT(be(&out[(i - 1) * 8], 8), be(&out[i * 8], 8)) << i;
}

}  // namespace

TEST(Scru64, CountingAheadOfTheClockIsNoRollback) {
  // node_bits 12 leaves a 12-bit counter seeded up to 4095: 200,000 from one
  // clock reading move the timestamp far ahead, with no allowance at all.
  const size_t n = 200000;
  std::vector<int64_t> ms = repeated(kT, n);
  std::vector<uint8_t> r(n * 3, 0xF0);
  std::vector<uint8_t> out(n * 8);
  kavo_scru64_state state = {};
  ASSERT_EQ(kavo_gen_scru64(n, ms.data(), r.data(), 5, 12, 0, 0, &state, out.data()), 0);
  for (size_t i = 1; i < n; i++) ASSERT_LT(be(&out[(i - 1) * 8], 8), be(&out[i * 8], 8)) << i;
  EXPECT_GT(state.timestamp, static_cast<uint64_t>(kT) >> 8);
  EXPECT_EQ(state.clock, static_cast<uint64_t>(kT) >> 8);
  // A reading one unit behind the clock is still a rollback.
  const int64_t back = kT - 256;
  uint8_t one[8];
  EXPECT_EQ(kavo_gen_scru64(1, &back, r.data(), 5, 12, 0, 0, &state, one), 1);
}
