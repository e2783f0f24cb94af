// SCRU128, SCRU64 and KSUID: a big-endian number written in one radix with a
// fixed number of digits, padded with the zero digit.
//
//   SCRU128, 16 bytes -> 25 digits of base36 (lower case; either on input);
//   its layout is drawn in src/shared/scru128_layout.h.
//
//   SCRU64, 8 bytes -> 12 digits of base36 (lower case; either on input);
//   its layout is drawn in src/shared/scru64_layout.h (the node and the
//   counter are not taken apart here).
//
//   KSUID, 20 bytes -> 27 digits of base62 (case-sensitive); its layout
//   is in ksuid_layout.h
//
// The digit counts hold a little more than the bit widths, so a text of the
// right length can still exceed 2^128 - 1 (SCRU128) or 2^160 - 1 (KSUID);
// the engine refuses those. Twelve base36 digits stay below 2^64, which is
// why SCRU64 converts directly in 64-bit arithmetic.
#include "../kavo.h"
#include "../shared/ksuid_layout.h"
#include "../shared/reasons.h"
#include "../shared/scru128_layout.h"
#include "../shared/scru64_layout.h"
#include "../shared/symbols.h"
#include "codec_common.h"

using namespace kavo_codec;

namespace {

constexpr uint64_t kScru128TextLength = kavo_scru128::kTextLength;
constexpr int kScru128TimeBytes = kavo_scru128::kTimeBytes;
constexpr uint64_t kScru128TimeMax = kavo_scru128::kTimeMax;
constexpr int kBitsPerByte = 8;
constexpr int kScru128CounterHiFirstBit = kBitsPerByte * kavo_scru128::kCounterHiByte;
constexpr int kScru128CounterBits = kavo_scru128::kCounterBits;
constexpr int kScru128CounterLoByte = kavo_scru128::kCounterLoByte;
constexpr int kScru128CounterBytes = kavo_scru128::kCounterBytes;
constexpr int kScru128EntropyFirstBit = kBitsPerByte * kavo_scru128::kEntropyByte;
constexpr int kScru128EntropyBits = kavo_scru128::kEntropyBits;

constexpr int kScru64Width = kavo_scru64::kWidth;
constexpr uint64_t kScru64TextLength = kavo_scru64::kTextLength;
constexpr uint64_t kScru64Radix = 36;
constexpr int kScru64TimeShift = kavo_scru64::kNodeAndCounterBits;
// The timestamp of 36^12 - 1, the largest twelve-digit value.
constexpr uint64_t kScru64TimeMax = UINT64_C(282429536480);
constexpr int kScru64UnitShift = kavo_scru64::kUnitShift;
constexpr uint64_t kScru64ValueMax = UINT64_C(4738381338321616895);  // 36^12 - 1

constexpr uint64_t kKsuidWidth = kavo_ksuid::kWidth;
constexpr uint64_t kKsuidTextLength = kavo_ksuid::kTextLength;

int base36_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

uint64_t scru64_time(const uint8_t *bytes) {
  return kavo_get_be(bytes, kScru64Width) >> kScru64TimeShift;
}

}  // namespace

extern "C" {

// None of the three has named forms.
int kavo_scru_find_form(const char *form_name) {
  (void)form_name;
  return KAVO_FORM_UNKNOWN;
}

// ---- SCRU128 ------------------------------------------------------------

int kavo_scru128_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                       kavo_context *context) {
  (void)form;
  if (context) context->prefix_len = 0;
  if (length != kScru128TextLength ||
      !decode_fixed(KAVO_ENC_BASE36, text, length, kavo_fmt_scru128.width, bytes))
    return KAVO_PARSE_INVALID;
  // The all-zero and all-one timestamps are placeholders, not times.
  uint64_t ms = kavo_get_be(bytes, kScru128TimeBytes);
  return ms == 0 || ms == kScru128TimeMax ? KAVO_PARSE_UNTIMED : KAVO_PARSE_TIMED;
}

void kavo_scru128_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  kavo_reason_encoded(KAVO_ENC_BASE36, text, length, kavo_fmt_scru128.width, nullptr, 0, reason);
}

int kavo_scru128_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms) {
  return time_not_after(static_cast<double>(kavo_get_be(bytes, kScru128TimeBytes)), base_ms,
                        allowance_ms);
}

uint64_t kavo_scru128_format(const uint8_t *bytes, int form, const kavo_context *context,
                             char *text) {
  (void)form;
  (void)context;
  return encode_fixed(KAVO_ENC_BASE36, bytes, kavo_fmt_scru128.width, text);
}

void kavo_scru128_time(const uint8_t *bytes, kavo_fields *record) {
  fields_time_ms(kavo_get_be(bytes, kScru128TimeBytes), "ms", record);
}

void kavo_scru128_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record) {
  (void)context;
  kavo_fields_clear(record);
  kavo_scru128_time(bytes, record);
  kavo_bits_hex(bytes, kScru128CounterHiFirstBit, kScru128CounterBits, record->node);
  record->sequence =
      static_cast<int32_t>(kavo_get_be(bytes + kScru128CounterLoByte, kScru128CounterBytes));
  kavo_bits_hex(bytes, kScru128EntropyFirstBit, kScru128EntropyBits, record->random);
}

// ---- SCRU64 -------------------------------------------------------------

