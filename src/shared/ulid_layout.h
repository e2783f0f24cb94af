// The ULID layout, shared by its codec (src/codecs/ulid_typeid.cpp), its
// generator (src/generate/ulid.cpp), its time facts and its record:
//
//   byte  0                   6                                       16
//         +-------------------+---------------------------------------+
//         | Unix time, ms     | random part (80), big-endian          |
//         | (48, unsigned)    |                                       |
//         +-------------------+---------------------------------------+
//
// The generator counts the random part up by one within a millisecond.
#ifndef KAVO_SHARED_ULID_LAYOUT_H
#define KAVO_SHARED_ULID_LAYOUT_H

namespace kavo_ulid {

constexpr int kWidth = 16;
constexpr int kTextLength = 26;  // Crockford base32 digits
constexpr int kTimeBytes = 6;
constexpr int kTimeBits = 48;
constexpr int kRandomFirstBit = kTimeBits;
constexpr int kRandomBytes = kWidth - kTimeBytes;
constexpr int kRandomBits = 8 * kRandomBytes;

}  // namespace kavo_ulid

#endif  // KAVO_SHARED_ULID_LAYOUT_H
