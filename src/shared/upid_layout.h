// The UPID layout, shared by its codec (src/codecs/upid.cpp), its generator
// (src/generate/upid.cpp), its time facts and its record:
//
//   bit 0                 40                       104        124  127
//   +---------------------+------------------------+----------+----+
//   | time, 256-ms units  | random (64)            | prefix   | ver|
//   | (40)                |                        | 4 x 5    | (4)|
//   +---------------------+------------------------+----------+----+
//   byte 0 ........... 4   5 .................. 12   13 ......... 15
//
// The generator copies the last three bytes, the prefix and the version,
// as its caller gives them.
#ifndef KAVO_SHARED_UPID_LAYOUT_H
#define KAVO_SHARED_UPID_LAYOUT_H

#include "time_units.h"

namespace kavo_upid {

constexpr int kWidth = 16;
constexpr int kTextLength = 27;  // prefix, "_" and 22 symbols
constexpr int kTimeBytes = 5;
constexpr int kTimeBits = 8 * kTimeBytes;
// The time counts milliseconds shifted right by this much.
constexpr int kUnitShift = kavo_time::kCoarseUnitShift;
constexpr int kRandomByte = kTimeBytes;
constexpr int kRandomBytes = 8;
constexpr int kRandomFirstBit = 8 * kRandomByte;
constexpr int kRandomBits = 8 * kRandomBytes;
constexpr int kTailByte = kRandomByte + kRandomBytes;
constexpr int kTailBytes = kWidth - kTailByte;
constexpr int kPrefixFirstBit = 8 * kTailByte;
constexpr int kPrefixLetters = 4;
constexpr int kLetterBits = 5;
constexpr int kVersionFirstBit = kPrefixFirstBit + kPrefixLetters * kLetterBits;
constexpr int kVersionByte = kWidth - 1;
constexpr int kVersionBits = 4;
constexpr unsigned kVersionMask = (1u << kVersionBits) - 1;  // the low nibble
constexpr int kTimedVersion = 6;                             // the version generators write, and
                                                             // the only one whose time is checked
// The symbols of the text and of the prefix letters, a 5-bit value each.
constexpr char kSymbols[] = "234567abcdefghijklmnopqrstuvwxyz";
// The letter a shorter prefix is padded with.
constexpr char kPadLetter = 'z';

}  // namespace kavo_upid

#endif  // KAVO_SHARED_UPID_LAYOUT_H
