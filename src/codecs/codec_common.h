// Small steps that the fixed-width codecs share: the
// time limit comparison, times in milliseconds as fields, and ASCII case.
// Internal to src/codecs; nothing here is exported.
#ifndef KAVO_CODEC_COMMON_H
#define KAVO_CODEC_COMMON_H

#include <stdint.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "../shared/symbol_table.h"

namespace kavo_codec {

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kNsPerMs = 1000000;

// An identifier passes when its time is not later than base + allowance. A
// limit that is not a number compares false, so the check then fails.
inline int time_not_after(double time_ms, double base_ms, double allowance_ms) {
  return time_ms <= base_ms + allowance_ms;
}

// A non-negative count of milliseconds since 1970 as the record's time.
inline void fields_time_ms(uint64_t ms, const char *unit, kavo_fields *record) {
  record->has_time = 1;
  record->time_s = static_cast<int64_t>(ms / kMsPerSecond);
  record->time_ns = static_cast<int32_t>((ms % kMsPerSecond) * kNsPerMs);
  record->time_unit = unit;
}

inline void fields_time_s(int64_t seconds, kavo_fields *record) {
  record->has_time = 1;
  record->time_s = seconds;
  record->time_ns = 0;
  record->time_unit = "s";
}

inline bool has_upper(const char *text, uint64_t length) {
  for (uint64_t i = 0; i < length; i++)
    if (text[i] >= 'A' && text[i] <= 'Z') return true;
  return false;
}

inline void to_lower(char *text, uint64_t length) {
  for (uint64_t i = 0; i < length; i++)
    if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
}

// Text from the engine for a fixed-width identifier; an engine failure
// (never expected for these sizes) becomes the empty text.
inline uint64_t encode_fixed(int32_t number, const uint8_t *bytes, uint64_t width, char *text) {
  int32_t length = kavo_encode(number, bytes, width, nullptr, nullptr, 0, text);
  return length < 0 ? 0 : static_cast<uint64_t>(length);
}

// Decodes a whole text to exactly `width` bytes. The engine may write up to
// length + 8 bytes, more than the caller's identifier buffer holds, so it
// writes into scratch and only a full success is copied out.
inline bool decode_fixed(int32_t number, const char *text, uint64_t length, uint64_t width,
                         uint8_t *bytes) {
  constexpr uint64_t kLongestText = 32;  // every caller's text is shorter
  uint8_t scratch[kLongestText + 8];
  if (length > kLongestText) return false;
  if (kavo_decode(number, text, length, nullptr, static_cast<int32_t>(width), scratch) !=
      static_cast<int32_t>(width))
    return false;
  for (uint64_t i = 0; i < width; i++) bytes[i] = scratch[i];
  return true;
}

}  // namespace kavo_codec

#endif  // KAVO_CODEC_COMMON_H
