// Checking identifier texts, saying why a text is no identifier, and
// rewriting them in another form. kavo_c_parse and kavo_c_format take the
// fixed-width formats and the record's forms; kavo_c_status, kavo_c_check
// and kavo_c_convert, made for the R functions, also take the formats
// without a fixed width (checked as texts, kavo_text_status), form "any"
// and the records' further forms, and tell untimed identifiers from late
// ones. Each pair runs one element loop.
#include <math.h>
#include <string.h>

#include "../kavo_host.h"
#include "../shared/reasons.h"
#include "registry_internal.h"

namespace {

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
  for (; i < length; i++) seen |= static_cast<uint8_t>(text[i]);
  return (seen & kHighBits) != 0;
}

// The columns of kavo_c_check.
enum CheckColumn { CHECK_VALID, CHECK_STATUS, CHECK_REASON, CHECK_CANONICAL, N_CHECK_COLUMNS };
const char *const kCheckNames[N_CHECK_COLUMNS] = {"valid", "status", "reason", "canonical"};
// The canonical column is the input itself while every text is canonical.
const SEXPTYPE kCheckTypes[N_CHECK_COLUMNS] = {LGLSXP, INTSXP, STRSXP, NILSXP};

constexpr double kMsPerSecond = 1000;
constexpr double kNsPerMs = 1e6;

// Strings lie apart in memory: asking for one a few elements ahead lets
// its cache lines arrive while the current one is checked.
constexpr R_xlen_t kPrefetchAhead = 8;
constexpr size_t kCacheLine = 64;

inline void prefetch_element(SEXP x, R_xlen_t i, R_xlen_t n) {
#if defined(__GNUC__)
  if (i < n) {
    const char *element = reinterpret_cast<const char *>(STRING_ELT(x, i));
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
  if (static_cast<uint64_t>(LENGTH(element)) == length && memcmp(CHAR(element), text, length) == 0)
    return element;
  return kavo_mkchar(text, length);
}

// Where a check writes its results: the status codes always; canonical
// texts and reasons where asked for (not null).
struct Results {
  int *code;
  kavo_strings_like *texts;
  SEXP reasons;

  void missing(R_xlen_t i) const {
    code[i] = NA_INTEGER;
    if (texts != nullptr) kavo_strings_like_set(texts, i, NA_STRING);
    if (reasons != R_NilValue) SET_STRING_ELT(reasons, i, NA_STRING);
  }
};

// Why an identifier failed the time check: how far its time lies past the
// limit, read from the bytes that parse left.
SEXP late_reason(const kavo_format *record, const uint8_t *bytes, double limit_ms) {
  kavo_fields f;
  f.has_time = 0;
  record->time(bytes, &f);
  double time_ms =
      f.has_time ? static_cast<double>(f.time_s) * kMsPerSecond + f.time_ns / kNsPerMs : NAN;
  char reason[KAVO_REASON_BUFFER];
  kavo_reason_late(time_ms - limit_ms, reason);
  return kavo_text_or_na(reason);
}

SEXP invalid_reason(const kavo_format *record, SEXP element, int form) {
  char reason[KAVO_REASON_BUFFER];
  kavo_explain(record, CHAR(element), static_cast<uint64_t>(LENGTH(element)), form, reason);
  return kavo_text_or_na(reason);
}

// The formats without a fixed width, checked as texts.
void check_texts(SEXP x, const kavo_format *record, int form, const Results &out) {
  R_xlen_t n = XLENGTH(x);
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(LENGTH(STRING_ELT(x, i))));
    SEXP element = STRING_ELT(x, i);
    if (element == NA_STRING) {
      out.missing(i);
      continue;
    }
    const char *input = CHAR(element);
    size_t length = static_cast<size_t>(LENGTH(element));
    int c =
        has_high_byte(input, length) ? KAVO_PARSE_INVALID : kavo_text_status(record, input, length);
    out.code[i] = c;
    if (out.reasons != R_NilValue)
      SET_STRING_ELT(out.reasons, i,
                     c == KAVO_PARSE_INVALID ? invalid_reason(record, element, form) : NA_STRING);
    if (out.texts == nullptr) continue;
    uint64_t room = kavo_text_canonical_room(record, length);
    if (c == KAVO_PARSE_INVALID || room == 0) {
      kavo_strings_like_set(out.texts, i, c == KAVO_PARSE_INVALID ? NA_STRING : element);
      continue;
    }
    const void *mark = vmaxget();
    char *text = R_alloc(room, 1);
    int64_t written = kavo_text_canonical(record, input, length, text);
    kavo_strings_like_set(
        out.texts, i,
        written < 0 ? element : canonical_string(element, text, static_cast<uint64_t>(written)));
    vmaxset(mark);
  }
}

