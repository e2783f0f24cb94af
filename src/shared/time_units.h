// Units of time as the formats count them, each written once. The finest
// is the 100-ns tick of UUID versions 1 and 6: the time facts, the clock
// and the generators' range checks count in it, so every figure is whole.
// SCRU64 and UPID count 256-ms units, milliseconds shifted right by 8.
#ifndef KAVO_SHARED_TIME_UNITS_H
#define KAVO_SHARED_TIME_UNITS_H

#include <stdint.h>

namespace kavo_time {

constexpr int64_t kNanosPerTick = 100;
constexpr int64_t kTicksPerMicrosecond = 10;
constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kMsPerSecond = 1000;

// The 256-ms unit of SCRU64 and UPID.
constexpr int kCoarseUnitShift = 8;
constexpr int64_t kMsPerCoarseUnit = INT64_C(1) << kCoarseUnitShift;
constexpr int64_t kTicksPerCoarseUnit = kMsPerCoarseUnit * kTicksPerMillisecond;

}  // namespace kavo_time

#endif  // KAVO_SHARED_TIME_UNITS_H
