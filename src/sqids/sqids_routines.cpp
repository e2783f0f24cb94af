// kavo_c_sqids_encode and kavo_c_sqids_parse: Sqids between R and the
// engine; kavo_c_sqids_encode_with and kavo_c_sqids_parse_with walk the same
// way with the package's additions (one text per number of a double vector,
// NA for NA, fractions refused with a reason; one shape of result). Both rebuild the context from their alphabet, min_length and
// blocklist arguments on each call. Their working buffers are sized once per
// call for the longest element, so an element costs R an allocation only for
// a result of its own (a text, or a decoded list).
#include <math.h>
#include <string.h>

#include "../kavo_host.h"

namespace {

// Doubles hold every whole number up to 2^53 - 1 exactly.
const double kMaxNumber = 9007199254740991.0;
// A number with a fractional part, refused by kavo_c_sqids_encode_with
// (kavo_c_sqids_encode truncates it toward zero).
const int32_t kNotWhole = -4;

const char *const kBadConfiguration = "kavo: bad Sqids alphabet or `min_length`";

// What the parse walk gives for each text: kavo_c_sqids_parse gives the
// status codes and the lists of numbers; kavo_c_sqids_parse_with either of
// them, or the one number of each text.
enum Shape { kBoth, kStatus, kList, kNumber };

// What sets kavo_c_sqids_encode_with apart: a double vector gives one text
// per number, NA gives NA, fractions are refused, and a failure carries
// the engine's reason.
struct EncodeRules {
  bool extended;
};

// A number truncated toward zero: 0, or why it cannot be encoded.
int32_t read_number(double value, uint64_t *number, EncodeRules rules) {
  if (!R_FINITE(value)) return KAVO_SQIDS_OUT_OF_RANGE;
  double whole = trunc(value);
  if (whole < 0 || whole > kMaxNumber) return KAVO_SQIDS_OUT_OF_RANGE;
  if (rules.extended && whole != value) return kNotWhole;
  *number = static_cast<uint64_t>(whole);
  return 0;
}

// A missing number gives NA; NaN is a number out of range.
bool is_missing(double value) { return R_IsNA(value); }

// The numbers of a plain double or integer vector: 0, or why one cannot be
// encoded.
int32_t read_numbers(SEXP element, uint64_t *numbers, EncodeRules rules) {
  R_xlen_t count = XLENGTH(element);
  if (TYPEOF(element) == INTSXP) {
    const int *values = INTEGER(element);
    for (R_xlen_t k = 0; k < count; k++) {
      if (values[k] == NA_INTEGER || values[k] < 0) return KAVO_SQIDS_OUT_OF_RANGE;
      numbers[k] = static_cast<uint64_t>(values[k]);
    }
    return 0;
  }
  const double *values = REAL(element);
  for (R_xlen_t k = 0; k < count; k++) {
    int32_t refused = read_number(values[k], &numbers[k], rules);
    if (refused != 0) return refused;
  }
  return 0;
}

bool is_numbers(SEXP element) {
  return (TYPEOF(element) == REALSXP || TYPEOF(element) == INTSXP) && !OBJECT(element);
}

// NULL, or (kavo_c_sqids_encode_with) a single NA of any atomic type.
bool is_na_element(SEXP element, EncodeRules rules) {
  if (element == R_NilValue) return true;
  if (!rules.extended || XLENGTH(element) != 1 || OBJECT(element)) return false;
  switch (TYPEOF(element)) {
    case REALSXP: return is_missing(REAL(element)[0]);
    case INTSXP: return INTEGER(element)[0] == NA_INTEGER;
    case LGLSXP: return LOGICAL(element)[0] == NA_LOGICAL;
    case STRSXP: return STRING_ELT(element, 0) == NA_STRING;
    default: return false;
  }
}

bool all_symbols(const kavo_sqids *context, const char *text, R_xlen_t length) {
  for (R_xlen_t k = 0; k < length; k++) {
    if (!context->member[static_cast<uint8_t>(text[k])]) return false;
  }
  return true;
}

// The element that stopped the work (from 1); kavo_c_sqids_encode_with
// also gives the reason.
SEXP stop_result(R_xlen_t i, int32_t reason, EncodeRules rules) {
  SEXP stop = Rf_allocVector(INTSXP, rules.extended ? 2 : 1);
  INTEGER(stop)[0] = static_cast<int>(i + 1);
  if (rules.extended) INTEGER(stop)[1] = reason;
  return stop;
}

// What a reader finds in an element of the input: NA, numbers to encode, or
// (negative) why it cannot be encoded.
const int32_t kReadMissing = 1;
const int32_t kReadNumbers = 0;

// The walk that both inputs share: one text per element, NA for a missing
// one, stopping at the first element that cannot be encoded. `read(i,
// numbers, &count)` fills `numbers` (room for `most`) with the `count`
// numbers of element i; the reader is inlined, so a double vector pays no
// call per element.
template <typename Reader>
SEXP encode_each(const kavo_sqids *context, R_xlen_t n, uint64_t most, EncodeRules rules,
                 Reader read) {
  uint64_t *numbers =
      reinterpret_cast<uint64_t *>(R_alloc(static_cast<size_t>(most), sizeof(uint64_t)));
  char *text = R_alloc(kavo_sqids_max_len(context, most), 1);
  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  // A long call checks for a user interrupt as it spends its work budget,
  // so that R can stop it; the result is the same either way.
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    uint64_t count = 0;
    int32_t element = read(i, numbers, &count);
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + KAVO_WORK_GENERATE * count);
    if (element == kReadMissing) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    int32_t length =
        element == kReadNumbers ? kavo_sqids_encode(context, numbers, count, text) : element;
    if (length < 0) {
      UNPROTECT(1);
      return stop_result(i, length, rules);
    }
    SET_STRING_ELT(result, i, kavo_mkchar(text, static_cast<uint64_t>(length)));
  }
  UNPROTECT(1);
  return result;
}

