// The KSUID layout, shared by its codec and its generator:
//
//   byte  0                          4                                   20
//         +--------------------------+-----------------------------------+
//         | seconds since the epoch  | payload (random) 128              |
//         | (32, unsigned)           |                                   |
//         +--------------------------+-----------------------------------+
//
// The epoch is 1,400,000,000 Unix seconds, 2014-05-13T16:53:20Z, so the
// last time a KSUID holds is 2150-06-19T23:21:35Z.
#ifndef KAVO_SHARED_KSUID_LAYOUT_H
#define KAVO_SHARED_KSUID_LAYOUT_H

#include <stdint.h>

namespace kavo_ksuid {

constexpr int kWidth = 20;
constexpr int kTextLength = 27;  // base62 digits
constexpr int kTimeBytes = 4;
constexpr int64_t kEpochS = 1400000000;
constexpr int64_t kLastSecond = INT64_C(0xFFFFFFFF);  // counted from the epoch
constexpr int kPayloadFirstBit = 32;
constexpr int kPayloadBits = 128;

}  // namespace kavo_ksuid

#endif  // KAVO_SHARED_KSUID_LAYOUT_H
