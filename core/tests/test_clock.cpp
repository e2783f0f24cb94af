#include <gtest/gtest.h>

#include <ctime>

#include "kavo.h"
#include "shared/time_units.h"

using kavo_time::kTicksPerSecond;

TEST(Clock, ReadsTheWallClockIn100nsUnits) {
  // Compared with time(): the reading must be the same second, give or take
  // the instant between the two calls.
  int64_t before = static_cast<int64_t>(std::time(nullptr));
  int64_t ticks = kavo_clock_now_100ns();
  int64_t after = static_cast<int64_t>(std::time(nullptr));
  EXPECT_GE(ticks / kTicksPerSecond, before);
  EXPECT_LE(ticks / kTicksPerSecond, after);
}

TEST(Clock, NeverRunsBackwardsBetweenTwoReadingsInPractice) {
  int64_t first = kavo_clock_now_100ns();
  int64_t second = kavo_clock_now_100ns();
  EXPECT_GE(second, first);
}

#if defined(_WIN32)
#include <windows.h>

TEST(Clock, AgreesWithTheSystemFileTimeWithinASecond) {
  // The host's own reading: FILETIME counts 100-ns units from 1601, and
  // 1970-01-01 is found through the calendar, not a constant.
  SYSTEMTIME epoch_date = {1970, 1, 4, 1, 0, 0, 0, 0};
  FILETIME epoch, host;
  ASSERT_TRUE(SystemTimeToFileTime(&epoch_date, &epoch));
  GetSystemTimeAsFileTime(&host);
  int64_t ticks = kavo_clock_now_100ns();
  auto count = [](const FILETIME &t) {
    return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  int64_t expected = count(host) - count(epoch);
  EXPECT_LT(ticks - expected, kTicksPerSecond) << ticks << " " << expected;
  EXPECT_GT(ticks - expected, -kTicksPerSecond) << ticks << " " << expected;
}
#endif
