// The UUID byte layout (RFC 9562), shared by the text and the fields code of
// the uuid format and by the UUID generators.
//
//    0                   1                   2                   3
//    0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                        time (bytes 0-3)                       |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |       time (bytes 4-5)        |  ver  |   time or rand_a      |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |var|  clock sequence or rand_b |       node or rand_b          |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//   |                       node or rand_b                          |
//   +-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+
//
//   version 1: bytes 0-3 time_low, 4-5 time_mid, low 12 bits of 6-7 time_high
//   version 6: bytes 0-3 time_high, 4-5 time_mid, low 12 bits of 6-7 time_low
//              (both: 60-bit count of 100 ns since 1582-10-15, 14-bit clock
//              sequence in bytes 8-9, 48-bit node in bytes 10-15)
//   version 7: bytes 0-5 Unix milliseconds, 12 bits rand_a, 62 bits rand_b
//   version 4: everything but the version and variant bits is random
//
// Only the variant "rfc" (byte 8 = 10xxxxxx) carries a version. The nil UUID
// (all zeros) and the max UUID (all ones) stand outside the variants.
#ifndef KAVO_SHARED_UUID_LAYOUT_H
#define KAVO_SHARED_UUID_LAYOUT_H

#include <stdint.h>

namespace kavo_uuid {

constexpr int kWidth = 16;
constexpr int kVersionByte = 6;
constexpr int kVariantByte = 8;

// Top two bits of byte 8 that mark the "rfc" variant, and the six below
// them; the version takes the top nibble of byte 6 above kLowNibble.
constexpr uint8_t kRfcMask = 0xC0;
constexpr uint8_t kRfcBits = 0x80;
constexpr uint8_t kVariantFree = 0x3F;
constexpr uint8_t kLowNibble = 0x0F;

// 100-ns intervals from 1582-10-15T00:00:00Z, the origin of the version 1
// and 6 timestamps, to 1970-01-01T00:00:00Z: 122,192,928,000,000,000.
constexpr int64_t kGregorianToUnix100ns = 0x01B21DD213814000;

// The widths of the time fields: versions 1 and 6 count those ticks in 60
// bits, version 7 Unix milliseconds in 48.
constexpr int kTicksBits = 60;
constexpr int kUnixMsBits = 48;

// Byte 6 with `version` in its top nibble over the low nibble of `low`, and
// byte 8 with the "rfc" variant over the six low bits of `low`: the bits
// every generated UUID carries.
inline uint8_t version_byte(int version, uint64_t low) {
  return static_cast<uint8_t>((static_cast<unsigned>(version) << 4) | (low & kLowNibble));
}
inline uint8_t variant_byte(uint64_t low) {
  return static_cast<uint8_t>(kRfcBits | (low & kVariantFree));
}

inline bool is_rfc(const uint8_t *bytes) { return (bytes[kVariantByte] & kRfcMask) == kRfcBits; }

inline int version_of(const uint8_t *bytes) { return bytes[kVersionByte] >> 4; }

// True for the nil UUID (all 0x00) and the max UUID (all 0xFF).
inline bool is_nil_or_max(const uint8_t *bytes) {
  uint8_t all_or = 0, all_and = 0xFF;
  for (int i = 0; i < kWidth; i++) {
    all_or |= bytes[i];
    all_and &= bytes[i];
  }
  return all_or == 0x00 || all_and == 0xFF;
}

// Versions 0 and 9 to 15 are not assigned by RFC 9562, so they define no
// time; nil and max, whose version nibbles are 0 and 15, stand apart.
constexpr int kLastAssignedVersion = 8;
inline bool is_unassigned_version(const uint8_t *bytes) {
  int version = version_of(bytes);
  return version == 0 || version > kLastAssignedVersion;
}

inline bool is_nil(const uint8_t *bytes) {
  uint8_t all_or = 0;
  for (int i = 0; i < kWidth; i++) all_or |= bytes[i];
  return all_or == 0x00;
}

}  // namespace kavo_uuid

#endif
