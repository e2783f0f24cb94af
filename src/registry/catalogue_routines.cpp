// kavo_c_formats: the catalogue of the formats, one row per record; and
// kavo_c_forms: every named form each format reads and writes, the
// record's `forms` followed by its `more_forms`.
#include <stdio.h>
#include <string.h>

#include "../kavo_host.h"
#include "registry_internal.h"

namespace {

enum Column {
  FORMAT,
  CLASS,
  WIDTH,
  TEXT_MIN,
  TEXT_MAX,
  ALPHABET,
  CASE,
  TIME_UNIT,
  EPOCH,
  FORMS,
  N_COLUMNS
};

const char *const kColumnNames[N_COLUMNS] = {"format",   "class",    "width", "text_min",
                                             "text_max", "alphabet", "case",  "time_unit",
                                             "epoch",    "forms"};
const SEXPTYPE kColumnTypes[N_COLUMNS] = {STRSXP, STRSXP, INTSXP, INTSXP, INTSXP,
                                          STRSXP, STRSXP, STRSXP, STRSXP, STRSXP};
const char *const kClassNames[] = {"structured", "encoding", "syntactic"};

}  // namespace

extern "C" SEXP kavo_c_formats(void) {
  R_xlen_t n = kavo_n_formats;
  SEXP columns = PROTECT(kavo_columns(N_COLUMNS, kColumnNames, kColumnTypes, n));

  for (R_xlen_t i = 0; i < n; i++) {
    const kavo_format *f = kavo_formats[i];
    SET_STRING_ELT(VECTOR_ELT(columns, FORMAT), i, kavo_text_or_na(f->name));
    SET_STRING_ELT(VECTOR_ELT(columns, CLASS), i,
                   kavo_text_or_na(f->kind <= 2 ? kClassNames[f->kind] : nullptr));
    INTEGER(VECTOR_ELT(columns, WIDTH))[i] = f->width ? static_cast<int>(f->width * 8) : NA_INTEGER;
    INTEGER(VECTOR_ELT(columns, TEXT_MIN))[i] = static_cast<int>(f->text_min);
    INTEGER(VECTOR_ELT(columns, TEXT_MAX))
    [i] = f->text_max ? static_cast<int>(f->text_max) : NA_INTEGER;
    SET_STRING_ELT(VECTOR_ELT(columns, ALPHABET), i, kavo_text_or_na(f->alphabet));
    SET_STRING_ELT(VECTOR_ELT(columns, CASE), i, kavo_text_or_na(f->letter_case));
    SET_STRING_ELT(VECTOR_ELT(columns, TIME_UNIT), i, kavo_text_or_na(f->time_unit));
    SET_STRING_ELT(VECTOR_ELT(columns, EPOCH), i, kavo_text_or_na(f->epoch));
    SET_STRING_ELT(VECTOR_ELT(columns, FORMS), i, kavo_text_or_na(f->forms));
  }
  UNPROTECT(1);
  return columns;
}

// Comma-separated, as in the catalogue; NA for a format with none.
extern "C" SEXP kavo_c_forms(void) {
  R_xlen_t n = kavo_n_formats;
  SEXP forms = PROTECT(Rf_allocVector(STRSXP, n));
  for (R_xlen_t i = 0; i < n; i++) {
    const kavo_format *f = kavo_formats[i];
    const char *own = f->forms, *more = f->more_forms;
    char *joined = R_alloc(strlen(own) + strlen(more) + 2, 1);
    strcpy(joined, own);
    if (own[0] != '\0' && more[0] != '\0') strcat(joined, ",");
    strcat(joined, more);
    SET_STRING_ELT(forms, i, kavo_text_or_na(joined));
  }
  UNPROTECT(1);
  return forms;
}

