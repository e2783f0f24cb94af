// The format records: one constant descriptor per identifier format, in
// catalogue order. Routines reach a format's codec only through its record.
#include <string.h>

#include "../kavo.h"
#include "../shared/format_operations.h"
#include "../shared/ksuid_layout.h"
#include "../shared/scru128_layout.h"
#include "../shared/scru64_layout.h"
#include "../shared/ulid_layout.h"
#include "../shared/upid_layout.h"
#include "../shared/uuid_layout.h"
#include "../shared/xid_layout.h"
#include "registry_internal.h"

// The records keep one line per kind of field (names and texts, operations),
// wider than the formatter would lay them out.
// clang-format off
#define INERT_OPS                                                                   \
  kavo_inert_find_form, kavo_inert_parse, kavo_inert_time_in_range, kavo_inert_format, \
      kavo_inert_fields, kavo_inert_time

// The formats without a fixed width have no byte form: their records point
// at the inert operations, which refuse every text, and the routines check
// them as texts (text_formats.cpp). Only their explanations are their own.
extern "C" {

const kavo_format kavo_fmt_uuid = {
    "uuid", KAVO_CLASS_STRUCTURED, kavo_uuid::kWidth, 36, 36, "0-9a-f", "lower; either case on input",
    "100ns (versions 1, 6), ms (version 7)",
    "1582-10-15T00:00:00Z (versions 1, 6), 1970-01-01T00:00:00Z (version 7)",
    "hex,compact,urn,braced,uppercase,base32,base32rfc,base32hex,base36,base58,base62,base62sort,"
    "base64url,base64sort,alphabet,proquint,words",
    kavo_uuid_find_form, kavo_uuid_parse, kavo_uuid_time_in_range, kavo_uuid_format,
    kavo_uuid_fields,
    kavo_uuid_time, kavo_uuid_explain, kavo_uuid_untimed, "base32pad,base64"};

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

const kavo_format kavo_fmt_upid = {
    "upid", KAVO_CLASS_STRUCTURED, kavo_upid::kWidth, kavo_upid::kTextLength, kavo_upid::kTextLength, "234567a-z", "lower", "256ms",
    "1970-01-01T00:00:00Z", "",
    kavo_upid_find_form, kavo_upid_parse,
    kavo_upid_time_in_range, kavo_upid_format, kavo_upid_fields,
    kavo_upid_time, kavo_upid_explain, kavo_upid_untimed, ""};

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
    "snowflake", KAVO_CLASS_STRUCTURED, 8, 1, 20, "0-9", "decimal, no leading zeros",
    "the layout's", "the layout's", "",
    kavo_xid_find_form, kavo_snowflake_parse,
    kavo_snowflake_time_in_range, kavo_snowflake_format, kavo_snowflake_fields,
    kavo_snowflake_time, kavo_snowflake_explain, nullptr, ""};

const kavo_format kavo_fmt_nanoid = {
    "nanoid", KAVO_CLASS_SYNTACTIC, 0, 1, 0, "A-Za-z0-9_- (or the caller's)", "case-sensitive",
    nullptr, nullptr, "", INERT_OPS, kavo_nanoid_explain, nullptr, ""};

const kavo_format kavo_fmt_cuid2 = {
    "cuid2", KAVO_CLASS_SYNTACTIC, 0, KAVO_CUID2_MIN, KAVO_CUID2_MAX, "0-9a-z", "lower", nullptr, nullptr,
    "", INERT_OPS,
    kavo_cuid2_explain, nullptr, ""};

const kavo_format kavo_fmt_sqids = {
    "sqids", KAVO_CLASS_ENCODING, 0, 0, 0, "a-zA-Z0-9 (or the caller's)", "case-sensitive",
    nullptr, nullptr, "", INERT_OPS, kavo_sqids_explain, nullptr, ""};

const kavo_format kavo_fmt_cid = {
    "cid", KAVO_CLASS_STRUCTURED, 0, 2, 0, "a multibase", "the multibase's", nullptr, nullptr, "",
    INERT_OPS, kavo_cid_explain, nullptr, ""};
// clang-format on

#define KAVO_FORMAT_ADDRESS(name, chars, min, max) &kavo_fmt_##name,
const kavo_format *const kavo_formats[KAVO_FORMAT_COUNT] = {KAVO_FORMAT_LIST(KAVO_FORMAT_ADDRESS)};
#undef KAVO_FORMAT_ADDRESS

const int32_t kavo_n_formats = KAVO_FORMAT_COUNT;

const kavo_format *kavo_format_find(const char *name) {
  for (int32_t i = 0; i < kavo_n_formats; i++)
    if (strcmp(kavo_formats[i]->name, name) == 0) return kavo_formats[i];
  return nullptr;
}

// The forms of `more_forms` take the indices after those of `forms`.
int kavo_form_find(const kavo_format *record, const char *form_name, int any_allowed) {
  if (any_allowed && strcmp(form_name, "any") == 0) return KAVO_FORM_ANY;
  int index = record->find_form(form_name);
  if (index >= 0) return index;
  int next = 0;
  if (record->forms[0] != '\0') {
    next = 1;
    for (const char *c = record->forms; *c != '\0'; c++) next += *c == ',';
  }
  const size_t length = strlen(form_name);
  for (const char *p = record->more_forms; *p != '\0'; next++) {
    const char *comma = strchr(p, ',');
    const size_t name_length = comma == nullptr ? strlen(p) : static_cast<size_t>(comma - p);
    if (name_length == length && memcmp(p, form_name, length) == 0) return next;
    p += name_length + (comma != nullptr);
  }
  return KAVO_FORM_UNKNOWN;
}

}  // extern "C"
