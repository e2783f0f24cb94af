// kavo_c_scru128 and kavo_c_scru64: SCRU128 and SCRU64 identifiers on the
// process-wide state, or on a private one when both `time` and `random` are
// given; kavo_c_scru128_as and kavo_c_scru64_as, the same with the shape of
// the result as a last argument.
#include <math.h>

#include "../kavo_host.h"
#include "generate_internal.h"

namespace {

const int32_t kMinNodeBits = KAVO_SCRU64_NODE_BITS_MIN;
const int32_t kMaxNodeBits = KAVO_SCRU64_NODE_BITS_MAX;
// A stop code of a piece starting at element `at` as one of the whole call.
int64_t piece_code(int64_t code, uint64_t at) {
  return code > 0 ? code + static_cast<int64_t>(at) : code - static_cast<int64_t>(at);
}

// Both generators stop at a time they cannot hold (before 1970, read as
// an unsigned number, is past the last timestamp): the stop code -k.

// What both generators read from their arguments, in this order:
// milliseconds, random bytes, the buffer of identifiers, the allowance
// and the reset flag.
struct scru_inputs {
  const int64_t *ms;
  uint8_t *random;
  uint8_t *out;
  int64_t allowance_ms;
  int32_t restart;
};

// False when the system random source fails.
bool read_inputs(SEXP time, SEXP random, SEXP allowance, SEXP reset, uint64_t count,
                 uint64_t random_bytes, const kavo_format *record, scru_inputs *in) {
  in->ms = kavo_time_arg_ms(time, count);
  in->random = static_cast<uint8_t *>(kavo_buffer(count, random_bytes));
  in->out = static_cast<uint8_t *>(kavo_buffer(count, record->width));
  in->allowance_ms = kavo_truncate_i64(Rf_asReal(allowance));
  in->restart = Rf_asLogical(reset) == TRUE;
  return kavo_random_arg(random, count * random_bytes, in->random) == 0;
}

SEXP scru128s(SEXP n, SEXP time, SEXP random, SEXP allowance, SEXP reset, int as) {
  // A forked child draws counters of its own rather than count on from its
  // parent's.
  kavo_generator_process_check();
  const uint64_t count = kavo_n_arg(n);
  scru_inputs in;
  if (!read_inputs(time, random, allowance, reset, count, KAVO_SCRU128_RANDOM, &kavo_fmt_scru128,
                   &in))
    return R_NilValue;

  kavo_scru128_state private_state = {0, 0, 0, 0, 0, 0};
  kavo_scru128_state *state =
      kavo_deterministic(time, random) ? &private_state : &kavo_scru128_process;
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < count; at = end) {
    end = kavo_work_piece(&work, at, count, KAVO_WORK_GENERATE);
    const int64_t code =
        kavo_gen_scru128(end - at, in.ms + at, in.random + at * KAVO_SCRU128_RANDOM,
                         in.allowance_ms, in.restart, state, in.out + at * kavo_fmt_scru128.width);
    if (code != 0) return kavo_stop_result(piece_code(code, at));
  }
  return kavo_generated_result(&kavo_fmt_scru128, in.out, count, as);
}

SEXP scru64s(SEXP n, SEXP time, SEXP random, SEXP node, SEXP node_bits, SEXP allowance, SEXP reset,
             int as) {
  kavo_generator_process_check();
  const uint64_t count = kavo_n_arg(n);
  const int32_t bits = Rf_asInteger(node_bits);
  const double node_value = Rf_asReal(node);
  // NA fails both tests: NA_INTEGER is below 1 and NaN compares false.
  if (bits < kMinNodeBits || bits > kMaxNodeBits || !(node_value >= 0) ||
      !(node_value < ldexp(1.0, bits)))
    Rf_error("kavo: `node` must fit `node_bits`, %d to %d", kMinNodeBits, kMaxNodeBits);
  const int32_t node_number = static_cast<int32_t>(node_value);

  scru_inputs in;
  if (!read_inputs(time, random, allowance, reset, count, KAVO_SCRU64_RANDOM, &kavo_fmt_scru64,
                   &in))
    return R_NilValue;

  kavo_scru64_state private_state = {0, 0, 0, 0, 0, 0};
  kavo_scru64_state *state =
      kavo_deterministic(time, random) ? &private_state : kavo_scru64_slot(node_number, bits);
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < count; at = end) {
    end = kavo_work_piece(&work, at, count, KAVO_WORK_GENERATE);
    const int64_t code = kavo_gen_scru64(end - at, in.ms + at, in.random + at * KAVO_SCRU64_RANDOM,
                                         node_number, bits, in.allowance_ms, in.restart, state,
                                         in.out + at * kavo_fmt_scru64.width);
    if (code != 0) return kavo_stop_result(piece_code(code, at));
  }
  return kavo_generated_result(&kavo_fmt_scru64, in.out, count, as);
}

}  // namespace

extern "C" {

SEXP kavo_c_scru128(SEXP n, SEXP time, SEXP random, SEXP allowance, SEXP reset) {
  return scru128s(n, time, random, allowance, reset, KAVO_AS_TEXT);
}

SEXP kavo_c_scru128_as(SEXP n, SEXP time, SEXP random, SEXP allowance, SEXP reset, SEXP as) {
  return scru128s(n, time, random, allowance, reset, kavo_as_arg(as));
}

SEXP kavo_c_scru64(SEXP n, SEXP time, SEXP random, SEXP node, SEXP node_bits, SEXP allowance,
                   SEXP reset) {
  return scru64s(n, time, random, node, node_bits, allowance, reset, KAVO_AS_TEXT);
}

SEXP kavo_c_scru64_as(SEXP n, SEXP time, SEXP random, SEXP node, SEXP node_bits, SEXP allowance,
                      SEXP reset, SEXP as) {
  return scru64s(n, time, random, node, node_bits, allowance, reset, kavo_as_arg(as));
}

}  // extern "C"
