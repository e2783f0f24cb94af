// Units of time as the formats count them, each written once. The finest
// is the 100-ns tick of UUID versions 1 and 6: the time facts, the clock
// and the generators' range checks count in it, so every figure is whole.
#ifndef KAVO_SHARED_TIME_UNITS_H
#define KAVO_SHARED_TIME_UNITS_H

#include <stdint.h>

namespace kavo_time {

// A tick is 100 ns; the larger units are whole numbers of ticks.
constexpr int64_t kNanosPerTick = 100;
constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kTicksPerMicrosecond = 1000 / kNanosPerTick;
constexpr int64_t kTicksPerMillisecond = kTicksPerMicrosecond * 1000;
constexpr int64_t kTicksPerSecond = kTicksPerMillisecond * kMsPerSecond;
// The 256-ms unit of SCRU64 and UPID: milliseconds shifted right by 8.
constexpr int kCoarseUnitShift = 8;
constexpr int64_t kMsPerCoarseUnit = INT64_C(1) << kCoarseUnitShift;
constexpr int64_t kTicksPerCoarseUnit = kMsPerCoarseUnit * kTicksPerMillisecond;

}  // namespace kavo_time

#endif  // KAVO_SHARED_TIME_UNITS_H
