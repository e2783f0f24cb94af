// kavo_c_ulid and kavo_c_upid: ULIDs and UPIDs as text; kavo_c_ulid_as and
// kavo_c_upid_as, the same with the shape of the result as a last argument.

#include "../kavo_host.h"
#include "../shared/time_units.h"
#include "../shared/ulid_layout.h"
#include "../shared/upid_layout.h"
#include "generate_internal.h"

namespace {

// Both routines read milliseconds.
using kavo_time::kTicksPerMillisecond;

const int kUlidRandomBytes = kavo_ulid::kRandomBytes;
const int kUpidRandomBytes = kavo_upid::kRandomBytes;
const int kUpidTailBytes = kavo_upid::kTailBytes;

SEXP ulids(SEXP n_arg, SEXP time, SEXP random, SEXP allowance_arg, int as) {
  // A forked child starts a state of its own rather than count on from its
  // parent's last ULID.
  kavo_generator_process_check();
  uint64_t n = kavo_n_arg(n_arg);
  int64_t allowance_ms = kavo_truncate_i64(Rf_asReal(allowance_arg));
  int64_t *ms = kavo_time_arg_ms(time, n);
  // A time before 1970 or past 48 bits would be written as another time.
  kavo_time_range_arg(time, ms, n, &kavo_time_ulid, kTicksPerMillisecond);
  uint8_t *seeds = static_cast<uint8_t *>(kavo_buffer(n, kUlidRandomBytes));
  if (kavo_random_arg(random, n * kUlidRandomBytes, seeds) != 0) return R_NilValue;

  kavo_ulid_state own = {0, 0, {0}};
  kavo_ulid_state *state = kavo_deterministic(time, random) ? &own : &kavo_ulid_process;
  uint8_t *bytes = static_cast<uint8_t *>(kavo_buffer(n, kavo_fmt_ulid.width));
  // In pieces, so that an interrupt can stop a long call.
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_GENERATE);
    uint64_t stopped = kavo_gen_ulid(end - at, ms + at, seeds + at * kUlidRandomBytes, allowance_ms,
                                     state, bytes + at * kavo_fmt_ulid.width);
    if (stopped != 0) return kavo_stop_result(static_cast<int64_t>(at + stopped));
  }
  return kavo_generated_result(&kavo_fmt_ulid, bytes, n, as);
}

SEXP upids(SEXP n_arg, SEXP time, SEXP random, SEXP tail, int as) {
  kavo_generator_process_check();
  uint64_t n = kavo_n_arg(n_arg);
  if (TYPEOF(tail) != RAWSXP || XLENGTH(tail) != kUpidTailBytes)
    Rf_error("kavo: `tail` must be 3 raw bytes");
  int64_t *ms = kavo_time_arg_ms(time, n);
  // A time before 1970 or past 48 bits would be written as another time.
  kavo_time_range_arg(time, ms, n, &kavo_time_upid, kTicksPerMillisecond);
  uint8_t *seeds = static_cast<uint8_t *>(kavo_buffer(n, kUpidRandomBytes));
  if (kavo_random_arg(random, n * kUpidRandomBytes, seeds) != 0) return R_NilValue;

  uint8_t *bytes = static_cast<uint8_t *>(kavo_buffer(n, kavo_fmt_upid.width));
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_GENERATE);
    const uint64_t stopped = kavo_gen_upid(end - at, ms + at, seeds + at * kUpidRandomBytes,
                                           RAW(tail), bytes + at * kavo_fmt_upid.width);
    if (stopped != 0) return kavo_stop_result(-static_cast<int64_t>(at + stopped));
  }
  return kavo_generated_result(&kavo_fmt_upid, bytes, n, as);
}

}  // namespace

extern "C" {

SEXP kavo_c_ulid(SEXP n, SEXP time, SEXP random, SEXP allowance) {
  return ulids(n, time, random, allowance, KAVO_AS_TEXT);
}

SEXP kavo_c_ulid_as(SEXP n, SEXP time, SEXP random, SEXP allowance, SEXP as) {
  return ulids(n, time, random, allowance, kavo_as_arg(as));
}

SEXP kavo_c_upid(SEXP n, SEXP time, SEXP random, SEXP tail) {
  return upids(n, time, random, tail, KAVO_AS_TEXT);
}

SEXP kavo_c_upid_as(SEXP n, SEXP time, SEXP random, SEXP tail, SEXP as) {
  return upids(n, time, random, tail, kavo_as_arg(as));
}

// The tail bytes of a prefix (a string), or NULL for a prefix UPIDs cannot
// carry, which the caller refuses naming its argument.
SEXP kavo_c_upid_tail(SEXP prefix) {
  if (TYPEOF(prefix) != STRSXP || XLENGTH(prefix) != 1 || STRING_ELT(prefix, 0) == NA_STRING)
    Rf_error("kavo: `prefix` must be a string");
  uint8_t tail[kavo_upid::kTailBytes];
  SEXP text = STRING_ELT(prefix, 0);
  if (kavo_upid_tail(CHAR(text), static_cast<uint64_t>(LENGTH(text)), tail) != 0) return R_NilValue;
  SEXP out = PROTECT(Rf_allocVector(RAWSXP, kavo_upid::kTailBytes));
  memcpy(RAW(out), tail, sizeof tail);
  UNPROTECT(1);
  return out;
}

}  // extern "C"
