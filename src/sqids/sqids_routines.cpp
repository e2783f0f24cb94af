// kavo_c_sqids_encode and kavo_c_sqids_parse: Sqids between R and the
// engine. Both rebuild the context from their last three arguments on each
// call; per-element storage comes from R_alloc and is given back after each
// element, so a long vector does not pile it up.
#include <R.h>
#include <Rinternals.h>
#include <math.h>
#include <string.h>

#include "../kavo.h"

namespace {

// Doubles hold every whole number up to 2^53 - 1 exactly.
const double kMaxNumber = 9007199254740991.0;

const char *const kBadConfiguration = "kavo: bad Sqids alphabet or `min_length`";

// Reads one list element's numbers; false when one is not a whole number
// (after truncation toward zero) between 0 and 2^53 - 1.
bool read_numbers(SEXP element, uint64_t *numbers) {
  const double *values = REAL(element);
  R_xlen_t count = XLENGTH(element);
  for (R_xlen_t k = 0; k < count; k++) {
    if (!R_FINITE(values[k])) return false;
    double whole = trunc(values[k]);
    if (whole < 0 || whole > kMaxNumber) return false;
    numbers[k] = (uint64_t)whole;
  }
  return true;
}

bool all_symbols(const kavo_sqids *context, const char *text, R_xlen_t length) {
  for (R_xlen_t k = 0; k < length; k++) {
    if (!context->member[(uint8_t)text[k]]) return false;
  }
  return true;
}

}  // namespace

extern "C" {

void kavo_sqids_from_args(kavo_sqids *context, SEXP alphabet, SEXP min_length, SEXP blocklist) {
  if (TYPEOF(alphabet) != STRSXP || XLENGTH(alphabet) < 1) Rf_error("%s", kBadConfiguration);
  SEXP symbols = STRING_ELT(alphabet, 0);
  if (symbols != NA_STRING) kavo_ascii_alphabet_arg(symbols, kBadConfiguration);
  int minimum = Rf_asInteger(min_length);

  const char **words = NULL;
  const char **storage;
  R_xlen_t count = 0;
  if (blocklist == R_NilValue) {
    storage = (const char **)R_alloc(KAVO_SQIDS_BLOCKLIST_COUNT, sizeof(const char *));
  } else {
    if (TYPEOF(blocklist) != STRSXP) Rf_error("kavo: `blocklist` must be NULL or a character vector");
    count = XLENGTH(blocklist);
    size_t room = count > 0 ? (size_t)count : 1;
    words = (const char **)R_alloc(room, sizeof(const char *));
    storage = (const char **)R_alloc(room, sizeof(const char *));
    for (R_xlen_t k = 0; k < count; k++) {
      SEXP word = STRING_ELT(blocklist, k);
      words[k] = word == NA_STRING ? NULL : CHAR(word);
    }
  }

  // NA and negative minimums become large unsigned values, which are refused.
  if (kavo_sqids_init(context, CHAR(symbols), (uint64_t)LENGTH(symbols), (uint32_t)minimum, words,
                      (uint64_t)count, storage) != 0)
    Rf_error("%s", kBadConfiguration);
}

SEXP kavo_c_sqids_encode(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist) {
  if (TYPEOF(x) != VECSXP) Rf_error("kavo: `x` must be a list");
  kavo_sqids context;
  kavo_sqids_from_args(&context, alphabet, min_length, blocklist);

  R_xlen_t n = XLENGTH(x);
  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + KAVO_WORK_GENERATE * (uint64_t)Rf_xlength(VECTOR_ELT(x, i)));
    SEXP element = VECTOR_ELT(x, i);
    if (element == R_NilValue) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    const void *mark = vmaxget();
    int32_t length = KAVO_SQIDS_OUT_OF_RANGE;
    if (TYPEOF(element) == REALSXP) {
      R_xlen_t count = XLENGTH(element);
      uint64_t *numbers = (uint64_t *)R_alloc(count > 0 ? (size_t)count : 1, sizeof(uint64_t));
      if (read_numbers(element, numbers)) {
        char *text = R_alloc(kavo_sqids_max_len(&context, (uint64_t)count), 1);
        length = kavo_sqids_encode(&context, numbers, (uint64_t)count, text);
        if (length >= 0) SET_STRING_ELT(result, i, kavo_mkchar(text, (uint64_t)length));
      }
    }
    vmaxset(mark);
    if (length < 0) {
      // The element that stopped the work and the engine's reason.
      SEXP stop = PROTECT(Rf_allocVector(INTSXP, 2));
      INTEGER(stop)[0] = (int)(i + 1);
      INTEGER(stop)[1] = length;
      UNPROTECT(2);
      return stop;
    }
  }
  UNPROTECT(1);
  return result;
}

SEXP kavo_c_sqids_parse(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist) {
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` must be character");
  kavo_sqids context;
  kavo_sqids_from_args(&context, alphabet, min_length, blocklist);

  R_xlen_t n = XLENGTH(x);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SEXP status = Rf_allocVector(INTSXP, n);
  SET_VECTOR_ELT(result, 0, status);
  SEXP lists = Rf_allocVector(VECSXP, n);
  SET_VECTOR_ELT(result, 1, lists);

  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + (uint64_t)LENGTH(STRING_ELT(x, i)));
    SEXP element = STRING_ELT(x, i);
    if (element == NA_STRING) {
      INTEGER(status)[i] = NA_INTEGER;
      continue;
    }
    const char *text = CHAR(element);
    R_xlen_t length = LENGTH(element);
    if (length == 0) {
      INTEGER(status)[i] = 3;
      SET_VECTOR_ELT(lists, i, Rf_allocVector(REALSXP, 0));
      continue;
    }
    if (!all_symbols(&context, text, length)) {
      INTEGER(status)[i] = 0;
      continue;
    }
    // Every symbol belongs; only the exact text the encoder makes for the
    // decoded numbers is valid, which rules out foreign padding, trailing
    // separators and texts the blocklist would have steered elsewhere.
    INTEGER(status)[i] = 1;
    const void *mark = vmaxget();
    uint64_t *numbers = (uint64_t *)R_alloc((size_t)length / 2 + 1, sizeof(uint64_t));
    int32_t count = kavo_sqids_decode(&context, text, (uint64_t)length, numbers);
    if (count > 0) {
      char *again = R_alloc(kavo_sqids_max_len(&context, (uint64_t)count), 1);
      int32_t again_length = kavo_sqids_encode(&context, numbers, (uint64_t)count, again);
      if (again_length == length && memcmp(again, text, (size_t)length) == 0) {
        SEXP values = Rf_allocVector(REALSXP, count);
        SET_VECTOR_ELT(lists, i, values);
        for (int32_t k = 0; k < count; k++) REAL(values)[k] = (double)numbers[k];
        INTEGER(status)[i] = 3;
      }
    }
    vmaxset(mark);
  }
  UNPROTECT(1);
  return result;
}

}  // extern "C"