// The rules that the R functions check before a call, each stated here
// once so that R builds its messages from the same numbers the routines
// check: SCRU64's node bits, the lengths of a CUID2, the parts of a
// Snowflake layout, the largest number Sqids reads, the sizes of a Sqids
// alphabet and the range of its minimum length, the formats whose
// identifiers are also 64-bit numbers (an 8-byte width), the width of each
// format in bytes (NA without a fixed width), the words of the status
// codes 0 to 3, and the UUID versions the generators write with what each
// is made of ("ticks", "name", "random", "ms"), named by version.
extern "C" SEXP kavo_c_rules(void) {
  enum {
    NODE_BITS,
    CUID2_LENGTH,
    LAYOUT,
    SQIDS_MAX,
    SQIDS_ALPHABET,
    SQIDS_MIN_LENGTH,
    NUMBER_FORMATS,
    BYTES,
    STATUS,
    UUID_VERSIONS,
    N_RULES
  };
  const char *const names[N_RULES] = {
      "scru64_node_bits", "cuid2_length",   "layout", "sqids_max",     "sqids_alphabet",
      "sqids_min_length", "number_formats", "bytes",  "status_labels", "uuid_versions"};
  const char *const sources[] = {"ticks", "name", "random", "ms"};
  const int versions[] = {
#define KAVO_UUID_VERSION(version, source) version,
      KAVO_UUID_VERSION_LIST(KAVO_UUID_VERSION)
#undef KAVO_UUID_VERSION
  };
  const int n_versions = static_cast<int>(sizeof versions / sizeof versions[0]);
  const R_xlen_t n = kavo_n_formats;
  constexpr int kNumberWidth = 8;
  SEXP rules = PROTECT(Rf_allocVector(VECSXP, N_RULES));
  SEXP rule_names = Rf_allocVector(STRSXP, N_RULES);
  Rf_setAttrib(rules, R_NamesSymbol, rule_names);
  for (int r = 0; r < N_RULES; r++) SET_STRING_ELT(rule_names, r, Rf_mkChar(names[r]));

  SEXP node_bits = Rf_allocVector(INTSXP, 2);
  SET_VECTOR_ELT(rules, NODE_BITS, node_bits);
  INTEGER(node_bits)[0] = KAVO_SCRU64_NODE_BITS_MIN;
  INTEGER(node_bits)[1] = KAVO_SCRU64_NODE_BITS_MAX;

  SEXP cuid2 = Rf_allocVector(INTSXP, 2);
  SET_VECTOR_ELT(rules, CUID2_LENGTH, cuid2);
  INTEGER(cuid2)[0] = static_cast<int>(kavo_fmt_cuid2.text_min);
  INTEGER(cuid2)[1] = static_cast<int>(kavo_fmt_cuid2.text_max);

  // Most parts, most bits of one part, and the two totals.
  SEXP layout = Rf_allocVector(INTSXP, 4);
  SET_VECTOR_ELT(rules, LAYOUT, layout);
  INTEGER(layout)[0] = KAVO_LAYOUT_MAX_PARTS;
  INTEGER(layout)[1] = KAVO_LAYOUT_MAX_WIDTH;
  INTEGER(layout)[2] = KAVO_LAYOUT_SHORT;
  INTEGER(layout)[3] = KAVO_LAYOUT_FULL;

  SET_VECTOR_ELT(rules, SQIDS_MAX, Rf_ScalarReal(static_cast<double>(KAVO_SQIDS_MAX_NUMBER)));

  SEXP alphabet = Rf_allocVector(INTSXP, 2);
  SET_VECTOR_ELT(rules, SQIDS_ALPHABET, alphabet);
  INTEGER(alphabet)[0] = static_cast<int>(KAVO_SQIDS_MIN_ALPHABET);
  INTEGER(alphabet)[1] = static_cast<int>(KAVO_SQIDS_MAX_ALPHABET);

  SEXP min_length = Rf_allocVector(INTSXP, 2);
  SET_VECTOR_ELT(rules, SQIDS_MIN_LENGTH, min_length);
  INTEGER(min_length)[0] = 0;
  INTEGER(min_length)[1] = static_cast<int>(KAVO_SQIDS_MAX_MIN_LENGTH);

  R_xlen_t numbers = 0;
  for (R_xlen_t i = 0; i < n; i++) numbers += kavo_formats[i]->width == kNumberWidth;
  SEXP number_formats = Rf_allocVector(STRSXP, numbers);
  SET_VECTOR_ELT(rules, NUMBER_FORMATS, number_formats);
  for (R_xlen_t i = 0, k = 0; i < n; i++)
    if (kavo_formats[i]->width == kNumberWidth)
      SET_STRING_ELT(number_formats, k++, Rf_mkChar(kavo_formats[i]->name));

  SEXP bytes = Rf_allocVector(INTSXP, n);
  SET_VECTOR_ELT(rules, BYTES, bytes);
  SEXP format_names = Rf_allocVector(STRSXP, n);
  Rf_setAttrib(bytes, R_NamesSymbol, format_names);
  for (R_xlen_t i = 0; i < n; i++) {
    SET_STRING_ELT(format_names, i, Rf_mkChar(kavo_formats[i]->name));
    INTEGER(bytes)
    [i] = kavo_formats[i]->width ? static_cast<int>(kavo_formats[i]->width) : NA_INTEGER;
  }

  SEXP labels = Rf_allocVector(STRSXP, KAVO_STATUS_COUNT);
  SET_VECTOR_ELT(rules, STATUS, labels);
  for (int k = 0; k < KAVO_STATUS_COUNT; k++)
    SET_STRING_ELT(labels, k, Rf_mkChar(kavo_status_labels[k]));

  SEXP uuid = Rf_allocVector(STRSXP, n_versions);
  SET_VECTOR_ELT(rules, UUID_VERSIONS, uuid);
  SEXP version_names = Rf_allocVector(STRSXP, n_versions);
  Rf_setAttrib(uuid, R_NamesSymbol, version_names);
  char version_text[4];
  for (int k = 0; k < n_versions; k++) {
    snprintf(version_text, sizeof version_text, "%d", versions[k]);
    SET_STRING_ELT(version_names, k, Rf_mkChar(version_text));
    SET_STRING_ELT(uuid, k, Rf_mkChar(sources[kavo_uuid_made_of(versions[k])]));
  }
  UNPROTECT(1);
  return rules;
}
