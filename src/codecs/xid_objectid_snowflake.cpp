// XID, ObjectID and Snowflake.
//
//   XID, 12 bytes -> 20 symbols of base32hex, lower case only
//   ObjectID, 12 bytes -> 24 hexadecimal digits (lower case; either on input)
//   Both are laid out as src/shared/xid_layout.h shows.
//
//   Snowflake, 8 bytes -> the unsigned 64-bit number in decimal, no leading
//   zeros. Its bit layout belongs to the generator's caller, so the codec
//   knows no fields and no time.
//
// An XID's 96 bits fill 20 symbols of 5 bits with four zero bits to spare,
// so its last symbol is always 0 or g; the engine refuses any other.
#include <string.h>

#include "../kavo.h"
#include "../shared/reasons.h"
#include "../shared/snowflake_layout.h"
#include "../shared/symbols.h"
#include "../shared/xid_layout.h"
#include "codec_common.h"

using namespace kavo_codec;

namespace {

constexpr int kBitsPerByte = 8;
constexpr uint64_t kXidWidth = kavo_xid::kWidth;  // ObjectID has the same width
constexpr uint64_t kXidTextLength = kavo_xid::kXidTextLength;
constexpr uint64_t kObjectidTextLength = kavo_xid::kObjectidTextLength;
constexpr int kSecondsBytes = kavo_xid::kSecondsBytes;
constexpr int kXidMachineFirstBit = kBitsPerByte * kavo_xid::kMiddleByte;
constexpr int kXidMachineBits = kBitsPerByte * kavo_xid::kMachineBytes;
constexpr int kXidProcessByte = kavo_xid::kProcessByte;
constexpr int kXidProcessBytes = kavo_xid::kProcessBytes;
constexpr int kCounterByte = kavo_xid::kCounterByte;  // XID and ObjectID alike
constexpr int kCounterBytes = kavo_xid::kCounterBytes;
constexpr int kObjectidRandomFirstBit = kBitsPerByte * kavo_xid::kMiddleByte;
constexpr int kObjectidRandomBits = kBitsPerByte * kavo_xid::kMiddleBytes;

constexpr int kSnowflakeWidth = kavo_snowflake::kWidth;
constexpr uint64_t kSnowflakeDigitsMax = kavo_snowflake::kTextMax;

constexpr kavo_symbol_table kXidSymbols = kavo_symbol_table_of(kavo_symbols::kBase32Hex);
constexpr kavo_symbol_table kObjectidSymbols =
    kavo_symbol_table_of(kavo_symbols::kBase16, kavo_symbols::kBase16Upper);
constexpr kavo_symbol_table kDecimalSymbols = kavo_symbol_table_of("0123456789");
const char kSnowflakeMax[] = "18446744073709551615";

bool contains(const char *text, uint64_t length, char c) {
  for (uint64_t i = 0; i < length; i++)
    if (text[i] == c) return true;
  return false;
}

}  // namespace

extern "C" {

// None of the three has named forms.
int kavo_xid_find_form(const char *form_name) {
  (void)form_name;
  return KAVO_FORM_UNKNOWN;
}

// XID and ObjectID: the leading 32-bit count of Unix seconds.
int kavo_seconds_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms) {
  double seconds = static_cast<double>(kavo_get_be(bytes, kSecondsBytes));
  return time_not_after(seconds * static_cast<double>(kMsPerSecond), base_ms, allowance_ms);
}

void kavo_seconds_time(const uint8_t *bytes, kavo_fields *record) {
  fields_time_s(static_cast<int64_t>(kavo_get_be(bytes, kSecondsBytes)), record);
}

// ---- XID ----------------------------------------------------------------

int kavo_xid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                   kavo_context *context) {
  (void)form;
  if (context) context->prefix_len = 0;
  // The engine's base32hex reads either case; XID is lower case only.
  if (length != kXidTextLength || has_upper(text, length) ||
      !decode_fixed(KAVO_ENC_BASE32HEX, text, length, kXidWidth, bytes))
    return KAVO_PARSE_INVALID;
  return KAVO_PARSE_TIMED;
}

void kavo_xid_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  kavo_reason_encoded(KAVO_ENC_BASE32HEX, text, length, kXidWidth, kXidSymbols.value_of, 0, reason);
}

uint64_t kavo_xid_format(const uint8_t *bytes, int form, const kavo_context *context, char *text) {
  (void)form;
  (void)context;
  uint64_t length = encode_fixed(KAVO_ENC_BASE32HEX, bytes, kXidWidth, text);
  to_lower(text, length);
  return length;
}

void kavo_xid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record) {
  (void)context;
  kavo_fields_clear(record);
  kavo_seconds_time(bytes, record);
  kavo_bits_hex(bytes, kXidMachineFirstBit, kXidMachineBits, record->node);
  record->process = static_cast<int32_t>(kavo_get_be(bytes + kXidProcessByte, kXidProcessBytes));
  record->sequence = static_cast<int32_t>(kavo_get_be(bytes + kCounterByte, kCounterBytes));
}

// ---- ObjectID -----------------------------------------------------------

