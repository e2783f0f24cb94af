// The table of format records, in catalogue order, made from the list in
// kavo.h. Routines reach a format's codec only through its record. Each
// fixed-width format's record lives beside its codec (src/codecs/), which
// then needs no shared declaration of its operations; the records of the
// formats without a fixed width are here.
#include <string.h>

#include "../kavo.h"
#include "../shared/format_operations.h"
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

#define KAVO_FORMAT_ADDRESS(name, ...) &kavo_fmt_##name,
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
