// The SCRU128 layout, shared by its codec (src/codecs/scru_ksuid.cpp), its
// generator (src/generate/scru128.cpp), its time facts and its record:
//
//   byte  0               6           9           12            16
//         +---------------+-----------+-----------+-------------+
//         | timestamp, ms | counter_hi| counter_lo| entropy     |
//         | (48)          | (24)      | (24)      | (32)        |
//         +---------------+-----------+-----------+-------------+
//
// The largest timestamp, 2^48 - 1, is a placeholder that carries no time.
#ifndef KAVO_SHARED_SCRU128_LAYOUT_H
#define KAVO_SHARED_SCRU128_LAYOUT_H

#include <stdint.h>

namespace kavo_scru128 {

constexpr int kWidth = 16;
constexpr int kTextLength = 25;  // base36 digits
constexpr int kTimeBytes = 6;
constexpr int kTimeBits = 8 * kTimeBytes;
constexpr uint64_t kTimeMax = (UINT64_C(1) << kTimeBits) - 1;
constexpr int kCounterBytes = 3;
constexpr int kCounterBits = 8 * kCounterBytes;
constexpr int kCounterHiByte = kTimeBytes;
constexpr int kCounterLoByte = kCounterHiByte + kCounterBytes;
constexpr int kEntropyByte = kCounterLoByte + kCounterBytes;
constexpr int kEntropyBytes = kWidth - kEntropyByte;
constexpr int kEntropyBits = 8 * kEntropyBytes;

}  // namespace kavo_scru128

#endif  // KAVO_SHARED_SCRU128_LAYOUT_H
