// kavo_c_format_facts: the time field of every time-ordered format, as the
// generators hold it; kavo_c_lower_bound: the smallest identifier of each
// of a vector of times; kavo_c_time_range: the generating routines' range
// check, for the formats whose routines stop at such a time instead.
#include <math.h>
#include <string.h>

#include "../kavo_host.h"
#include "../shared/time_units.h"
#include "generate_internal.h"

namespace {

using kavo_time::kTicksPerMicrosecond;

enum { FORMAT, LABEL, WIDTH, EPOCH, UNIT, BITS, LAST, READS, RANGE, N_COLUMNS };
const char *const kColumnNames[N_COLUMNS] = {"format", "label", "width", "epoch", "unit",
                                             "bits",   "last",  "reads", "range"};
const SEXPTYPE kColumnTypes[N_COLUMNS] = {STRSXP, STRSXP,  INTSXP,  REALSXP, REALSXP,
                                          INTSXP, REALSXP, REALSXP, STRSXP};

// A time in ticks as seconds; every figure here is exact as a double.
double seconds(int64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(kavo_time::kTicksPerSecond);
}

[[noreturn]] void past_last(uint64_t i, const char *label) {
  Rf_error("kavo: `time` at element %.0f is past the last time of %s identifiers",
           static_cast<double>(i + 1), label);
}

// The row of kavo_c_format_facts that `format` names; null for
// "snowflake" where `layouts` allows it. `time` must be doubles.
const kavo_time_facts *facts_arg(SEXP format, SEXP time, bool layouts) {
  if (!kavo_is_string(format)) Rf_error("kavo: `format` must be one format name");
  if (TYPEOF(time) != REALSXP) Rf_error("kavo: `time` must be a double vector");
  const char *name = CHAR(STRING_ELT(format, 0));
  if (layouts && strcmp(name, "snowflake") == 0) return nullptr;
  const kavo_time_facts *facts = kavo_time_find(name);
  if (facts == nullptr) Rf_error("kavo: no time-ordered format \"%s\"", name);
  return facts;
}

// Whether the smallest identifier of a time (kavo_lower_bound(): the time
// field written, every other bit zero but a UUID's version and variant) is
// itself an identifier with that time. A UPID's is not: its version sits
// in its last four bits and only version 6 defines its time, so the
// smallest UPID of a time has version 0, and no time.
bool bound_has_time(const kavo_time_facts *facts) {
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_lower_bound(facts, 0, facts->reads, bytes);
  return facts->format->untimed == nullptr || !facts->format->untimed(bytes);
}

}  // namespace

extern "C" {

SEXP kavo_c_format_facts(void) {
  const int n = KAVO_TIME_FORMATS;
  SEXP facts = PROTECT(kavo_columns(N_COLUMNS, kColumnNames, kColumnTypes, n));
  for (int i = 0; i < n; i++) {
    const kavo_time_facts *f = kavo_time_table[i];
    SET_STRING_ELT(VECTOR_ELT(facts, FORMAT), i, kavo_text_or_na(f->name));
    SET_STRING_ELT(VECTOR_ELT(facts, LABEL), i, kavo_text_or_na(f->label));
    INTEGER(VECTOR_ELT(facts, WIDTH))[i] = static_cast<int>(f->format->width);
    REAL(VECTOR_ELT(facts, EPOCH))[i] = seconds(f->epoch);
    REAL(VECTOR_ELT(facts, UNIT))[i] = seconds(f->unit);
    INTEGER(VECTOR_ELT(facts, BITS))[i] = f->bits;
    REAL(VECTOR_ELT(facts, LAST))[i] = static_cast<double>(f->last);
    REAL(VECTOR_ELT(facts, READS))[i] = seconds(f->reads);
    char range[KAVO_RANGE_TEXT];
    kavo_time_range_text(f, range, sizeof range);
    SET_STRING_ELT(VECTOR_ELT(facts, RANGE), i, kavo_text_or_na(range));
  }
  UNPROTECT(1);
  return facts;
}

// `format` names a row of kavo_c_format_facts, its times counted in the
// unit of its `reads`, or is "snowflake" with the layout `bits` and
// `kinds` and times in the layout's units. NA times give zero columns.
SEXP kavo_c_lower_bound(SEXP format, SEXP time, SEXP bits, SEXP kinds) {
  const kavo_time_facts *facts = facts_arg(format, time, true);
  const bool snowflake = facts == nullptr;
  kavo_layout layout;
  int32_t total = 0;
  if (snowflake) {
    kavo_layout_from_args(bits, kinds, &layout);
    if (layout.kinds[0] != KAVO_PART_TIME)
      Rf_error("kavo: the layout's first part is not the time");
    for (int32_t p = 0; p < layout.count; p++) total += layout.widths[p];
  }
  const uint64_t n = static_cast<uint64_t>(XLENGTH(time));
  const uint32_t width = snowflake ? kavo_fmt_snowflake.width : facts->format->width;
  // Zero columns, one per time, refused past what a matrix can number.
  SEXP bytes = PROTECT(kavo_raw_matrix(static_cast<R_xlen_t>(n), width, nullptr));
  const double *in = REAL(time);
  for (uint64_t i = 0; i < n; i++) {
    uint8_t *out = RAW(bytes) + i * width;
    if (isnan(in[i])) continue;
    const int64_t value = kavo_truncate_i64(in[i]);
    const int32_t late = snowflake ? kavo_lower_bound_layout(value, total, layout.widths[0], out)
                                   : kavo_lower_bound(facts, value, facts->reads, out);
    if (late) past_last(i, snowflake ? "these Snowflake" : facts->label);
  }
  UNPROTECT(1);
  return bytes;
}

// `time` in microseconds, as the generating routines read it; `format` a
// row of kavo_c_format_facts.
SEXP kavo_c_time_range(SEXP format, SEXP time) {
  const kavo_time_facts *facts = facts_arg(format, time, false);
  const uint64_t n = static_cast<uint64_t>(XLENGTH(time));
  kavo_time_range_arg(time, kavo_time_arg_int(time, n), n, facts, kTicksPerMicrosecond);
  return R_NilValue;
}

// The formats whose smallest identifier of a time id_lower_bound() gives:
// each time-ordered format whose smallest identifier of a time has that
// time (bound_has_time()), in the order of the time facts, then Snowflake,
// whose bounds come from a layout with the time first.
SEXP kavo_c_bound_formats(void) {
  const char *names[KAVO_TIME_FORMATS + 1];
  int n = 0;
  for (int i = 0; i < KAVO_TIME_FORMATS; i++) {
    const kavo_time_facts *f = kavo_time_table[i];
    if (!bound_has_time(f)) continue;
    // UUID versions 1 and 6 and version 7 are one format.
    if (n > 0 && strcmp(names[n - 1], f->format->name) == 0) continue;
    names[n++] = f->format->name;
  }
  names[n++] = kavo_fmt_snowflake.name;
  SEXP formats = PROTECT(Rf_allocVector(STRSXP, n));
  for (int i = 0; i < n; i++) SET_STRING_ELT(formats, i, Rf_mkChar(names[i]));
  UNPROTECT(1);
  return formats;
}

}  // extern "C"
