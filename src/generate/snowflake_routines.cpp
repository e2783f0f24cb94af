// kavo_c_snowflake and kavo_c_layout_unpack: Snowflake identifiers over a
// caller's layout, and numbers taken apart into its parts; kavo_c_snowflake_as
// makes the identifiers with the shape of the result as a last argument.

#include "../kavo_host.h"
#include "generate_internal.h"

namespace {

const double kUint64Limit = 18446744073709551616.0;  // 2^64

// A node value: negative and missing values become 0; values past the
// unsigned range saturate (the part keeps only its low bits anyway).
uint64_t node_value(double value) {
  if (!(value >= 0)) return 0;
  if (value >= kUint64Limit) return UINT64_MAX;
  return static_cast<uint64_t>(value);
}

}  // namespace

extern "C" void kavo_layout_from_args(SEXP bits, SEXP kinds, kavo_layout *layout) {
  if (TYPEOF(bits) != INTSXP || TYPEOF(kinds) != INTSXP || XLENGTH(bits) != XLENGTH(kinds) ||
      XLENGTH(bits) > KAVO_LAYOUT_MAX_PARTS)
    Rf_error("kavo: a layout is 1 to %d parts", KAVO_LAYOUT_MAX_PARTS);
  switch (kavo_layout_build(static_cast<int32_t>(XLENGTH(bits)), INTEGER(bits), INTEGER(kinds),
                            layout)) {
    case KAVO_LAYOUT_BAD_COUNT: Rf_error("kavo: a layout is 1 to %d parts", KAVO_LAYOUT_MAX_PARTS);
    case KAVO_LAYOUT_BAD_PART: Rf_error("kavo: bad layout part");
    case KAVO_LAYOUT_BAD_TOTAL:
      Rf_error("kavo: a layout is %d or %d bits", KAVO_LAYOUT_SHORT, KAVO_LAYOUT_FULL);
    default: break;
  }
}

namespace {

SEXP snowflakes(SEXP time, SEXP bits, SEXP kinds, SEXP node, SEXP epoch, SEXP unit, SEXP allowance,
                SEXP reset, int as) {
  // In a forked child the other generators start afresh; the Snowflake
  // slots, the caller's layouts, stay.
  kavo_generator_process_check();
  kavo_layout layout;
  kavo_layout_from_args(bits, kinds, &layout);
  layout.epoch = Rf_asReal(epoch);
  layout.unit = Rf_asReal(unit);

  if (TYPEOF(node) != REALSXP || XLENGTH(node) != layout.count)
    Rf_error("kavo: `node` must have one value per part");
  uint64_t nodes[KAVO_LAYOUT_MAX_PARTS] = {0};
  for (int32_t p = 0; p < layout.count; p++)
    if (layout.kinds[p] == KAVO_PART_NODE) nodes[p] = node_value(REAL(node)[p]);

  const uint64_t count = TYPEOF(time) == REALSXP ? static_cast<uint64_t>(XLENGTH(time)) : 0;
  // A time before the epoch, or past what the time part holds, stops
  // generation at its element (-k).
  const int64_t *times = kavo_time_arg_int(time, count);
  uint8_t *out = static_cast<uint8_t *>(kavo_buffer(count, kavo_fmt_snowflake.width));
  // Read before a slot is chosen, so that no argument fault can leave a
  // slot claimed.
  const int64_t allowance_units = kavo_truncate_i64(Rf_asReal(allowance));
  const int32_t restart = Rf_asLogical(reset) == TRUE;

  kavo_snowflake_state *state = kavo_snowflake_slot(&layout);
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < count; at = end) {
    end = kavo_work_piece(&work, at, count, KAVO_WORK_GENERATE);
    const int64_t code = kavo_gen_snowflake(end - at, times + at, &layout, nodes, allowance_units,
                                            restart, state, out + at * kavo_fmt_snowflake.width);
    if (code != 0)
      return kavo_stop_result(code > 0 ? code + static_cast<int64_t>(at)
                                       : code - static_cast<int64_t>(at));
  }
  return kavo_generated_result(&kavo_fmt_snowflake, out, count, as);
}

}  // namespace

extern "C" {

SEXP kavo_c_snowflake(SEXP time, SEXP bits, SEXP kinds, SEXP node, SEXP epoch, SEXP unit,
                      SEXP allowance, SEXP reset) {
  return snowflakes(time, bits, kinds, node, epoch, unit, allowance, reset, KAVO_AS_TEXT);
}

SEXP kavo_c_snowflake_as(SEXP time, SEXP bits, SEXP kinds, SEXP node, SEXP epoch, SEXP unit,
                         SEXP allowance, SEXP reset, SEXP as) {
  return snowflakes(time, bits, kinds, node, epoch, unit, allowance, reset, kavo_as_arg(as));
}

SEXP kavo_c_layout_unpack(SEXP bytes, SEXP bits, SEXP kinds) {
  kavo_layout layout;
  kavo_layout_from_args(bits, kinds, &layout);
  if (TYPEOF(bytes) != RAWSXP || XLENGTH(bytes) % kavo_fmt_snowflake.width != 0)
    Rf_error("kavo: `bytes` must be raw, 8 per value");
  const R_xlen_t n = XLENGTH(bytes) / kavo_fmt_snowflake.width;

  SEXP parts = PROTECT(Rf_allocVector(VECSXP, layout.count));
  for (int32_t p = 0; p < layout.count; p++) SET_VECTOR_ELT(parts, p, Rf_allocVector(REALSXP, n));
  const uint8_t *values = RAW(bytes);
  uint64_t part_values[KAVO_LAYOUT_MAX_PARTS];
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t j = 0; j < n; j++) {
    kavo_layout_unpack(values + j * kavo_fmt_snowflake.width, &layout, part_values);
    for (int32_t p = 0; p < layout.count; p++)
      REAL(VECTOR_ELT(parts, p))[j] = static_cast<double>(part_values[p]);
    kavo_work_spend(&work, KAVO_WORK_GENERATE);
  }
  UNPROTECT(1);
  return parts;
}

}  // extern "C"
