// The SCRU64 layout, shared by its codec (src/codecs/scru_ksuid.cpp), its
// generator (src/generate/scru64.cpp), its time facts and its record:
//
//   bit  0                        40                       64
//        +------------------------+-----------+------------+
//        | timestamp, 256-ms      | node      | counter    |
//        | units (40)             |           |            |
//        +------------------------+-----------+------------+
//                                  node_bits   24 - node_bits
//
// The codec reads the timestamp only; the node and the counter share 24
// bits, split where the generator's caller says.
#ifndef KAVO_SHARED_SCRU64_LAYOUT_H
#define KAVO_SHARED_SCRU64_LAYOUT_H

#include "time_units.h"

namespace kavo_scru64 {

// The timestamp counts milliseconds shifted right by this much.
constexpr int kUnitShift = kavo_time::kCoarseUnitShift;
constexpr int kWidth = 8;
constexpr int kTextLength = 12;  // base36 digits
constexpr int kTimeBits = 40;
constexpr int kNodeAndCounterBits = 8 * kWidth - kTimeBits;

}  // namespace kavo_scru64

#endif  // KAVO_SHARED_SCRU64_LAYOUT_H
