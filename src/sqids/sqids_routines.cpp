// kavo_c_sqids_encode and kavo_c_sqids_parse: Sqids between R and the
// engine. Both rebuild the context from their alphabet, min_length and
// blocklist arguments on each call. Their working buffers are sized once per
// call for the longest element, so an element costs R an allocation only for
// a result of its own (a text, or a decoded list).
#include <R.h>
#include <Rinternals.h>
#include <math.h>
#include <string.h>

#include "../kavo.h"

namespace {

// Doubles hold every whole number up to 2^53 - 1 exactly.
const double kMaxNumber = 9007199254740991.0;

const char *const kBadConfiguration = "kavo: bad Sqids alphabet or `min_length`";

// What kavo_c_sqids_parse returns for each text.
enum Shape { kStatus, kList, kNumber };

// A number truncated toward zero; false unless it lies between 0 and
// 2^53 - 1.
bool read_number(double value, uint64_t *number) {
  if (!R_FINITE(value)) return false;
  double whole = trunc(value);
  if (whole < 0 || whole > kMaxNumber) return false;
  *number = (uint64_t)whole;
  return true;
}

// A missing number gives NA; NaN is a number out of range.
bool is_missing(double value) { return R_IsNA(value); }

// The numbers of a plain double or integer vector; false when one cannot
// be encoded.
bool read_numbers(SEXP element, uint64_t *numbers) {
  R_xlen_t count = XLENGTH(element);
  if (TYPEOF(element) == INTSXP) {
    const int *values = INTEGER(element);
    for (R_xlen_t k = 0; k < count; k++) {
      if (values[k] == NA_INTEGER || values[k] < 0) return false;
      numbers[k] = (uint64_t)values[k];
    }
    return true;
  }
  const double *values = REAL(element);
  for (R_xlen_t k = 0; k < count; k++) {
    if (!read_number(values[k], &numbers[k])) return false;
  }
  return true;
}

bool is_numbers(SEXP element) {
  return (TYPEOF(element) == REALSXP || TYPEOF(element) == INTSXP) && !OBJECT(element);
}

// NULL, or a single NA of any atomic type.
bool is_na_element(SEXP element) {
  if (element == R_NilValue) return true;
  if (XLENGTH(element) != 1 || OBJECT(element)) return false;
  switch (TYPEOF(element)) {
    case REALSXP:
      return is_missing(REAL(element)[0]);
    case INTSXP:
      return INTEGER(element)[0] == NA_INTEGER;
    case LGLSXP:
      return LOGICAL(element)[0] == NA_LOGICAL;
    case STRSXP:
      return STRING_ELT(element, 0) == NA_STRING;
    default:
      return false;
  }
}

bool all_symbols(const kavo_sqids *context, const char *text, R_xlen_t length) {
  for (R_xlen_t k = 0; k < length; k++) {
    if (!context->member[(uint8_t)text[k]]) return false;
  }
  return true;
}

// The element that stopped the work (from 1) and the engine's reason.
SEXP stop_result(R_xlen_t i, int32_t reason) {
  SEXP stop = Rf_allocVector(INTSXP, 2);
  INTEGER(stop)[0] = (int)(i + 1);
  INTEGER(stop)[1] = reason;
  return stop;
}

// What a reader finds in an element of the input: NA, numbers to encode, or
// something that cannot be encoded.
enum Read { kReadMissing, kReadNumbers, kReadRefused };

// The walk that both inputs share: one text per element, NA for a missing
// one, stopping at the first element that cannot be encoded. `read(i,
// numbers, &count)` fills `numbers` (room for `most`) with the `count`
// numbers of element i; the reader is inlined, so a double vector pays no
// call per element.
template <typename Reader>
SEXP encode_each(const kavo_sqids *context, R_xlen_t n, uint64_t most, Reader read) {
  uint64_t *numbers = (uint64_t *)R_alloc((size_t)most, sizeof(uint64_t));
  char *text = R_alloc(kavo_sqids_max_len(context, most), 1);
  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    uint64_t count = 0;
    Read element = read(i, numbers, &count);
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + KAVO_WORK_GENERATE * count);
    if (element == kReadMissing) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    int32_t length = element == kReadNumbers ? kavo_sqids_encode(context, numbers, count, text)
                                             : KAVO_SQIDS_OUT_OF_RANGE;
    if (length < 0) {
      UNPROTECT(1);
      return stop_result(i, length);
    }
    SET_STRING_ELT(result, i, kavo_mkchar(text, (uint64_t)length));
  }
  UNPROTECT(1);
  return result;
}

