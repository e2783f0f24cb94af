// Snowflake layouts: the checks, equality and unpacking.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "generate/generate_internal.h"
#include "kavo.h"

namespace {

// Drives the layout checks, bitwise equality and unpacking of 64-bit numbers. The helper here
// passes parallel lists of part widths and kinds to the builder and returns its result code; the
// count comes from the widths alone, so both lists must be equally long. The later tests build a
// layout first, then compare it with another or use it to split a number.
int32_t build(std::vector<int32_t> widths, std::vector<int32_t> kinds, kavo_layout *layout) {
  return kavo_layout_build(static_cast<int32_t>(widths.size()), widths.data(), kinds.data(),
                           layout);
}

TEST(Layout, Checks) {
  const int32_t na = INT32_MIN;  // R's missing integer
  struct Case {
    std::vector<int32_t> widths, kinds;
    int32_t result;
  };
  // Each refused row has one fault where it can: nine parts summing to 64 fail by count alone, and
  // {0, 63} fails by its zero width although the total is right. Accepted totals are 63 and 64.
  const std::vector<Case> cases = {
      {{41, 10, 12}, {0, 1, 2}, KAVO_LAYOUT_OK},
      {{64 - 8, 8}, {0, 2}, KAVO_LAYOUT_OK},
      {{63}, {0}, KAVO_LAYOUT_OK},
      {{8, 8, 8, 8, 8, 8, 8, 8}, {0, 1, 1, 1, 1, 1, 1, 2}, KAVO_LAYOUT_OK},
      {{}, {}, KAVO_LAYOUT_BAD_COUNT},
      {{7, 8, 8, 8, 8, 8, 8, 8, 1}, {0, 1, 1, 1, 1, 1, 1, 1, 2}, KAVO_LAYOUT_BAD_COUNT},
      {{64}, {0}, KAVO_LAYOUT_BAD_PART},
      {{0, 63}, {1, 0}, KAVO_LAYOUT_BAD_PART},
      {{32, 32}, {0, 3}, KAVO_LAYOUT_BAD_PART},
      {{32, 32}, {0, -1}, KAVO_LAYOUT_BAD_PART},
      {{na, 32}, {0, 1}, KAVO_LAYOUT_BAD_PART},
      {{32, 32}, {na, 1}, KAVO_LAYOUT_BAD_PART},
      {{41, 10, 11}, {0, 1, 2}, KAVO_LAYOUT_BAD_TOTAL},
      {{63, 63}, {0, 1}, KAVO_LAYOUT_BAD_TOTAL},
  };
  for (const Case &c : cases) {
    kavo_layout layout;
    EXPECT_EQ(build(c.widths, c.kinds, &layout), c.result) << c.widths.size();
  }
}

TEST(Layout, BuiltRecordIsZeroPastTheParts) {
  kavo_layout layout;
  ASSERT_EQ(build({41, 10, 12}, {0, 1, 2}, &layout), KAVO_LAYOUT_OK);
  EXPECT_EQ(layout.count, 3);
  // The record starts uninitialised on the stack, so the builder itself must clear the unused
  // slots.
  for (int p = 3; p < KAVO_LAYOUT_MAX_PARTS; p++) {
    EXPECT_EQ(layout.widths[p], 0);
    EXPECT_EQ(layout.kinds[p], 0);
  }
  EXPECT_EQ(layout.epoch, 0.0);
  EXPECT_EQ(layout.unit, 0.0);
}

TEST(Layout, EqualityIncludesEpochAndUnitBitForBit) {
  kavo_layout a, b;
  build({41, 10, 12}, {0, 1, 2}, &a);
  build({41, 10, 12}, {0, 1, 2}, &b);
  EXPECT_TRUE(kavo_layout_equal(&a, &b));
  b.epoch = 1.0;
  EXPECT_FALSE(kavo_layout_equal(&a, &b));
  // -0.0 equals 0.0 as a number but differs in its sign bit, while a copied NaN differs from
  // itself as a number but has the same bits.
  b.epoch = -0.0;
  EXPECT_FALSE(kavo_layout_equal(&a, &b));
  a.epoch = b.epoch = NAN;
  EXPECT_TRUE(kavo_layout_equal(&a, &b));
  build({41, 10, 12}, {0, 2, 1}, &b);
  EXPECT_FALSE(kavo_layout_equal(&a, &b));
}

TEST(Layout, UnpackTakesPartsFromTheLowEnd) {
  kavo_layout layout;
  build({41, 10, 12}, {0, 1, 2}, &layout);
  const uint64_t t = 0x1FFFFFFFFFF;  // 41 bits
  // The first part sits above 10 + 12 lower bits, hence the shift by 22; bit 63 lies outside the
  // 63 bits of the layout.
  const uint64_t number = (UINT64_C(1) << 63) | (t << 22) | (5u << 12) | 7u;
  uint8_t bytes[8];
  for (int i = 0; i < 8; i++) bytes[i] = static_cast<uint8_t>(number >> (56 - 8 * i));
  uint64_t parts[KAVO_LAYOUT_MAX_PARTS];
  EXPECT_EQ(kavo_layout_unpack(bytes, &layout, parts), 1u);  // the top bit, ignored
  EXPECT_EQ(parts[0], t);
  EXPECT_EQ(parts[1], 5u);
  EXPECT_EQ(parts[2], 7u);
}

}  // namespace
