// Identifier texts to bytes and back.
//
// kavo_c_bytes reads texts in the format's default form into a raw matrix
// with one column per identifier; kavo_c_from_bytes writes such bytes as
// canonical texts. kavo_c_to_raw and kavo_c_from_raw, made for the R
// functions, read texts in any form, mark the columns of missing and
// invalid texts (or give a list of raw vectors with NULL for them), and
// read lists of raw vectors back. Each pair runs one element loop.
#include <string.h>

#include "../kavo_host.h"
#include "registry_internal.h"

namespace {

constexpr R_xlen_t kMaxColumns = 2147483647;
// Text buffer of the from-bytes routines: a canonical text and some room.
constexpr size_t kFromBytesText = 264;

const char *type_phrase(SEXP element) {
  switch (TYPEOF(element)) {
    case LGLSXP: return "a logical vector";
    case INTSXP: return "an integer vector";
    case REALSXP: return "a double vector";
    case STRSXP: return "a character vector";
    case VECSXP: return "a list";
    default: return "not a raw vector";
  }
}

}  // namespace

extern "C" {

// Every element of a list must be NULL, a single NA or a raw vector of the
// format's width; the message names the first that is not, and says what
// it is.
void kavo_raw_list_arg(SEXP list, size_t width) {
  const R_xlen_t n = XLENGTH(list);
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_CONVERT);
    SEXP element = VECTOR_ELT(list, i);
    if (element == R_NilValue ||
        (TYPEOF(element) == LGLSXP && XLENGTH(element) == 1 && LOGICAL(element)[0] == NA_LOGICAL))
      continue;
    if (TYPEOF(element) == RAWSXP && static_cast<size_t>(XLENGTH(element)) == width) continue;
    if (TYPEOF(element) == RAWSXP)
      Rf_error(
          "kavo: element %.0f of `x` has %.0f byte%s, not %d (each element must be a raw "
          "vector of %d bytes or NULL)",
          static_cast<double>(i) + 1, static_cast<double>(XLENGTH(element)),
          XLENGTH(element) == 1 ? "" : "s", static_cast<int>(width), static_cast<int>(width));
    Rf_error("kavo: element %.0f of `x` is %s, not a raw vector of %d bytes or NULL",
             static_cast<double>(i) + 1, type_phrase(element), static_cast<int>(width));
  }
}

// A raw matrix of n zero columns of `width` bytes; with `marks`, also its
// logical attribute "na", all FALSE, whose data `marks` then points to.
SEXP kavo_raw_matrix(R_xlen_t n, uint32_t width, int **marks) {
  if (n > kMaxColumns) Rf_error("kavo: too many elements for a raw matrix");
  SEXP matrix = PROTECT(Rf_allocMatrix(RAWSXP, static_cast<int>(width), static_cast<int>(n)));
  if (n > 0) memset(RAW(matrix), 0, static_cast<size_t>(width) * static_cast<size_t>(n));
  if (marks != nullptr) {
    SEXP absent = Rf_allocVector(LGLSXP, n);
    Rf_setAttrib(matrix, Rf_install("na"), absent);
    *marks = LOGICAL(absent);
    for (R_xlen_t i = 0; i < n; i++) (*marks)[i] = FALSE;
  }
  UNPROTECT(1);
  return matrix;
}

}  // extern "C"

namespace {

// Texts to a raw matrix. A column holds what the parse left in it; with
// `marks`, the columns of missing and invalid texts are zeroed again (the
// bytes a refused parse wrote so far are no identifier and must not pass
// for one) and listed in the logical attribute "na", since a zero column is
// also a valid identifier (the nil UUID).
SEXP bytes_matrix(SEXP x, const kavo_format *record, int form, bool marks) {
  R_xlen_t n = kavo_element_count(x);
  size_t width = record->width;
  int *absent = nullptr;
  SEXP matrix = PROTECT(kavo_raw_matrix(n, record->width, marks ? &absent : nullptr));
  uint8_t *data = RAW(matrix);

  kavo_context context;
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    uint8_t *column = data + static_cast<size_t>(i) * width;
    bool read = kavo_parse_element(record, x, i, form, &work, column, &context);
    if (!marks) continue;
    absent[i] = !read;
    if (!read) memset(column, 0, width);
  }
  UNPROTECT(1);
  return matrix;
}

// One raw vector per text, NULL for a missing or invalid one: the shape in
// which database drivers write BLOB columns, NULL being SQL's NULL.
SEXP bytes_list(SEXP x, const kavo_format *record, int form) {
  const R_xlen_t n = kavo_element_count(x);
  SEXP list = PROTECT(Rf_allocVector(VECSXP, n));
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    if (!kavo_parse_element(record, x, i, form, &work, bytes, &context)) continue;
    SEXP column = Rf_allocVector(RAWSXP, static_cast<R_xlen_t>(record->width));
    memcpy(RAW(column), bytes, record->width);
    SET_VECTOR_ELT(list, i, column);
  }
  UNPROTECT(1);
  return list;
}

