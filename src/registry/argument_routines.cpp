// The argument steps that many routines share. Each either returns a value
// or raises an R error (and does not return), so callers hold no object with
// a destructor when they call one.
#include <R.h>
#include <Rinternals.h>

#include "../kavo.h"

extern "C" {

int kavo_is_string(SEXP x) {
  return TYPEOF(x) == STRSXP && XLENGTH(x) == 1 && STRING_ELT(x, 0) != NA_STRING;
}

const kavo_format *kavo_format_arg(SEXP format) {
  if (!kavo_is_string(format))
    Rf_error("kavo: `format` must be a single string");
  const char *name = CHAR(STRING_ELT(format, 0));
  const kavo_format *record = kavo_format_find(name);
  if (record == NULL) Rf_error("kavo: unknown format '%s'", name);
  if (record->width == 0) Rf_error("kavo: format '%s' has no fixed width", record->name);
  return record;
}

int kavo_form_arg(const kavo_format *record, SEXP form) {
  if (form == R_NilValue) return KAVO_FORM_DEFAULT;
  if (!kavo_is_string(form))
    Rf_error("kavo: `form` must be NULL or a single string");
  const char *name = CHAR(STRING_ELT(form, 0));
  int index = record->find_form(name);
  if (index < KAVO_FORM_DEFAULT) Rf_error("kavo: format '%s' has no form '%s'", record->name, name);
  return index;
}

void kavo_require_character(SEXP x) {
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` must be a character vector");
}

}  // extern "C"
