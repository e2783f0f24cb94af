// kavo_c_parse, kavo_c_format and kavo_c_explain: checking identifier texts,
// rewriting them in another form, and saying why a text is no identifier.
// Fixed-width formats go through their records; the others are checked as
// texts (kavo_text_status).
#include <R.h>
#include <Rinternals.h>
#include <string.h>

#include "../kavo.h"

namespace {

// Status codes of kavo_c_parse beside the parse operation's own 0 and 1.
constexpr int kStatusLate = 2;    // valid, but the time check refused it
constexpr int kStatusInTime = 3;  // valid, and the time check passed

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Whether any byte is 0x80 or more, eight bytes at a time.
bool has_high_byte(const char *text, size_t length) {
  uint64_t seen = 0;
  size_t i = 0;
  for (; i + sizeof seen <= length; i += sizeof seen) {
    uint64_t word;
    memcpy(&word, text + i, sizeof word);
    seen |= word;
  }
  for (; i < length; i++) seen |= (uint8_t)text[i];
  return (seen & kHighBits) != 0;
}

// Strings lie apart in memory: asking for one a few elements ahead lets
// its cache lines arrive while the current one is checked.
constexpr R_xlen_t kPrefetchAhead = 8;
constexpr size_t kCacheLine = 64;

inline void prefetch_element(SEXP x, R_xlen_t i, R_xlen_t n) {
#if defined(__GNUC__)
  if (i < n) {
    const char *element = (const char *)STRING_ELT(x, i);
    __builtin_prefetch(element);
    __builtin_prefetch(element + kCacheLine);
  }
#else
  (void)x, (void)i, (void)n;
#endif
}

// The canonical text as an R string. Most valid input is canonical already:
// its own string is then reused, which spares R's string cache a lookup.
SEXP canonical_string(SEXP element, const char *text, uint64_t length) {
  if ((uint64_t)LENGTH(element) == length && memcmp(CHAR(element), text, length) == 0)
    return element;
  return kavo_mkchar(text, length);
}

// kavo_c_parse for the formats without a fixed width.
void parse_texts(SEXP x, const kavo_format *record, SEXP texts, int *code) {
  R_xlen_t n = XLENGTH(x);
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + (uint64_t)LENGTH(STRING_ELT(x, i)));
    SEXP element = STRING_ELT(x, i);
    if (element == NA_STRING) {
      code[i] = NA_INTEGER;
      if (texts != R_NilValue) SET_STRING_ELT(texts, i, NA_STRING);
      continue;
    }
    const char *input = CHAR(element);
    size_t length = (size_t)LENGTH(element);
    int c = has_high_byte(input, length) ? KAVO_PARSE_INVALID
                                         : kavo_text_status(record, input, length);
    code[i] = c;
    if (texts == R_NilValue) continue;
    uint64_t room = kavo_text_canonical_room(record, length);
    if (c == KAVO_PARSE_INVALID || room == 0) {
      SET_STRING_ELT(texts, i, c == KAVO_PARSE_INVALID ? NA_STRING : element);
      continue;
    }
    const void *mark = vmaxget();
    char *out = R_alloc(room, 1);
    int64_t written = kavo_text_canonical(record, input, length, out);
    SET_STRING_ELT(texts, i, written < 0 ? element : canonical_string(element, out, (uint64_t)written));
    vmaxset(mark);
  }
}

}  // namespace

extern "C" SEXP kavo_c_parse(SEXP x, SEXP format, SEXP form, SEXP base_ms, SEXP allowance_ms,
                             SEXP normalise) {
  bool normalising = Rf_asLogical(normalise) != FALSE;
  kavo_require_character(x);
  const kavo_format *record = kavo_catalogued_format_arg(format);
  int form_index = kavo_form_arg(record, form, "form", 1);
  double base = Rf_asReal(base_ms), allowance = Rf_asReal(allowance_ms);
  R_xlen_t n = XLENGTH(x);

  SEXP texts = PROTECT(normalising ? Rf_allocVector(STRSXP, n) : R_NilValue);
  SEXP status = PROTECT(Rf_allocVector(INTSXP, n));
  int *code = INTEGER(status);
  if (record->width == 0) {
    parse_texts(x, record, texts, code);
    n = 0;
  }

  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  char text[KAVO_TEXT_BUFFER];
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + (uint64_t)LENGTH(STRING_ELT(x, i)));
    prefetch_element(x, i + kPrefetchAhead, n);
    SEXP element = STRING_ELT(x, i);
    if (element == NA_STRING) {
      code[i] = NA_INTEGER;
      if (normalising) SET_STRING_ELT(texts, i, NA_STRING);
      continue;
    }
    const char *input = CHAR(element);
    size_t length = (size_t)LENGTH(element);
    int c = has_high_byte(input, length)
                ? KAVO_PARSE_INVALID
                : record->parse(input, length, form_index, bytes, &context);
    if (c == KAVO_PARSE_TIMED)
      c = record->time_in_range(bytes, base, allowance) ? kStatusInTime : kStatusLate;
    code[i] = c;
    if (normalising)
      SET_STRING_ELT(texts, i,
                     c == KAVO_PARSE_INVALID
                         ? NA_STRING
                         : canonical_string(element, text,
                                            record->format(bytes, KAVO_FORM_DEFAULT, &context, text)));
  }

  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, texts);
  SET_VECTOR_ELT(result, 1, status);
  UNPROTECT(3);
  return result;
}

// `from` names the form input is read in ("any" included), `form` the form
// written.
extern "C" SEXP kavo_c_format(SEXP x, SEXP format, SEXP form, SEXP from) {
  kavo_require_character(x);
  const kavo_format *record = kavo_format_arg(format);
  int form_index = kavo_form_arg(record, form, "form", 0);
  int from_index = kavo_form_arg(record, from, "from", 1);
  R_xlen_t n = XLENGTH(x);

  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  char text[KAVO_TEXT_BUFFER];
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + (uint64_t)LENGTH(STRING_ELT(x, i)));
    SEXP element = STRING_ELT(x, i);
    if (element == NA_STRING ||
        record->parse(CHAR(element), (uint64_t)LENGTH(element), from_index, bytes, &context) ==
            KAVO_PARSE_INVALID) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    SET_STRING_ELT(result, i, kavo_mkchar(text, record->format(bytes, form_index, &context, text)));
  }
  UNPROTECT(1);
  return result;
}

// A reason per element: why it is no identifier of `format` in `form`, NA
// for NA and for a valid identifier.
extern "C" SEXP kavo_c_explain(SEXP x, SEXP format, SEXP form) {
  kavo_require_character(x);
  const kavo_format *record = kavo_catalogued_format_arg(format);
  int form_index = kavo_form_arg(record, form, "form", 1);
  R_xlen_t n = XLENGTH(x);

  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  char reason[KAVO_REASON_BUFFER];
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + (uint64_t)LENGTH(STRING_ELT(x, i)));
    SEXP element = STRING_ELT(x, i);
    if (element == NA_STRING) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    kavo_explain(record, CHAR(element), (uint64_t)LENGTH(element), form_index, reason);
    SET_STRING_ELT(result, i, kavo_text_or_na(reason));
  }
  UNPROTECT(1);
  return result;
}