// The element loop of kavo_c_parse, kavo_c_status and kavo_c_check. With
// `untimed`, an identifier that the time check refuses for want of a time
// the format defines is reported as untimed (1) rather than late (2).
void check_elements(SEXP x, const kavo_format *record, int form, double base, double allowance,
                    bool untimed, const Results &out) {
  if (record->width == 0) {
    check_texts(x, record, form, out);
    return;
  }
  R_xlen_t n = XLENGTH(x);
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  char text[KAVO_TEXT_BUFFER];
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(LENGTH(STRING_ELT(x, i))));
    prefetch_element(x, i + kPrefetchAhead, n);
    SEXP element = STRING_ELT(x, i);
    if (element == NA_STRING) {
      out.missing(i);
      continue;
    }
    const char *input = CHAR(element);
    size_t length = static_cast<size_t>(LENGTH(element));
    context.canonical = 0;
    int c = has_high_byte(input, length) ? KAVO_PARSE_INVALID
                                         : record->parse(input, length, form, bytes, &context);
    if (c == KAVO_PARSE_TIMED) c = kavo_timed_status(record, bytes, base, allowance, untimed);
    out.code[i] = c;
    if (out.reasons != R_NilValue)
      SET_STRING_ELT(out.reasons, i,
                     c == KAVO_PARSE_INVALID ? invalid_reason(record, element, form)
                     : c == KAVO_STATUS_LATE ? late_reason(record, bytes, base + allowance)
                                             : NA_STRING);
    if (out.texts == nullptr) continue;
    SEXP canonical =
        c == KAVO_PARSE_INVALID ? NA_STRING
        : context.canonical
            ? element
            : canonical_string(element, text,
                               record->format(bytes, KAVO_FORM_DEFAULT, &context, text));
    kavo_strings_like_set(out.texts, i, canonical);
  }
}

// The list of kavo_c_parse and kavo_c_status: canonical texts (or NULL)
// and status codes.
SEXP parse_result(SEXP x, const kavo_format *record, int form, double base, double allowance,
                  bool normalising, bool untimed) {
  R_xlen_t n = XLENGTH(x);
  kavo_strings_like texts;
  if (normalising) kavo_strings_like_start(&texts, x);
  SEXP status = PROTECT(Rf_allocVector(INTSXP, n));
  check_elements(x, record, form, base, allowance, untimed,
                 Results{INTEGER(status), normalising ? &texts : nullptr, R_NilValue});

  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, normalising ? kavo_strings_like_result(&texts) : R_NilValue);
  SET_VECTOR_ELT(result, 1, status);
  UNPROTECT(normalising ? 3 : 2);
  return result;
}

uint64_t write_form(const kavo_format *record, const uint8_t *bytes, const kavo_context *context,
                    int to, char *out) {
  return record->format(bytes, to, context, out);
}

}  // namespace

// The routine's loop also checks for a user interrupt as it goes, so that a
// long vector can be stopped.
extern "C" SEXP kavo_c_parse(SEXP x, SEXP format, SEXP form, SEXP base_ms, SEXP allowance_ms,
                             SEXP normalise) {
  bool normalising = Rf_asLogical(normalise) != FALSE;
  kavo_require_character(x);
  const kavo_format *record = kavo_format_arg(format);
  int form_index = kavo_form_arg(record, form);
  double base = Rf_asReal(base_ms), allowance = Rf_asReal(allowance_ms);
  return parse_result(x, record, form_index, base, allowance, normalising, false);
}

