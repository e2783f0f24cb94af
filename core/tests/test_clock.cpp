#include <gtest/gtest.h>

#include <ctime>

#include "kavo.h"

TEST(Clock, ReadsTheWallClockIn100nsUnits) {
  // Compared with time(): the reading must be the same second, give or take
  // the instant between the two calls.
  int64_t before = static_cast<int64_t>(std::time(nullptr));
  int64_t ticks = kavo_clock_now_100ns();
  int64_t after = static_cast<int64_t>(std::time(nullptr));
  EXPECT_GE(ticks / 10000000, before);
  EXPECT_LE(ticks / 10000000, after);
}

TEST(Clock, NeverRunsBackwardsBetweenTwoReadingsInPractice) {
  int64_t first = kavo_clock_now_100ns();
  int64_t second = kavo_clock_now_100ns();
  EXPECT_GE(second, first);
}
