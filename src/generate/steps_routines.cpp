// The steps every generating routine shares: the count, the times, the
// random bytes, the choice of a private state for deterministic calls, and
// the texts of the identifiers made. Each either returns or raises an R
// error; buffers come from R's transient memory, which R releases when the
// call ends, error or not.
#include <limits.h>
#include <string.h>

#include "../kavo_host.h"
#include "../shared/time_units.h"
#include "generate_internal.h"

namespace {

using kavo_time::kTicksPerMillisecond;

// Beyond these, a double no longer fits a signed 64-bit integer.
const double kInt64Limit = 9223372036854775808.0;  // 2^63
const int64_t kMicrosecondsPerMillisecond = 1000;

}  // namespace

extern "C" {

int64_t kavo_truncate_i64(double value) {
  if (ISNAN(value)) return 0;
  if (value >= kInt64Limit) return INT64_MAX;
  if (value <= -kInt64Limit) return INT64_MIN;
  return static_cast<int64_t>(value);
}

uint64_t kavo_n_arg(SEXP n) {
  double value = Rf_asReal(n);
  if (ISNAN(value) || value < 0) Rf_error("kavo: `n` must be non-negative");
  // A count R cannot allocate fails in the allocation, with R's message.
  return value >= kInt64Limit ? static_cast<uint64_t>(INT64_MAX) : static_cast<uint64_t>(value);
}

void *kavo_buffer(uint64_t n, size_t element_size) {
  return R_alloc(n > 0 ? static_cast<size_t>(n) : 1, static_cast<int>(element_size));
}

int kavo_deterministic(SEXP time, SEXP random) {
  return time != R_NilValue && random != R_NilValue;
}

int64_t *kavo_time_arg_ms(SEXP time, uint64_t n) {
  if (time != R_NilValue && (TYPEOF(time) != REALSXP || static_cast<uint64_t>(XLENGTH(time)) != n))
    Rf_error("kavo: `time` must be one value per element");
  int64_t *ms = static_cast<int64_t *>(kavo_buffer(n, sizeof(int64_t)));
  const int64_t now = time == R_NilValue ? kavo_clock_now_100ns() / kTicksPerMillisecond : 0;
  const double *us = time == R_NilValue ? nullptr : REAL(time);
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_CONVERT);
    for (uint64_t i = at; i < end; i++)
      ms[i] = us == nullptr ? now
                            : kavo_floor_div(kavo_truncate_i64(us[i]), kMicrosecondsPerMillisecond);
  }
  return ms;
}

int64_t *kavo_time_arg_int(SEXP time, uint64_t n) {
  if (TYPEOF(time) != REALSXP || static_cast<uint64_t>(XLENGTH(time)) != n)
    Rf_error("kavo: expected one time value per element");
  int64_t *values = static_cast<int64_t *>(kavo_buffer(n, sizeof(int64_t)));
  const double *in = REAL(time);
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_CONVERT);
    for (uint64_t i = at; i < end; i++) values[i] = kavo_truncate_i64(in[i]);
  }
  return values;
}

void kavo_time_range_arg(SEXP time, const int64_t *values, uint64_t n, const kavo_time_facts *facts,
                         int64_t per) {
  if (time == R_NilValue) return;
  const int64_t first = kavo_time_first(facts, per), last = kavo_time_last(facts, per);
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_CONVERT);
    for (uint64_t i = at; i < end; i++)
      if (values[i] < first || values[i] > last) {
        char range[KAVO_RANGE_TEXT];
        kavo_time_range_text(facts, range, sizeof range);
        Rf_error("kavo: `time` at element %.0f is outside the range of %s",
                 static_cast<double>(i + 1), range);
      }
  }
}

int kavo_random_arg(SEXP random, uint64_t length, uint8_t *buffer) {
  if (random != R_NilValue &&
      (TYPEOF(random) != RAWSXP || static_cast<uint64_t>(XLENGTH(random)) != length))
    Rf_error("kavo: `random` must be %lu raw bytes", static_cast<unsigned long>(length));
  // A failing source fails even a request for nothing.
  if (random == R_NilValue && length == 0) return kavo_entropy(buffer, 0);
  // In pieces: hundreds of megabytes from the system take a while.
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < length; at = end) {
    end = kavo_work_piece(&work, at, length, 1);
    if (random != R_NilValue)
      memcpy(buffer + at, RAW(random) + at, static_cast<size_t>(end - at));
    else if (kavo_entropy(buffer + at, end - at) != 0)
      return -1;
  }
  return 0;
}

void kavo_raw_arg(SEXP arg, uint64_t length, uint8_t *buffer) {
  if (TYPEOF(arg) != RAWSXP || static_cast<uint64_t>(XLENGTH(arg)) != length)
    Rf_error("kavo: expected %lu raw bytes", static_cast<unsigned long>(length));
  if (length > 0) memcpy(buffer, RAW(arg), static_cast<size_t>(length));
}

SEXP kavo_texts_from_bytes(const kavo_format *record, const uint8_t *bytes, uint64_t n) {
  SEXP texts = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(n)));
  char text[KAVO_TEXT_BUFFER];
  kavo_work work = KAVO_WORK_START;
  for (uint64_t i = 0; i < n; i++) {
    uint64_t length = record->format(bytes + i * record->width, KAVO_FORM_DEFAULT, nullptr, text);
    SET_STRING_ELT(texts, static_cast<R_xlen_t>(i), kavo_mkchar(text, length));
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + length);
  }
  UNPROTECT(1);
  return texts;
}

int kavo_as_arg(SEXP as) {
  if (kavo_is_string(as)) {
    const char *name = CHAR(STRING_ELT(as, 0));
    if (strcmp(name, "text") == 0) return KAVO_AS_TEXT;
    if (strcmp(name, "raw") == 0) return KAVO_AS_RAW;
    if (strcmp(name, "id") == 0) return KAVO_AS_ID;
  }
  Rf_error("kavo: `as` must be \"text\", \"raw\" or \"id\"");
}

// The raw result is a matrix with one column per identifier, as id_to_raw()
// gives it, so that bytes made here and bytes read from texts are alike.
SEXP kavo_generated_result(const kavo_format *record, const uint8_t *bytes, uint64_t n, int as) {
  if (as == KAVO_AS_TEXT) return kavo_texts_from_bytes(record, bytes, n);
  if (as == KAVO_AS_ID) return kavo_id_from_bytes(record, bytes, n);
  if (n > static_cast<uint64_t>(INT_MAX)) Rf_error("kavo: too many identifiers for a raw matrix");
  SEXP matrix =
      PROTECT(Rf_allocMatrix(RAWSXP, static_cast<int>(record->width), static_cast<int>(n)));
  if (n > 0) memcpy(RAW(matrix), bytes, static_cast<size_t>(n) * record->width);
  UNPROTECT(1);
  return matrix;
}

SEXP kavo_stop_result(int64_t code) {
  if (code >= -INT_MAX && code <= INT_MAX) return Rf_ScalarInteger(static_cast<int>(code));
  return Rf_ScalarReal(static_cast<double>(code));
}

}  // extern "C"