// One number per element of a double vector.
SEXP encode_numbers(const kavo_sqids *context, SEXP x) {
  const double *values = REAL(x);
  auto read = [values](R_xlen_t i, uint64_t *numbers, uint64_t *count) {
    *count = 1;
    if (is_missing(values[i])) return kReadMissing;
    return read_number(values[i], numbers) ? kReadNumbers : kReadRefused;
  };
  return encode_each(context, XLENGTH(x), 1, read);
}

// A list element is a plain double or integer vector, or NULL or a single
// NA for NA.
SEXP encode_lists(const kavo_sqids *context, SEXP x) {
  R_xlen_t n = XLENGTH(x);
  R_xlen_t most = 1;
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP element = VECTOR_ELT(x, i);
    if (is_numbers(element) && XLENGTH(element) > most) most = XLENGTH(element);
  }
  auto read = [x](R_xlen_t i, uint64_t *numbers, uint64_t *count) {
    SEXP element = VECTOR_ELT(x, i);
    *count = (uint64_t)Rf_xlength(element);
    if (is_na_element(element)) return kReadMissing;
    return is_numbers(element) && read_numbers(element, numbers) ? kReadNumbers : kReadRefused;
  };
  return encode_each(context, n, (uint64_t)most, read);
}

Shape shape_arg(SEXP shape) {
  if (kavo_is_string(shape)) {
    const char *name = CHAR(STRING_ELT(shape, 0));
    if (strcmp(name, "status") == 0) return kStatus;
    if (strcmp(name, "list") == 0) return kList;
    if (strcmp(name, "number") == 0) return kNumber;
  }
  Rf_error("kavo: `shape` must be \"status\", \"list\" or \"number\"");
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
  if (TYPEOF(x) != VECSXP && TYPEOF(x) != REALSXP)
    Rf_error("kavo: `x` must be a double vector or a list");
  kavo_sqids context;
  kavo_sqids_from_args(&context, alphabet, min_length, blocklist);
  return TYPEOF(x) == REALSXP ? encode_numbers(&context, x) : encode_lists(&context, x);
}

// Status 3 for a canonical text, 1 when every symbol belongs but the text is
// not what the encoder makes, 0 for a foreign symbol, NA for NA; with the
// numbers of canonical texts as a list (NULL for the others) or, for texts
// of one number, as a double vector (NA for the others).
SEXP kavo_c_sqids_parse(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist, SEXP shape_name) {
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` must be character");
  kavo_sqids context;
  kavo_sqids_from_args(&context, alphabet, min_length, blocklist);
  Shape shape = shape_arg(shape_name);

  R_xlen_t n = XLENGTH(x);
  R_xlen_t longest = 0;
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP element = STRING_ELT(x, i);
    if (element != NA_STRING && LENGTH(element) > longest) longest = LENGTH(element);
  }
  // A text of L symbols holds at most L / 2 + 1 numbers.
  const uint64_t most = (uint64_t)longest / 2 + 1;
  uint64_t *numbers = (uint64_t *)R_alloc((size_t)most, sizeof(uint64_t));
  char *again = R_alloc(kavo_sqids_max_len(&context, most), 1);

  SEXPTYPE type = shape == kStatus ? INTSXP : shape == kList ? VECSXP : REALSXP;
  SEXP result = PROTECT(Rf_allocVector(type, n));
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP element = STRING_ELT(x, i);
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + (uint64_t)LENGTH(element));
    int status = NA_INTEGER;
    int32_t count = 0;
    if (element != NA_STRING) {
      const char *text = CHAR(element);
      R_xlen_t length = LENGTH(element);
      if (length == 0) {
        status = 3;
      } else if (!all_symbols(&context, text, length)) {
        status = 0;
      } else {
        // Every symbol belongs; only the exact text the encoder makes for
        // the decoded numbers is valid, which rules out foreign padding,
        // trailing separators and texts the blocklist would have steered
        // elsewhere.
        status = 1;
        count = kavo_sqids_decode(&context, text, (uint64_t)length, numbers);
        if (count > 0) {
          int32_t again_length = kavo_sqids_encode(&context, numbers, (uint64_t)count, again);
          if (again_length == length && memcmp(again, text, (size_t)length) == 0) status = 3;
        }
      }
    }
    switch (shape) {
      case kStatus:
        INTEGER(result)[i] = status;
        break;
      case kNumber:
        REAL(result)[i] = status == 3 && count == 1 ? (double)numbers[0] : NA_REAL;
        break;
      case kList:
        if (status == 3) {
          SEXP values = Rf_allocVector(REALSXP, count);
          SET_VECTOR_ELT(result, i, values);
          for (int32_t k = 0; k < count; k++) REAL(values)[k] = (double)numbers[k];
        }
        break;
    }
  }
  UNPROTECT(1);
  return result;
}

}  // extern "C"