int kavo_objectid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                        kavo_context *context) {
  (void)form;
  if (context) context->prefix_len = 0;
  // The engine's hex decoder skips "-", which would let a shorter identifier
  // through.
  if (length != kObjectidTextLength || contains(text, length, '-') ||
      !decode_fixed(KAVO_ENC_HEX, text, length, kXidWidth, bytes))
    return KAVO_PARSE_INVALID;
  return KAVO_PARSE_TIMED;
}

void kavo_objectid_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  kavo_reason_encoded(KAVO_ENC_HEX, text, length, kXidWidth, kObjectidSymbols.value_of, 0, reason);
}

uint64_t kavo_objectid_format(const uint8_t *bytes, int form, const kavo_context *context,
                              char *text) {
  (void)form;
  (void)context;
  uint64_t length = encode_fixed(KAVO_ENC_HEX, bytes, kXidWidth, text);
  to_lower(text, length);
  return length;
}

void kavo_objectid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record) {
  (void)context;
  kavo_fields_clear(record);
  kavo_seconds_time(bytes, record);
  kavo_bits_hex(bytes, kObjectidRandomFirstBit, kObjectidRandomBits, record->random);
  record->sequence = static_cast<int32_t>(kavo_get_be(bytes + kCounterByte, kCounterBytes));
}

// ---- Snowflake ----------------------------------------------------------

int kavo_snowflake_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                         kavo_context *context) {
  (void)form;
  if (context) context->prefix_len = 0;
  if (length < 1 || length > kSnowflakeDigitsMax) return KAVO_PARSE_INVALID;
  if (length > 1 && text[0] == '0') return KAVO_PARSE_INVALID;
  uint64_t value = 0;
  for (uint64_t i = 0; i < length; i++) {
    if (text[i] < '0' || text[i] > '9') return KAVO_PARSE_INVALID;
    uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    if (value > (UINT64_MAX - digit) / 10) return KAVO_PARSE_INVALID;
    value = value * 10 + digit;
  }
  kavo_put_be(bytes, kSnowflakeWidth, value);
  return KAVO_PARSE_TIMED;
}

void kavo_snowflake_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  if (kavo_reason_length(length, 1, kSnowflakeDigitsMax, reason) ||
      kavo_reason_alphabet(text, length, kDecimalSymbols.value_of, 0, reason))
    return;
  if (length > 1 && text[0] == '0') {
    kavo_reason_set("a number of more than one digit must not begin with 0", reason);
    return;
  }
  // Twenty digits, compared as text with the largest 64-bit number.
  if (length == kSnowflakeDigitsMax && memcmp(text, kSnowflakeMax, length) > 0)
    kavo_reason_set("the value is past the largest the format holds", reason);
}

// The time depends on a layout that the record does not know.
int kavo_snowflake_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms) {
  (void)bytes;
  (void)base_ms;
  (void)allowance_ms;
  return 1;
}

uint64_t kavo_snowflake_format(const uint8_t *bytes, int form, const kavo_context *context,
                               char *text) {
  (void)form;
  (void)context;
  char digits[kSnowflakeDigitsMax];
  uint64_t value = kavo_get_be(bytes, kSnowflakeWidth);
  uint64_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (uint64_t i = 0; i < count; i++) text[i] = digits[count - 1 - i];
  return count;
}

void kavo_snowflake_time(const uint8_t *bytes, kavo_fields *record) {
  (void)bytes;
  record->has_time = 0;
}

void kavo_snowflake_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record) {
  (void)bytes;
  (void)context;
  kavo_fields_clear(record);
}

// The format records (kavo_formats takes them from the list in kavo.h), one
// line per kind of field: names and texts, then operations.
// clang-format off
const kavo_format kavo_fmt_xid = {
    "xid", KAVO_CLASS_STRUCTURED, kavo_xid::kWidth, kavo_xid::kXidTextLength, kavo_xid::kXidTextLength, "0-9a-v (base32hex)", "lower", "s",
    "1970-01-01T00:00:00Z", "",
    kavo_xid_find_form, kavo_xid_parse,
    kavo_seconds_time_in_range, kavo_xid_format, kavo_xid_fields,
    kavo_seconds_time, kavo_xid_explain, nullptr, ""};

const kavo_format kavo_fmt_objectid = {
    "objectid", KAVO_CLASS_STRUCTURED, kavo_xid::kWidth, kavo_xid::kObjectidTextLength, kavo_xid::kObjectidTextLength, "0-9a-f", "lower; either case on input", "s",
    "1970-01-01T00:00:00Z", "",
    kavo_xid_find_form, kavo_objectid_parse,
    kavo_seconds_time_in_range, kavo_objectid_format, kavo_objectid_fields,
    kavo_seconds_time, kavo_objectid_explain, nullptr, ""};

const kavo_format kavo_fmt_snowflake = {
    "snowflake", KAVO_CLASS_STRUCTURED, kavo_snowflake::kWidth, kavo_snowflake::kTextMin, kavo_snowflake::kTextMax, "0-9", "decimal, no leading zeros",
    "the layout's", "the layout's", "",
    kavo_xid_find_form, kavo_snowflake_parse,
    kavo_snowflake_time_in_range, kavo_snowflake_format, kavo_snowflake_fields,
    kavo_snowflake_time, kavo_snowflake_explain, nullptr, ""};
// clang-format on

}  // extern "C"
