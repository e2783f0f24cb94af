// UPID: 16 bytes with a time, random bits, a four-letter type prefix and a
// version (laid out in src/shared/upid_layout.h), written so that the prefix
// comes first in the text.
//
//   text:  pppp_ttttttttrrrrrrrrrrrrRv     (27 characters)
//          0  4 5       13          25 26
//
// Every text position but 4 carries 5 bits (positions 25 and 26 carry 4)
// as one symbol of "234567abcdefghijklmnopqrstuvwxyz"; a 4-bit position can
// hold only 2-7 and a-j. The position table below is the whole mapping.
#include "../kavo.h"
#include "../shared/reasons.h"
#include "../shared/upid_layout.h"
#include "codec_common.h"

using namespace kavo_codec;

namespace {

constexpr uint64_t kTextLength = kavo_upid::kTextLength;
constexpr uint64_t kSeparatorAt = 4;
using kavo_upid::kLetterBits;
using kavo_upid::kPrefixFirstBit;
using kavo_upid::kPrefixLetters;
using kavo_upid::kSymbols;
using kavo_upid::kTimedVersion;
using kavo_upid::kVersionByte;
using kavo_upid::kVersionMask;

constexpr kavo_symbol_table kSymbolTable = kavo_symbol_table_of(kSymbols);

struct Position {
  uint8_t at;     // text position
  uint8_t bits;   // 4 or 5
  uint8_t first;  // first bit carried, most significant first
};

// clang-format off
const Position kPositions[] = {
    // the prefix
    {0, 5, 104}, {1, 5, 109}, {2, 5, 114}, {3, 5, 119},
    // the time
    {5, 5, 0}, {6, 5, 5}, {7, 5, 10}, {8, 5, 15}, {9, 5, 20}, {10, 5, 25}, {11, 5, 30},
    {12, 5, 35},
    // the random bits
    {13, 5, 40}, {14, 5, 45}, {15, 5, 50}, {16, 5, 55}, {17, 5, 60}, {18, 5, 65}, {19, 5, 70},
    {20, 5, 75}, {21, 5, 80}, {22, 5, 85}, {23, 5, 90}, {24, 5, 95}, {25, 4, 100},
    // the version
    {26, 4, 124}};
// clang-format on

uint8_t symbol_value(char c) { return kSymbolTable.value_of[static_cast<unsigned char>(c)]; }

unsigned get_bits(const uint8_t *bytes, int first, int count) {
  unsigned value = 0;
  for (int bit = first; bit < first + count; bit++)
    value = (value << 1) | ((bytes[bit >> 3] >> (7 - (bit & 7))) & 1u);
  return value;
}

void set_bits(uint8_t *bytes, int first, int count, unsigned value) {
  for (int i = 0; i < count; i++) {
    int bit = first + i;
    if ((value >> (count - 1 - i)) & 1u)
      bytes[bit >> 3] |= static_cast<uint8_t>(0x80u >> (bit & 7));
  }
}

uint64_t time_ms(const uint8_t *bytes) {
  return kavo_get_be(bytes, kavo_upid::kTimeBytes) << kavo_upid::kUnitShift;
}

}  // namespace

extern "C" {

int kavo_upid_find_form(const char *form_name) {
  (void)form_name;
  return KAVO_FORM_UNKNOWN;
}

int kavo_upid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                    kavo_context *context) {
  (void)form;
  if (context) context->prefix_len = 0;
  if (length != kTextLength || text[kSeparatorAt] != '_') return KAVO_PARSE_INVALID;
  for (uint32_t i = 0; i < kavo_fmt_upid.width; i++) bytes[i] = 0;
  for (const Position &p : kPositions) {
    uint8_t value = symbol_value(text[p.at]);
    if (value == KAVO_NOT_A_SYMBOL || value >= (1u << p.bits)) return KAVO_PARSE_INVALID;
    set_bits(bytes, p.first, p.bits, value);
  }
  // Every UPID goes to the time check, which refuses the versions that
  // define no time field (all but 6).
  return KAVO_PARSE_TIMED;
}

int kavo_upid_untimed(const uint8_t *bytes) {
  return (bytes[kVersionByte] & kVersionMask) != kTimedVersion;
}

void kavo_upid_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  if (kavo_reason_length(length, kTextLength, kTextLength, reason) ||
      kavo_reason_literal(text, kSeparatorAt, '_', 0, reason))
    return;
  for (const Position &p : kPositions) {
    uint8_t value = symbol_value(text[p.at]);
    if (value == KAVO_NOT_A_SYMBOL) {
      kavo_reason_alphabet(text + p.at, 1, kSymbolTable.value_of, p.at, reason);
      return;
    }
    if (value >= (1u << p.bits)) {
      kavo_reason_set(p.first == kavo_upid::kVersionFirstBit
                          ? "the version is not one the format allows"
                          : "the value is past the largest the format holds",
                      reason);
      return;
    }
  }
}

// Only version 6 defines the time field: the others fail the check.
int kavo_upid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms) {
  if ((bytes[kVersionByte] & kVersionMask) != kTimedVersion) return 0;
  return time_not_after(static_cast<double>(time_ms(bytes)), base_ms, allowance_ms);
}

uint64_t kavo_upid_format(const uint8_t *bytes, int form, const kavo_context *context, char *text) {
  (void)form;
  (void)context;
  text[kSeparatorAt] = '_';
  for (const Position &p : kPositions) text[p.at] = kSymbols[get_bits(bytes, p.first, p.bits)];
  return kTextLength;
}

void kavo_upid_time(const uint8_t *bytes, kavo_fields *record) {
  fields_time_ms(time_ms(bytes), "256ms", record);
}

void kavo_upid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record) {
  (void)context;
  kavo_fields_clear(record);
  kavo_upid_time(bytes, record);
  record->version = static_cast<int32_t>(bytes[kVersionByte] & kVersionMask);
  kavo_bits_hex(bytes, kavo_upid::kRandomFirstBit, kavo_upid::kRandomBits, record->random);
  record->has_prefix = 1;
  for (int i = 0; i < kPrefixLetters; i++)
    record->prefix[i] = kSymbols[get_bits(bytes, kPrefixFirstBit + i * kLetterBits, kLetterBits)];
  record->prefix[kPrefixLetters] = '\0';
}

// The format record (kavo_formats takes it from the list in kavo.h), one
// line per kind of field: names and texts, then operations.
// clang-format off
const kavo_format kavo_fmt_upid = {
    "upid", KAVO_CLASS_STRUCTURED, kavo_upid::kWidth, kavo_upid::kTextLength, kavo_upid::kTextLength, "234567a-z", "lower", "256ms",
    "1970-01-01T00:00:00Z", "",
    kavo_upid_find_form, kavo_upid_parse,
    kavo_upid_time_in_range, kavo_upid_format, kavo_upid_fields,
    kavo_upid_time, kavo_upid_explain, kavo_upid_untimed, ""};
// clang-format on

}  // extern "C"