// Where the bytes of identifier i lie: consecutive in one raw vector, or
// one raw vector per element of a list (anything but a raw vector there
// stands for a missing identifier).
struct ByteSource {
  const uint8_t *data;  // null for a list
  SEXP list;
  size_t width;

  const uint8_t *at(R_xlen_t i) const {
    if (data != nullptr) return data + static_cast<size_t>(i) * width;
    SEXP element = VECTOR_ELT(list, i);
    return TYPEOF(element) == RAWSXP ? RAW(element) : nullptr;
  }
};

// The canonical texts of `n` identifiers; NA where `missing` is TRUE, where
// the source has no bytes, or where the format writes no text for the bytes
// (SCRU64 bytes of 36^12 or more: twelve base-36 digits cannot hold them).
SEXP texts_from(const kavo_format *record, const ByteSource &source, const int *missing,
                R_xlen_t n) {
  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  char text[kFromBytesText];
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(source.width));
    const uint8_t *bytes = source.at(i);
    if (missing[i] == TRUE || bytes == nullptr) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    uint64_t length = record->format(bytes, KAVO_FORM_DEFAULT, nullptr, text);
    SET_STRING_ELT(result, i, length == 0 ? NA_STRING : kavo_mkchar(text, length));
  }
  UNPROTECT(1);
  return result;
}

}  // namespace

// Invalid texts leave in their columns what the parse wrote before it
// refused them (zeros where it wrote nothing). The loop also checks for a
// user interrupt, so that a long vector can be stopped.
extern "C" SEXP kavo_c_bytes(SEXP x, SEXP format) {
  kavo_require_character(x);
  const kavo_format *record = kavo_format_arg(format);
  return bytes_matrix(x, record, KAVO_FORM_DEFAULT, false);
}

extern "C" SEXP kavo_c_to_raw(SEXP x, SEXP format, SEXP form, SEXP as_list) {
  const kavo_format *record = kavo_format_listed_arg(format, 1);
  kavo_ids_arg(x, record);
  int form_index = kavo_form_listed_arg(record, form, "form", 1);
  if (TYPEOF(as_list) != LGLSXP || XLENGTH(as_list) != 1 || LOGICAL(as_list)[0] == NA_LOGICAL)
    Rf_error("kavo: `as_list` must be TRUE or FALSE");
  if (LOGICAL(as_list)[0]) return bytes_list(x, record, form_index);
  return bytes_matrix(x, record, form_index, true);
}

// Bytes for which the format writes no text (SCRU64 bytes of 36^12 or
// more) give NA rather than an empty text, which is no identifier; and the
// loop checks for a user interrupt, so that a long vector can be stopped.
extern "C" SEXP kavo_c_from_bytes(SEXP bytes, SEXP format, SEXP na) {
  const kavo_format *record = kavo_format_arg(format);
  if (TYPEOF(bytes) != RAWSXP || TYPEOF(na) != LGLSXP)
    Rf_error("kavo: `bytes` must be raw and `na` logical");
  R_xlen_t n = XLENGTH(na);
  R_xlen_t width = static_cast<R_xlen_t>(record->width);
  if (XLENGTH(bytes) != width * n)
    Rf_error("kavo: expected %d bytes per element", static_cast<int>(width));
  return texts_from(record, ByteSource{RAW(bytes), R_NilValue, static_cast<size_t>(width)},
                    LOGICAL(na), n);
}

// `x` is a raw vector of whole identifiers (a matrix's dimensions are not
// consulted) or a list of raw vectors; `na` has one entry per identifier.
extern "C" SEXP kavo_c_from_raw(SEXP x, SEXP format, SEXP na) {
  const kavo_format *record = kavo_format_listed_arg(format, 1);
  if (TYPEOF(x) != RAWSXP && TYPEOF(x) != VECSXP)
    Rf_error("kavo: `x` must be a raw matrix, a raw vector or a list of raw vectors");
  if (TYPEOF(na) != LGLSXP) Rf_error("kavo: `na` must be a logical vector");
  const R_xlen_t n = XLENGTH(na);
  const size_t width = record->width;
  if (TYPEOF(x) == VECSXP) {
    if (XLENGTH(x) != n)
      Rf_error("kavo: `na` must have one entry per element of `x` (%.0f), not %.0f",
               static_cast<double>(XLENGTH(x)), static_cast<double>(n));
    kavo_raw_list_arg(x, width);
    return texts_from(record, ByteSource{nullptr, x, width}, LOGICAL(na), n);
  }
  const double given = static_cast<double>(XLENGTH(x));
  if (XLENGTH(x) % static_cast<R_xlen_t>(width) != 0)
    Rf_error("kavo: `x` has %.0f byte%s, not a whole number of identifiers of %d bytes", given,
             given == 1 ? "" : "s", static_cast<int>(width));
  if (XLENGTH(x) != static_cast<R_xlen_t>(width) * n)
    Rf_error("kavo: `x` holds %.0f identifiers of %d bytes, but `na` has %.0f entries",
             given / static_cast<double>(width), static_cast<int>(width), static_cast<double>(n));
  return texts_from(record, ByteSource{RAW(x), R_NilValue, width}, LOGICAL(na), n);
}
