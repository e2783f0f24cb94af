// kavo_c_format_facts: the time field of every time-ordered format, as the
// generators hold it; kavo_c_lower_bound: the smallest identifier of each
// of a vector of times; kavo_c_time_range: the generating routines' range
// check, for the formats whose routines stop at such a time instead.
#include <math.h>
#include <string.h>

#include "../kavo_host.h"
#include "generate_internal.h"

namespace {

const double kTicksPerSecond = 1e7;
const int64_t kTicksPerMicrosecond = 10;

enum { FORMAT, LABEL, WIDTH, EPOCH, UNIT, BITS, LAST, READS, RANGE, N_COLUMNS };
const char *const kColumnNames[N_COLUMNS] = {"format", "label", "width", "epoch", "unit",
                                             "bits",   "last",  "reads", "range"};

SEXP text(const char *value) { return kavo_mkchar(value, strlen(value)); }

// A time in ticks as seconds; every figure here is exact as a double.
double seconds(int64_t ticks) { return (double)ticks / kTicksPerSecond; }

[[noreturn]] void past_last(uint64_t i, const char *label) {
  Rf_error("kavo: `time` at element %.0f is past the last time of %s identifiers", (double)(i + 1),
           label);
}

}  // namespace

extern "C" {

SEXP kavo_c_format_facts(void) {
  SEXP facts = PROTECT(Rf_allocVector(VECSXP, N_COLUMNS));
  SEXP names = PROTECT(Rf_allocVector(STRSXP, N_COLUMNS));
  for (int j = 0; j < N_COLUMNS; j++) SET_STRING_ELT(names, j, text(kColumnNames[j]));
  Rf_setAttrib(facts, R_NamesSymbol, names);
  const int n = KAVO_TIME_FORMATS;
  const SEXPTYPE types[N_COLUMNS] = {STRSXP,  STRSXP,  INTSXP,  REALSXP, REALSXP,
                                     INTSXP,  REALSXP, REALSXP, STRSXP};
  for (int j = 0; j < N_COLUMNS; j++) SET_VECTOR_ELT(facts, j, Rf_allocVector(types[j], n));
  for (int i = 0; i < n; i++) {
    const kavo_time_facts *f = kavo_time_table[i];
    SET_STRING_ELT(VECTOR_ELT(facts, FORMAT), i, text(f->name));
    SET_STRING_ELT(VECTOR_ELT(facts, LABEL), i, text(f->label));
    INTEGER(VECTOR_ELT(facts, WIDTH))[i] = (int)f->format->width;
    REAL(VECTOR_ELT(facts, EPOCH))[i] = seconds(f->epoch);
    REAL(VECTOR_ELT(facts, UNIT))[i] = seconds(f->unit);
    INTEGER(VECTOR_ELT(facts, BITS))[i] = f->bits;
    REAL(VECTOR_ELT(facts, LAST))[i] = (double)f->last;
    REAL(VECTOR_ELT(facts, READS))[i] = seconds(f->reads);
    SET_STRING_ELT(VECTOR_ELT(facts, RANGE), i, text(f->range));
  }
  UNPROTECT(2);
  return facts;
}

// `format` names a row of kavo_c_format_facts, its times counted in the
// unit of its `reads`, or is "snowflake" with the layout `bits` and
// `kinds` and times in the layout's units. NA times give zero columns.
SEXP kavo_c_lower_bound(SEXP format, SEXP time, SEXP bits, SEXP kinds) {
  if (!Rf_isString(format) || XLENGTH(format) != 1 || STRING_ELT(format, 0) == NA_STRING)
    Rf_error("kavo: `format` must be one format name");
  if (TYPEOF(time) != REALSXP) Rf_error("kavo: `time` must be a double vector");
  const char *name = CHAR(STRING_ELT(format, 0));
  const bool snowflake = strcmp(name, "snowflake") == 0;
  const kavo_time_facts *facts = snowflake ? NULL : kavo_time_find(name);
  if (!snowflake && facts == NULL) Rf_error("kavo: no time-ordered format \"%s\"", name);
  kavo_layout layout;
  int32_t total = 0;
  if (snowflake) {
    kavo_layout_from_args(bits, kinds, &layout);
    if (layout.kinds[0] != KAVO_PART_TIME) Rf_error("kavo: the layout's first part is not the time");
    for (int32_t p = 0; p < layout.count; p++) total += layout.widths[p];
  }
  const uint64_t n = (uint64_t)XLENGTH(time);
  const int width = snowflake ? (int)kavo_fmt_snowflake.width : (int)facts->format->width;
  SEXP bytes = PROTECT(Rf_allocMatrix(RAWSXP, width, (int)n));
  const double *in = REAL(time);
  for (uint64_t i = 0; i < n; i++) {
    uint8_t *out = RAW(bytes) + i * width;
    if (isnan(in[i])) {
      memset(out, 0, width);
      continue;
    }
    const int64_t value = kavo_truncate_i64(in[i]);
    const int32_t late = snowflake
                             ? kavo_lower_bound_layout(value, total, layout.widths[0], out)
                             : kavo_lower_bound(facts, value, facts->reads, out);
    if (late) past_last(i, snowflake ? "these Snowflake" : facts->label);
  }
  UNPROTECT(1);
  return bytes;
}

// `time` in microseconds, as the generating routines read it; `format` a
// row of kavo_c_format_facts.
SEXP kavo_c_time_range(SEXP format, SEXP time) {
  if (!Rf_isString(format) || XLENGTH(format) != 1 || STRING_ELT(format, 0) == NA_STRING)
    Rf_error("kavo: `format` must be one format name");
  const char *name = CHAR(STRING_ELT(format, 0));
  const kavo_time_facts *facts = kavo_time_find(name);
  if (facts == NULL) Rf_error("kavo: no time-ordered format \"%s\"", name);
  if (TYPEOF(time) != REALSXP) Rf_error("kavo: `time` must be a double vector");
  const uint64_t n = (uint64_t)XLENGTH(time);
  kavo_time_range_arg(time, kavo_time_arg_int(time, n), n, facts, kTicksPerMicrosecond);
  return R_NilValue;
}

}  // extern "C"