// One number per element of a double vector.
SEXP encode_numbers(const kavo_sqids *context, SEXP x, EncodeRules rules) {
  const double *values = REAL(x);
  auto read = [values, rules](R_xlen_t i, uint64_t *numbers, uint64_t *count) {
    *count = 1;
    if (is_missing(values[i])) return kReadMissing;
    return read_number(values[i], numbers, rules);
  };
  return encode_each(context, XLENGTH(x), 1, rules, read);
}

// A list element is a plain double or integer vector, or NULL (and, for
// kavo_c_sqids_encode_with, a single NA) for NA.
SEXP encode_lists(const kavo_sqids *context, SEXP x, EncodeRules rules) {
  R_xlen_t n = XLENGTH(x);
  R_xlen_t most = 1;
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP element = VECTOR_ELT(x, i);
    if (is_numbers(element) && XLENGTH(element) > most) most = XLENGTH(element);
  }
  auto read = [x, rules](R_xlen_t i, uint64_t *numbers, uint64_t *count) {
    SEXP element = VECTOR_ELT(x, i);
    *count = static_cast<uint64_t>(Rf_xlength(element));
    if (is_na_element(element, rules)) return kReadMissing;
    return is_numbers(element) ? read_numbers(element, numbers, rules) : KAVO_SQIDS_OUT_OF_RANGE;
  };
  return encode_each(context, n, static_cast<uint64_t>(most), rules, read);
}