int kavo_scru64_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                      kavo_context *context) {
  (void)form;
  if (context) context->prefix_len = 0;
  if (length != kScru64TextLength) return KAVO_PARSE_INVALID;
  uint64_t value = 0;
  for (uint64_t i = 0; i < length; i++) {
    int digit = base36_digit(text[i]);
    if (digit < 0) return KAVO_PARSE_INVALID;
    value = value * kScru64Radix + static_cast<uint64_t>(digit);
  }
  kavo_put_be(bytes, kScru64Width, value);
  uint64_t ticks = value >> kScru64TimeShift;
  return ticks == 0 || ticks == kScru64TimeMax ? KAVO_PARSE_UNTIMED : KAVO_PARSE_TIMED;
}

// Twelve base36 digits always fit 64 bits (and are one fewer than the
// engine's width for 8 bytes), so length and alphabet are all a SCRU64 text
// can get wrong.
void kavo_scru64_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  if (!kavo_reason_length(length, kScru64TextLength, kScru64TextLength, reason))
    kavo_reason_alphabet(text, length, kavo_builtin_alphabet(KAVO_ENC_BASE36)->value_of, 0, reason);
}

int kavo_scru64_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms) {
  return time_not_after(static_cast<double>(scru64_time(bytes) << kScru64UnitShift), base_ms,
                        allowance_ms);
}

uint64_t kavo_scru64_format(const uint8_t *bytes, int form, const kavo_context *context,
                            char *text) {
  (void)form;
  (void)context;
  uint64_t value = kavo_get_be(bytes, kScru64Width);
  // Twelve base-36 digits end at 36^12 - 1; larger bytes have no text, and
  // writing their low digits would name other bytes.
  if (value > kScru64ValueMax) return 0;
  for (uint64_t i = kScru64TextLength; i > 0; i--, value /= kScru64Radix)
    text[i - 1] = kavo_symbols::kBase36[value % kScru64Radix];
  return kScru64TextLength;
}

void kavo_scru64_time(const uint8_t *bytes, kavo_fields *record) {
  fields_time_ms(scru64_time(bytes) << kScru64UnitShift, "256ms", record);
}

void kavo_scru64_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record) {
  (void)context;
  kavo_fields_clear(record);
  kavo_scru64_time(bytes, record);
}

// ---- KSUID --------------------------------------------------------------

int kavo_ksuid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                     kavo_context *context) {
  (void)form;
  if (context) context->prefix_len = 0;
  return length == kKsuidTextLength &&
                 decode_fixed(KAVO_ENC_BASE62, text, length, kKsuidWidth, bytes)
             ? KAVO_PARSE_TIMED
             : KAVO_PARSE_INVALID;
}

void kavo_ksuid_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  kavo_reason_encoded(KAVO_ENC_BASE62, text, length, kKsuidWidth, nullptr, 0, reason);
}

int kavo_ksuid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms) {
  double seconds = static_cast<double>(kavo_get_be(bytes, kavo_ksuid::kTimeBytes)) +
                   static_cast<double>(kavo_ksuid::kEpochS);
  return time_not_after(seconds * static_cast<double>(kMsPerSecond), base_ms, allowance_ms);
}

uint64_t kavo_ksuid_format(const uint8_t *bytes, int form, const kavo_context *context,
                           char *text) {
  (void)form;
  (void)context;
  return encode_fixed(KAVO_ENC_BASE62, bytes, kKsuidWidth, text);
}

void kavo_ksuid_time(const uint8_t *bytes, kavo_fields *record) {
  fields_time_s(
      static_cast<int64_t>(kavo_get_be(bytes, kavo_ksuid::kTimeBytes)) + kavo_ksuid::kEpochS,
      record);
}

void kavo_ksuid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record) {
  (void)context;
  kavo_fields_clear(record);
  kavo_ksuid_time(bytes, record);
  kavo_bits_hex(bytes, kavo_ksuid::kPayloadFirstBit, kavo_ksuid::kPayloadBits, record->random);
}

// The format records (kavo_formats takes them from the list in kavo.h), one
// line per kind of field: names and texts, then operations.
// clang-format off
const kavo_format kavo_fmt_scru128 = {
    "scru128", KAVO_CLASS_STRUCTURED, kavo_scru128::kWidth, kavo_scru128::kTextLength, kavo_scru128::kTextLength, "0-9a-z", "lower; either case on input", "ms",
    "1970-01-01T00:00:00Z", "",
    kavo_scru_find_form, kavo_scru128_parse,
    kavo_scru128_time_in_range, kavo_scru128_format, kavo_scru128_fields,
    kavo_scru128_time, kavo_scru128_explain, nullptr, ""};

const kavo_format kavo_fmt_scru64 = {
    "scru64", KAVO_CLASS_STRUCTURED, kavo_scru64::kWidth, kavo_scru64::kTextLength, kavo_scru64::kTextLength, "0-9a-z", "lower; either case on input", "256ms",
    "1970-01-01T00:00:00Z", "",
    kavo_scru_find_form, kavo_scru64_parse,
    kavo_scru64_time_in_range, kavo_scru64_format, kavo_scru64_fields,
    kavo_scru64_time, kavo_scru64_explain, nullptr, ""};

const kavo_format kavo_fmt_ksuid = {
    "ksuid", KAVO_CLASS_STRUCTURED, kavo_ksuid::kWidth, kavo_ksuid::kTextLength, kavo_ksuid::kTextLength, "0-9A-Za-z", "case-sensitive", "s",
    "2014-05-13T16:53:20Z", "",
    kavo_scru_find_form, kavo_ksuid_parse,
    kavo_ksuid_time_in_range, kavo_ksuid_format, kavo_ksuid_fields,
    kavo_ksuid_time, kavo_ksuid_explain, nullptr, ""};
// clang-format on

}  // extern "C"
