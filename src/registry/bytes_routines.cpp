// kavo_c_bytes and kavo_c_from_bytes: identifier texts to a raw matrix with
// one column per identifier (and a mark for each missing or invalid one) or
// to a list of raw vectors (NULL for those), and such bytes back to
// canonical text.
#include <R.h>
#include <Rinternals.h>
#include <string.h>

#include "../kavo.h"

namespace {

constexpr R_xlen_t kMaxColumns = 2147483647;
// Text buffer of the from-bytes routine: a canonical text and some room.
constexpr size_t kFromBytesText = 264;

// The canonical text of an identifier's bytes; NA where the format writes
// none (length 0), for bytes it cannot write.
SEXP text_of(const kavo_format *record, const uint8_t *bytes, char *text) {
  uint64_t length = record->format(bytes, KAVO_FORM_DEFAULT, NULL, text);
  return length == 0 ? NA_STRING : kavo_mkchar(text, length);
}

// One raw vector per text, NULL for a missing or invalid one: the shape in
// which database drivers write BLOB columns, NULL being SQL's NULL.
SEXP bytes_list(SEXP x, const kavo_format *record) {
  const R_xlen_t n = XLENGTH(x);
  SEXP list = PROTECT(Rf_allocVector(VECSXP, n));
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    if (!kavo_parse_element(record, x, i, KAVO_FORM_DEFAULT, &work, bytes, &context)) continue;
    SEXP column = Rf_allocVector(RAWSXP, (R_xlen_t)record->width);
    memcpy(RAW(column), bytes, record->width);
    SET_VECTOR_ELT(list, i, column);
  }
  UNPROTECT(1);
  return list;
}

// The text of each element of a list of raw vectors; NULL, a single NA or
// a mark in `na` gives NA, anything else than the format's width in bytes
// is an error that names the element.
SEXP texts_from_list(SEXP list, const kavo_format *record, const int *missing) {
  const R_xlen_t n = XLENGTH(list);
  const R_xlen_t width = (R_xlen_t)record->width;
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_CONVERT);
    SEXP element = VECTOR_ELT(list, i);
    const int absent = element == R_NilValue ||
                       (TYPEOF(element) == LGLSXP && XLENGTH(element) == 1 &&
                        LOGICAL(element)[0] == NA_LOGICAL);
    if (!absent && (TYPEOF(element) != RAWSXP || XLENGTH(element) != width))
      Rf_error("kavo: `x` must be a list of raw vectors of %d bytes or NULL, but element %.0f is not",
               (int)width, (double)i + 1);
  }
  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  char text[kFromBytesText];
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + (uint64_t)width);
    SEXP element = VECTOR_ELT(list, i);
    if (TYPEOF(element) != RAWSXP || missing[i] == TRUE) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    SET_STRING_ELT(result, i, text_of(record, RAW(element), text));
  }
  UNPROTECT(1);
  return result;
}

}  // namespace

// A missing or invalid text gives an all-zero column: the bytes that a
// refused parse may have written so far are no identifier and must not pass
// for one. The attribute "na" marks those columns, since a zero column is
// also a valid identifier (the nil UUID), so that the way back can give NA.
extern "C" SEXP kavo_c_bytes(SEXP x, SEXP format, SEXP as_list) {
  kavo_require_character(x);
  const kavo_format *record = kavo_format_arg(format);
  if (TYPEOF(as_list) != LGLSXP || XLENGTH(as_list) != 1 || LOGICAL(as_list)[0] == NA_LOGICAL)
    Rf_error("kavo: `as_list` must be TRUE or FALSE");
  if (LOGICAL(as_list)[0]) return bytes_list(x, record);
  R_xlen_t n = XLENGTH(x);
  if (n > kMaxColumns) Rf_error("kavo: too many elements for a raw matrix");

  size_t width = record->width;
  SEXP matrix = PROTECT(Rf_allocMatrix(RAWSXP, (int)width, (int)n));
  SEXP absent = PROTECT(Rf_allocVector(LGLSXP, n));
  uint8_t *data = RAW(matrix);
  int *marks = LOGICAL(absent);
  if (n > 0) memset(data, 0, width * (size_t)n);

  kavo_context context;
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    uint8_t *column = data + (size_t)i * width;
    marks[i] = !kavo_parse_element(record, x, i, KAVO_FORM_DEFAULT, &work, column, &context);
    if (marks[i]) memset(column, 0, width);
  }
  Rf_setAttrib(matrix, Rf_install("na"), absent);
  UNPROTECT(2);
  return matrix;
}

extern "C" SEXP kavo_c_from_bytes(SEXP bytes, SEXP format, SEXP na) {
  const kavo_format *record = kavo_format_arg(format);
  if ((TYPEOF(bytes) != RAWSXP && TYPEOF(bytes) != VECSXP) || TYPEOF(na) != LGLSXP)
    Rf_error("kavo: `bytes` must be raw and `na` logical");
  R_xlen_t n = XLENGTH(na);
  if (TYPEOF(bytes) == VECSXP) {
    if (XLENGTH(bytes) != n) Rf_error("kavo: `na` must have one entry per element of `bytes`");
    return texts_from_list(bytes, record, LOGICAL(na));
  }
  R_xlen_t width = (R_xlen_t)record->width;
  if (XLENGTH(bytes) != width * n) Rf_error("kavo: expected %d bytes per element", (int)width);

  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  const uint8_t *data = RAW(bytes);
  const int *missing = LOGICAL(na);
  char text[kFromBytesText];
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + (uint64_t)width);
    if (missing[i] == TRUE) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    SET_STRING_ELT(result, i, text_of(record, data + i * width, text));
  }
  UNPROTECT(1);
  return result;
}