SEXP encode_impl(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist, EncodeRules rules) {
  if (TYPEOF(x) != VECSXP && (!rules.extended || TYPEOF(x) != REALSXP))
    Rf_error(rules.extended ? "kavo: `x` must be a double vector or a list"
                            : "kavo: `x` must be a list");
  kavo_sqids context;
  kavo_sqids_from_args(&context, alphabet, min_length, blocklist);
  return TYPEOF(x) == REALSXP ? encode_numbers(&context, x, rules)
                              : encode_lists(&context, x, rules);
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

// Status 3 for a canonical text, 1 when every symbol belongs but the text is
// not what the encoder makes, 0 for a foreign symbol, NA for NA; with the
// numbers of canonical texts as a list (NULL for the others) or, for texts
// of one number, as a double vector (NA for the others).
SEXP parse_impl(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist, SEXP shape_name,
                bool extended) {
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` must be character");
  kavo_sqids context;
  kavo_sqids_from_args(&context, alphabet, min_length, blocklist);
  Shape shape = extended ? shape_arg(shape_name) : kBoth;

  R_xlen_t n = XLENGTH(x);
  R_xlen_t longest = 0;
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP element = STRING_ELT(x, i);
    if (element != NA_STRING && LENGTH(element) > longest) longest = LENGTH(element);
  }
  // A text of L symbols holds at most L / 2 + 1 numbers.
  const uint64_t most = static_cast<uint64_t>(longest) / 2 + 1;
  uint64_t *numbers =
      reinterpret_cast<uint64_t *>(R_alloc(static_cast<size_t>(most), sizeof(uint64_t)));
  char *again = R_alloc(kavo_sqids_max_len(&context, most), 1);

  SEXP statuses = R_NilValue, lists = R_NilValue, singles = R_NilValue, result;
  if (shape == kBoth) {
    result = PROTECT(Rf_allocVector(VECSXP, 2));
    statuses = Rf_allocVector(INTSXP, n);
    SET_VECTOR_ELT(result, 0, statuses);
    lists = Rf_allocVector(VECSXP, n);
    SET_VECTOR_ELT(result, 1, lists);
  } else {
    SEXPTYPE type = shape == kStatus ? INTSXP : shape == kList ? VECSXP : REALSXP;
    result = PROTECT(Rf_allocVector(type, n));
    if (shape == kStatus) statuses = result;
    if (shape == kList) lists = result;
    if (shape == kNumber) singles = result;
  }
  // A long call checks for a user interrupt as it spends its work budget,
  // so that R can stop it; the result is the same either way.
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP element = STRING_ELT(x, i);
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(LENGTH(element)));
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
        count = kavo_sqids_decode(&context, text, static_cast<uint64_t>(length), numbers);
        if (count > 0) {
          int32_t again_length =
              kavo_sqids_encode(&context, numbers, static_cast<uint64_t>(count), again);
          if (again_length == length && memcmp(again, text, static_cast<size_t>(length)) == 0)
            status = 3;
        }
      }
    }
    if (statuses != R_NilValue) INTEGER(statuses)[i] = status;
    if (singles != R_NilValue)
      REAL(singles)[i] = status == 3 && count == 1 ? static_cast<double>(numbers[0]) : NA_REAL;
    if (lists != R_NilValue && status == 3) {
      SEXP values = Rf_allocVector(REALSXP, count > 0 ? count : 0);
      SET_VECTOR_ELT(lists, i, values);
      for (int32_t k = 0; k < count; k++) REAL(values)[k] = static_cast<double>(numbers[k]);
    }
  }
  UNPROTECT(1);
  return result;
}

}  // namespace

extern "C" {

void kavo_sqids_from_args(kavo_sqids *context, SEXP alphabet, SEXP min_length, SEXP blocklist) {
  if (TYPEOF(alphabet) != STRSXP || XLENGTH(alphabet) < 1) Rf_error("%s", kBadConfiguration);
  SEXP symbols = STRING_ELT(alphabet, 0);
  int minimum = Rf_asInteger(min_length);

  const char **words = nullptr;
  const char **storage;
  R_xlen_t count = 0;
  if (blocklist == R_NilValue) {
    storage =
        reinterpret_cast<const char **>(R_alloc(KAVO_SQIDS_BLOCKLIST_COUNT, sizeof(const char *)));
  } else {
    if (TYPEOF(blocklist) != STRSXP)
      Rf_error("kavo: `blocklist` must be NULL or a character vector");
    count = XLENGTH(blocklist);
    size_t room = count > 0 ? static_cast<size_t>(count) : 1;
    words = reinterpret_cast<const char **>(R_alloc(room, sizeof(const char *)));
    storage = reinterpret_cast<const char **>(R_alloc(room, sizeof(const char *)));
    for (R_xlen_t k = 0; k < count; k++) {
      SEXP word = STRING_ELT(blocklist, k);
      words[k] = word == NA_STRING ? nullptr : CHAR(word);
    }
  }

  // NA and negative minimums become large unsigned values, which are refused.
  if (kavo_sqids_init(context, CHAR(symbols), static_cast<uint64_t>(LENGTH(symbols)),
                      static_cast<uint32_t>(minimum), words, static_cast<uint64_t>(count),
                      storage) != 0)
    Rf_error("%s", kBadConfiguration);
}

SEXP kavo_c_sqids_encode(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist) {
  return encode_impl(x, alphabet, min_length, blocklist, EncodeRules{false});
}

SEXP kavo_c_sqids_encode_with(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist) {
  return encode_impl(x, alphabet, min_length, blocklist, EncodeRules{true});
}

SEXP kavo_c_sqids_parse(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist) {
  return parse_impl(x, alphabet, min_length, blocklist, R_NilValue, false);
}

SEXP kavo_c_sqids_parse_with(SEXP x, SEXP alphabet, SEXP min_length, SEXP blocklist, SEXP shape) {
  return parse_impl(x, alphabet, min_length, blocklist, shape, true);
}

}  // extern "C"
