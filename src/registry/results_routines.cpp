// Building R results: strings from library text, and the named lists of
// typed columns that several routines return.
#include <string.h>

#include "../kavo_host.h"
#include "registry_internal.h"

// Longest string R can hold.
static const uint64_t kMaxRString = 2147483647u;

extern "C" {

void kavo_check_string_len(double length) {
  // %.0f: a 64-bit count on every platform, and sizes past it as well.
  if (length > static_cast<double>(kMaxRString))
    Rf_error("kavo: string of %.0f bytes is too long for R", length);
}

SEXP kavo_mkchar(const char *bytes, uint64_t length) {
  kavo_check_string_len(static_cast<double>(length));
  return Rf_mkCharLenCE(bytes, static_cast<int>(length), CE_UTF8);
}

SEXP kavo_text_or_na(const char *text) {
  return (text != nullptr && text[0] != '\0') ? kavo_mkchar(text, strlen(text)) : NA_STRING;
}

SEXP kavo_columns(int count, const char *const *names, const SEXPTYPE *types, R_xlen_t n) {
  SEXP columns = PROTECT(Rf_allocVector(VECSXP, count));
  SEXP column_names = PROTECT(Rf_allocVector(STRSXP, count));
  for (int c = 0; c < count; c++) {
    SET_VECTOR_ELT(columns, c, Rf_allocVector(types[c], n));
    SET_STRING_ELT(column_names, c, kavo_mkchar(names[c], strlen(names[c])));
  }
  Rf_setAttrib(columns, R_NamesSymbol, column_names);
  UNPROTECT(2);
  return columns;
}

void kavo_strings_like_start(kavo_strings_like *s, SEXP input) {
  s->input = input;
  s->out = ATTRIB(input) == R_NilValue ? R_NilValue : Rf_allocVector(STRSXP, XLENGTH(input));
  PROTECT_WITH_INDEX(s->out, &s->index);
}

void kavo_strings_like_set(kavo_strings_like *s, R_xlen_t i, SEXP element) {
  if (s->out == R_NilValue) {
    if (element == STRING_ELT(s->input, i)) return;
    PROTECT(element);  // a new string, which the allocation could collect
    s->out = Rf_allocVector(STRSXP, XLENGTH(s->input));
    REPROTECT(s->out, s->index);
    UNPROTECT(1);
    for (R_xlen_t k = 0; k < i; k++) SET_STRING_ELT(s->out, k, STRING_ELT(s->input, k));
  }
  SET_STRING_ELT(s->out, i, element);
}

SEXP kavo_strings_like_result(const kavo_strings_like *s) {
  return s->out == R_NilValue ? s->input : s->out;
}

}  // extern "C"
