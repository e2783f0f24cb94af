// ULID and TypeID: 16 bytes written as 26 symbols of Crockford's base32.
//
// The ULID bytes are laid out as src/shared/ulid_layout.h shows.
// The 128 bits get two zero bits in front (130 = 26 x 5), so the first
// symbol is 0 to 7; a text starting with 8 or above would need 130 bits.
// ULID is written in upper case and read in either; there is no mapping of
// look-alike letters (I, L, O, U are simply not symbols).
//
// A TypeID is a UUID (its time and fields are the UUID's) written as the
// same 26 symbols in lower case, optionally after a type prefix and "_":
//
//   user_01h455vb4pex5vsknk084sn02q
//   ^^^^ prefix: 1 to 63 of a-z and "_", first and last a letter
//
// TypeID refuses upper case anywhere.
#include <stdio.h>
#include <string.h>

#include "../kavo.h"
#include "../shared/format_operations.h"
#include "../shared/reasons.h"
#include "../shared/symbols.h"
#include "../shared/ulid_layout.h"
#include "../shared/uuid_layout.h"
#include "codec_common.h"

using namespace kavo_codec;

namespace {

constexpr uint64_t kUlidTextLength = kavo_ulid::kTextLength;
constexpr uint64_t kTypeidPrefixMax = 63;

bool is_lower_letter(char c) { return c >= 'a' && c <= 'z'; }

// A prefix of 1 to 63 characters of a-z and "_" that begins and ends with a
// letter.
bool typeid_prefix_ok(const char *prefix, uint64_t length) {
  if (length < 1 || length > kTypeidPrefixMax) return false;
  if (!is_lower_letter(prefix[0]) || !is_lower_letter(prefix[length - 1])) return false;
  for (uint64_t i = 1; i + 1 < length; i++)
    if (!is_lower_letter(prefix[i]) && prefix[i] != '_') return false;
  return true;
}

constexpr kavo_symbol_table kTypeidSuffix = kavo_symbol_table_of(kavo_symbols::kCrockfordLower);

// The last "_" ends the prefix (the suffix never holds one); -1 for none.
int64_t prefix_end(const char *text, uint64_t length) {
  for (uint64_t i = length; i > 0; i--)
    if (text[i - 1] == '_') return static_cast<int64_t>(i - 1);
  return -1;
}

bool explain_prefix(const char *prefix, uint64_t length, char *reason) {
  if (length < 1 || length > kTypeidPrefixMax)
    return kavo_reason_set("the prefix breaks the rule of 1 to 63 characters", reason);
  for (uint64_t i = 0; i < length; i++) {
    if (is_lower_letter(prefix[i]) || prefix[i] == '_') continue;
    snprintf(reason, KAVO_REASON_BUFFER,
             "the prefix breaks the rule of a-z and _ only, at position %llu",
             static_cast<unsigned long long>(i + 1));
    return true;
  }
  if (!is_lower_letter(prefix[0]) || !is_lower_letter(prefix[length - 1]))
    return kavo_reason_set("the prefix breaks the rule of a letter first and last", reason);
  return false;
}

bool ulid_decode(const char *text, uint64_t length, uint8_t *bytes) {
  return length == kUlidTextLength &&
         decode_fixed(KAVO_ENC_BASE32, text, length, kavo_fmt_ulid.width, bytes);
}

}  // namespace

extern "C" {

// Neither format has named forms.
int kavo_ulid_find_form(const char *form_name) {
  (void)form_name;
  return KAVO_FORM_UNKNOWN;
}

int kavo_ulid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                    kavo_context *context) {
  (void)form;
  if (context) context->prefix_len = 0;
  return ulid_decode(text, length, bytes) ? KAVO_PARSE_TIMED : KAVO_PARSE_INVALID;
}

int kavo_ulid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms) {
  return time_not_after(static_cast<double>(kavo_get_be(bytes, kavo_ulid::kTimeBytes)), base_ms,
                        allowance_ms);
}

uint64_t kavo_ulid_format(const uint8_t *bytes, int form, const kavo_context *context, char *text) {
  (void)form;
  (void)context;
  return encode_fixed(KAVO_ENC_BASE32, bytes, kavo_fmt_ulid.width, text);
}

void kavo_ulid_time(const uint8_t *bytes, kavo_fields *record) {
  fields_time_ms(kavo_get_be(bytes, kavo_ulid::kTimeBytes), "ms", record);
}

