// The wall clock in 100-ns units since the Unix epoch. This is the only
// clock the library reads: ordering guarantees come from generator state,
// never from a monotonic clock.
#include "../kavo.h"
#include "../shared/time_units.h"
#include "generate_internal.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <time.h>
#endif

#if defined(_WIN32)
namespace {

// 100-ns intervals from 1601-01-01 (the FILETIME epoch) to 1970-01-01.
const int64_t kFiletimeToUnixTicks = 0x019DB1DED53E8000;

}  // namespace
#endif

extern "C" int64_t kavo_clock_now_100ns(void) {
#if defined(_WIN32)
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  int64_t ticks =
      static_cast<int64_t>((static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
  return ticks - kFiletimeToUnixTicks;
#else
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * kavo_time::kTicksPerSecond +
         static_cast<int64_t>(now.tv_nsec) / kavo_time::kNanosPerTick;
#endif
}

// Floor division for a positive divisor, for converting times between
// units: -1 us is -1 ms, 1999 us is 1 ms.
extern "C" int64_t kavo_floor_div(int64_t value, int64_t divisor) {
  int64_t q = value / divisor;
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}
