// kavo_c_formats: the catalogue of the formats, one row per record; and
// kavo_c_forms: every named form each format reads and writes, the
// record's `forms` followed by its `more_forms`.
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
                   kavo_text_or_na(f->kind <= 2 ? kClassNames[f->kind] : NULL));
    INTEGER(VECTOR_ELT(columns, WIDTH))[i] = f->width ? (int)(f->width * 8) : NA_INTEGER;
    INTEGER(VECTOR_ELT(columns, TEXT_MIN))[i] = (int)f->text_min;
    INTEGER(VECTOR_ELT(columns, TEXT_MAX))[i] = f->text_max ? (int)f->text_max : NA_INTEGER;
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