void kavo_ulid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record) {
  (void)context;
  kavo_fields_clear(record);
  kavo_ulid_time(bytes, record);
  kavo_bits_hex(bytes, kavo_ulid::kRandomFirstBit, kavo_ulid::kRandomBits, record->random);
}

int kavo_typeid_parse(const char *text, uint64_t length, int form, uint8_t *bytes,
                      kavo_context *context) {
  (void)form;
  if (context) context->prefix_len = 0;
  // The suffix never holds "_", so the last one ends the prefix (which may
  // itself hold more).
  int64_t end = prefix_end(text, length);
  bool has_prefix = end >= 0;
  uint64_t prefix_length = has_prefix ? static_cast<uint64_t>(end) : 0;
  if (has_prefix && !typeid_prefix_ok(text, prefix_length)) return KAVO_PARSE_INVALID;
  const char *suffix = has_prefix ? text + prefix_length + 1 : text;
  uint64_t suffix_length = has_prefix ? length - prefix_length - 1 : length;
  if (has_upper(suffix, suffix_length) || !ulid_decode(suffix, suffix_length, bytes))
    return KAVO_PARSE_INVALID;
  if (context) {
    memcpy(context->prefix, text, prefix_length);
    context->prefix[prefix_length] = '\0';
    context->prefix_len = prefix_length;
  }
  // The suffix is a UUID, whose version the time check reads.
  return KAVO_PARSE_TIMED;
}

void kavo_ulid_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  kavo_reason_encoded(KAVO_ENC_BASE32, text, length, kavo_fmt_ulid.width, nullptr, 0, reason);
}

void kavo_typeid_explain(const char *text, uint64_t length, int form, char *reason) {
  (void)form;
  int64_t end = prefix_end(text, length);
  if (end >= 0 && explain_prefix(text, static_cast<uint64_t>(end), reason)) return;
  uint64_t start = end >= 0 ? static_cast<uint64_t>(end) + 1 : 0;
  kavo_reason_encoded(KAVO_ENC_BASE32, text + start, length - start, kavo_fmt_ulid.width,
                      kTypeidSuffix.value_of, start, reason);
}

int kavo_typeid_time_in_range(const uint8_t *bytes, double base_ms, double allowance_ms) {
  return kavo_fmt_uuid.time_in_range(bytes, base_ms, allowance_ms);
}

uint64_t kavo_typeid_format(const uint8_t *bytes, int form, const kavo_context *context,
                            char *text) {
  (void)form;
  uint64_t at = 0;
  if (context && context->prefix_len > 0) {
    memcpy(text, context->prefix, context->prefix_len);
    at = context->prefix_len;
    text[at++] = '_';
  }
  uint64_t length = encode_fixed(KAVO_ENC_BASE32, bytes, kavo_fmt_ulid.width, text + at);
  to_lower(text + at, length);
  return at + length;
}

void kavo_typeid_fields(const uint8_t *bytes, const kavo_context *context, kavo_fields *record) {
  kavo_fmt_uuid.fields(bytes, nullptr, record);
  record->has_prefix = 1;
  uint64_t length = context ? context->prefix_len : 0;
  if (length > 0) memcpy(record->prefix, context->prefix, length);
  record->prefix[length] = '\0';
}

// The format records (kavo_formats takes them from the list in kavo.h), one
// line per kind of field: names and texts, then operations.
// clang-format off
const kavo_format kavo_fmt_ulid = {
    "ulid", KAVO_CLASS_STRUCTURED, kavo_ulid::kWidth, kavo_ulid::kTextLength, kavo_ulid::kTextLength, "0-9A-HJKMNP-TV-Z (Crockford)",
    "upper; either case on input", "ms", "1970-01-01T00:00:00Z", "",
    kavo_ulid_find_form, kavo_ulid_parse,
    kavo_ulid_time_in_range, kavo_ulid_format, kavo_ulid_fields,
    kavo_ulid_time, kavo_ulid_explain, nullptr, ""};

const kavo_format kavo_fmt_typeid = {
    "typeid", KAVO_CLASS_STRUCTURED, kavo_uuid::kWidth, 26, 90,
    "prefix a-z_, suffix 0-9a-hjkmnp-tv-z (Crockford)", "lower", "as the UUID", "as the UUID",
    "",
    kavo_ulid_find_form, kavo_typeid_parse,
    kavo_typeid_time_in_range, kavo_typeid_format, kavo_typeid_fields,
    kavo_uuid_time, kavo_typeid_explain, kavo_uuid_untimed, ""};
// clang-format on

}  // extern "C"
