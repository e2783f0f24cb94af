// kavo_c_ulid and kavo_c_upid: ULIDs and UPIDs, as text or bytes.
#include <R.h>
#include <Rinternals.h>

#include "../kavo.h"

namespace {

const int kIdBytes = 16;
const int kUlidRandomBytes = 10;
const int kUpidRandomBytes = 8;
const int kUpidTailBytes = 3;
// Both hold 48 bits of milliseconds (a UPID in 256-ms units).
const int64_t kLastMillisecond = (INT64_C(1) << 48) - 1;
const char kUlidRange[] = "ULID: 1970-01-01 00:00:00.000 to 10889-08-02 05:31:50.655 UTC";
const char kUpidRange[] = "UPID: 1970-01-01 00:00:00.000 to 10889-08-02 05:31:50.655 UTC";

}  // namespace

extern "C" {

SEXP kavo_c_ulid(SEXP n_arg, SEXP time, SEXP random, SEXP allowance_arg, SEXP as_raw) {
  kavo_generator_process_check();
  const int raw_result = kavo_as_raw_arg(as_raw);
  uint64_t n = kavo_n_arg(n_arg);
  int64_t allowance_ms = kavo_truncate_i64(Rf_asReal(allowance_arg));
  int64_t *ms = kavo_time_arg_ms(time, n);
  kavo_time_range_arg(time, ms, n, 0, kLastMillisecond, kUlidRange);
  uint8_t *seeds = (uint8_t *)kavo_buffer(n, kUlidRandomBytes);
  if (kavo_random_arg(random, n * kUlidRandomBytes, seeds) != 0) return R_NilValue;

  kavo_ulid_state own = {0, 0, {0}};
  kavo_ulid_state *state = kavo_deterministic(time, random) ? &own : &kavo_ulid_process;
  uint8_t *bytes = (uint8_t *)kavo_buffer(n, kIdBytes);
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_GENERATE);
    uint64_t stopped = kavo_gen_ulid(end - at, ms + at, seeds + at * kUlidRandomBytes, allowance_ms,
                                     state, bytes + at * kIdBytes);
    if (stopped != 0) return kavo_stop_result((int64_t)(at + stopped));
  }
  return kavo_generated_result(&kavo_fmt_ulid, bytes, n, raw_result);
}

SEXP kavo_c_upid(SEXP n_arg, SEXP time, SEXP random, SEXP tail, SEXP as_raw) {
  kavo_generator_process_check();
  const int raw_result = kavo_as_raw_arg(as_raw);
  uint64_t n = kavo_n_arg(n_arg);
  if (TYPEOF(tail) != RAWSXP || XLENGTH(tail) != kUpidTailBytes)
    Rf_error("kavo: `tail` must be 3 raw bytes");
  int64_t *ms = kavo_time_arg_ms(time, n);
  kavo_time_range_arg(time, ms, n, 0, kLastMillisecond, kUpidRange);
  uint8_t *seeds = (uint8_t *)kavo_buffer(n, kUpidRandomBytes);
  if (kavo_random_arg(random, n * kUpidRandomBytes, seeds) != 0) return R_NilValue;

  uint8_t *bytes = (uint8_t *)kavo_buffer(n, kIdBytes);
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_GENERATE);
    const uint64_t stopped = kavo_gen_upid(end - at, ms + at, seeds + at * kUpidRandomBytes,
                                           RAW(tail), bytes + at * kIdBytes);
    if (stopped != 0) return kavo_stop_result(-(int64_t)(at + stopped));
  }
  return kavo_generated_result(&kavo_fmt_upid, bytes, n, raw_result);
}

}  // extern "C"
