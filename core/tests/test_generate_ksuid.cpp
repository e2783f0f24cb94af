// KSUID generation: seconds since the KSUID epoch, and no time outside the
// 32 bits written.
#include <gtest/gtest.h>

#include <vector>

#include "gen_helpers.h"
#include "kavo.h"

namespace {

TEST(Ksuid, SecondsFromTheEpochAndNothingOutside) {
  // The last millisecond of the last second that fits: an offset of 0xFFFFFFFF seconds from the
  // epoch, plus 999 ms that are cut off. One more millisecond would need a 33rd bit.
  const int64_t last_ms = (INT64_C(1400000000) + 0xFFFFFFFF) * 1000 + 999;
  struct Case {
    int64_t ms;
    uint64_t stopped;
    uint32_t seconds;
  };
  const Case cases[] = {
      {1400000000000, 0, 0},
      {1400000000999, 0, 0},
      {1400000001000, 0, 1},
      {last_ms, 0, 0xFFFFFFFF},
      {1399999999999, 1, 0},
      {last_ms + 1, 1, 0},
      {-1, 1, 0},
      {INT64_MIN, 1, 0},
      {INT64_MAX, 1, 0},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> random(16);
    // Gives sixteen different bytes, 0x00 to 0xFF in steps of 0x11, so a shifted or swapped copy
    // shows.
    for (int i = 0; i < 16; i++) random[i] = static_cast<uint8_t>(i * 17);
    uint8_t out[20];
    ASSERT_EQ(kavo_gen_ksuid(1, &c.ms, random.data(), out), c.stopped) << c.ms;
    // A refused time has no identifier to check.
    if (c.stopped) continue;
    EXPECT_EQ(be(out, 4), c.seconds) << c.ms;
    for (int i = 0; i < 16; i++) EXPECT_EQ(out[4 + i], random[i]);
  }
}

}  // namespace
