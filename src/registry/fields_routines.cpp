// kavo_c_fields: identifiers of one fixed-width format, in its default
// form, taken apart into ten columns. kavo_c_fields_in does the same for
// any catalogued format in any form it reads ("any" included), and
// kavo_c_time gives only the times. Formats without a fixed width carry no
// fields, so every row of theirs is NA.
#include <string.h>

#include "../kavo_host.h"
#include "registry_internal.h"

namespace {

enum Column {
  TIME_S,
  TIME_NS,
  TIME_UNIT,
  VERSION,
  VARIANT,
  NODE,
  SEQUENCE,
  RANDOM,
  PREFIX,
  PROCESS,
  N_COLUMNS
};

const char *const kColumnNames[N_COLUMNS] = {"time_s",  "time_ns", "time_unit", "version",
                                             "variant", "node",    "sequence",  "random",
                                             "prefix",  "process"};
const SEXPTYPE kColumnTypes[N_COLUMNS] = {REALSXP, REALSXP, STRSXP, INTSXP, STRSXP,
                                          STRSXP,  INTSXP,  STRSXP, STRSXP, INTSXP};

int int_or_na(int32_t value) { return value >= 0 ? value : NA_INTEGER; }

constexpr double kNanosPerSecond = 1e9;

}  // namespace

// Texts, or an identifier vector (kavo_parse_element reads either).
extern "C" SEXP kavo_fields_columns(SEXP x, const kavo_format *record, int form) {
  R_xlen_t n = kavo_element_count(x);

  SEXP columns = PROTECT(kavo_columns(N_COLUMNS, kColumnNames, kColumnTypes, n));

  double *time_s = REAL(VECTOR_ELT(columns, TIME_S));
  double *time_ns = REAL(VECTOR_ELT(columns, TIME_NS));
  int *version = INTEGER(VECTOR_ELT(columns, VERSION));
  int *sequence = INTEGER(VECTOR_ELT(columns, SEQUENCE));
  int *process = INTEGER(VECTOR_ELT(columns, PROCESS));

  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  kavo_fields f;
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    if (kavo_parse_element(record, x, i, form, &work, bytes, &context))
      record->fields(bytes, &context, &f);
    else
      kavo_fields_clear(&f);

    time_s[i] = f.has_time ? static_cast<double>(f.time_s) : NA_REAL;
    time_ns[i] = f.has_time ? static_cast<double>(f.time_ns) : NA_REAL;
    SET_STRING_ELT(VECTOR_ELT(columns, TIME_UNIT), i, kavo_text_or_na(f.time_unit));
    version[i] = int_or_na(f.version);
    SET_STRING_ELT(VECTOR_ELT(columns, VARIANT), i, kavo_text_or_na(f.variant));
    SET_STRING_ELT(VECTOR_ELT(columns, NODE), i, kavo_text_or_na(f.node));
    sequence[i] = int_or_na(f.sequence);
    SET_STRING_ELT(VECTOR_ELT(columns, RANDOM), i, kavo_text_or_na(f.random));
    SET_STRING_ELT(VECTOR_ELT(columns, PREFIX), i,
                   f.has_prefix ? kavo_mkchar(f.prefix, strlen(f.prefix)) : NA_STRING);
    process[i] = int_or_na(f.process);
  }
  UNPROTECT(1);
  return columns;
}

// The loop also checks for a user interrupt, so that a long vector can be
// stopped.
extern "C" SEXP kavo_c_fields(SEXP x, SEXP format) {
  kavo_require_character(x);
  return kavo_fields_columns(x, kavo_format_arg(format), KAVO_FORM_DEFAULT);
}

extern "C" SEXP kavo_c_fields_in(SEXP x, SEXP format, SEXP form) {
  const kavo_format *record = kavo_format_listed_arg(format, 0);
  kavo_ids_arg(x, record);
  return kavo_fields_columns(x, record, kavo_form_listed_arg(record, form, "form", 1));
}

// Seconds since 1970 as one double per element, NA where there is none.
extern "C" SEXP kavo_c_time(SEXP x, SEXP format, SEXP form) {
  const kavo_format *record = kavo_format_listed_arg(format, 0);
  kavo_ids_arg(x, record);
  return kavo_time_values(x, record, kavo_form_listed_arg(record, form, "form", 1));
}

extern "C" SEXP kavo_time_values(SEXP x, const kavo_format *record, int form_index) {
  R_xlen_t n = kavo_element_count(x);

  SEXP result = PROTECT(Rf_allocVector(REALSXP, n));
  double *seconds = REAL(result);
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_fields f;
    f.has_time = 0;
    if (kavo_parse_element(record, x, i, form_index, &work, bytes, &context))
      record->time(bytes, &f);
    if (!f.has_time) {
      seconds[i] = NA_REAL;
      continue;
    }
    seconds[i] = static_cast<double>(f.time_s) + static_cast<double>(f.time_ns) / kNanosPerSecond;
  }
  UNPROTECT(1);
  return result;
}