extern "C" SEXP kavo_c_status(SEXP x, SEXP format, SEXP form, SEXP base_ms, SEXP allowance_ms,
                              SEXP normalise) {
  bool normalising = Rf_asLogical(normalise) != FALSE;
  kavo_require_character(x);
  const kavo_format *record = kavo_format_listed_arg(format, 0);
  int form_index = kavo_form_listed_arg(record, form, "form", 1);
  double base = Rf_asReal(base_ms), allowance = Rf_asReal(allowance_ms);
  return parse_result(x, record, form_index, base, allowance, normalising, true);
}

// The four columns of id_check(): valid, status (a factor whose levels are
// the codes 0 to 3), reason and canonical.
extern "C" SEXP kavo_c_check(SEXP x, SEXP format, SEXP form, SEXP base_ms, SEXP allowance_ms) {
  kavo_require_character(x);
  const kavo_format *record = kavo_format_listed_arg(format, 0);
  int form_index = kavo_form_listed_arg(record, form, "form", 1);
  double base = Rf_asReal(base_ms), allowance = Rf_asReal(allowance_ms);
  R_xlen_t n = XLENGTH(x);

  SEXP columns = PROTECT(kavo_columns(N_CHECK_COLUMNS, kCheckNames, kCheckTypes, n));
  SEXP status = VECTOR_ELT(columns, CHECK_STATUS);
  int *code = INTEGER(status);
  kavo_strings_like texts;
  kavo_strings_like_start(&texts, x);
  check_elements(x, record, form_index, base, allowance, true,
                 Results{code, &texts, VECTOR_ELT(columns, CHECK_REASON)});
  SET_VECTOR_ELT(columns, CHECK_CANONICAL, kavo_strings_like_result(&texts));

  // Factor codes count from 1; NA stays NA.
  int *valid = LOGICAL(VECTOR_ELT(columns, CHECK_VALID));
  for (R_xlen_t i = 0; i < n; i++) {
    valid[i] = code[i] == NA_INTEGER ? NA_LOGICAL : code[i] >= KAVO_PARSE_UNTIMED;
    if (code[i] != NA_INTEGER) code[i] += 1;
  }
  SEXP levels = PROTECT(Rf_allocVector(STRSXP, KAVO_STATUS_COUNT));
  for (int k = 0; k < KAVO_STATUS_COUNT; k++)
    SET_STRING_ELT(levels, k, Rf_mkChar(kavo_status_labels[k]));
  Rf_setAttrib(status, R_LevelsSymbol, levels);
  Rf_setAttrib(status, R_ClassSymbol, Rf_mkString("factor"));
  UNPROTECT(3);
  return columns;
}

// Input is read in the default form, whatever `form` says.
extern "C" SEXP kavo_c_format(SEXP x, SEXP format, SEXP form) {
  kavo_require_character(x);
  const kavo_format *record = kavo_format_arg(format);
  int form_index = kavo_form_arg(record, form);
  return kavo_element_texts(x, record, KAVO_FORM_DEFAULT, write_form, form_index);
}

// `from` names the form input is read in ("any" included), `to` the form
// written.
extern "C" SEXP kavo_c_convert(SEXP x, SEXP format, SEXP to, SEXP from) {
  const kavo_format *record = kavo_format_listed_arg(format, 1);
  kavo_ids_arg(x, record);
  int to_index = kavo_form_listed_arg(record, to, "to", 0);
  int from_index = kavo_form_listed_arg(record, from, "from", 1);
  return kavo_element_texts(x, record, from_index, write_form, to_index);
}

// The loop also checks for a user interrupt, so that a long vector can be
// stopped.
extern "C" SEXP kavo_element_texts(SEXP x, const kavo_format *record, int form,
                                   kavo_element_writer write, int to) {
  R_xlen_t n = kavo_element_count(x);
  SEXP result = PROTECT(Rf_allocVector(STRSXP, n));
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  char text[KAVO_TEXT_BUFFER];
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    if (!kavo_parse_element(record, x, i, form, &work, bytes, &context)) {
      SET_STRING_ELT(result, i, NA_STRING);
      continue;
    }
    SET_STRING_ELT(result, i, kavo_mkchar(text, write(record, bytes, &context, to, text)));
  }
  UNPROTECT(1);
  return result;
}
