// kavo_c_uuid and kavo_c_uuid_as: UUIDs of versions 1, 4, 6, 7 and 8, as
// text, or with kavo_c_uuid_as also as bytes.
#include <string.h>

#include "../kavo_host.h"
#include "../shared/time_units.h"
#include "../shared/uuid_layout.h"
#include "generate_internal.h"

namespace {

using kavo_time::kTicksPerMicrosecond;
using kavo_time::kTicksPerMillisecond;

const int kUuidBytes = kavo_uuid::kWidth;
const int kUuid7RandomBytes = 10;
const int kNodeBytes = 6;
const int kClockSeqBytes = 2;
const int kClockSeqAndNodeBytes = kClockSeqBytes + kNodeBytes;
const int32_t kClockSeqMask = 0x3FFF;
const uint8_t kMulticastBit = 0x01;  // marks a node that is not a MAC address

int64_t saturating_mul(int64_t value, int64_t factor) {
  if (value > INT64_MAX / factor) return INT64_MAX;
  if (value < INT64_MIN / factor) return INT64_MIN;
  return value * factor;
}

int64_t saturating_add(int64_t a, int64_t b) {
  if (b > 0 && a > INT64_MAX - b) return INT64_MAX;
  return a + b;
}

// Tick counts since 1970, one per element: one clock reading for NULL,
// else `time` in microseconds.
int64_t *ticks_arg(SEXP time, uint64_t n) {
  if (time != R_NilValue && (TYPEOF(time) != REALSXP || static_cast<uint64_t>(XLENGTH(time)) != n))
    Rf_error("kavo: `time` must be one value per element");
  int64_t *ticks = static_cast<int64_t *>(kavo_buffer(n, sizeof(int64_t)));
  const int64_t now = time == R_NilValue ? kavo_clock_now_100ns() : 0;
  const double *us = time == R_NilValue ? nullptr : REAL(time);
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_CONVERT);
    for (uint64_t i = at; i < end; i++)
      ticks[i] =
          us == nullptr ? now : saturating_mul(kavo_truncate_i64(us[i]), kTicksPerMicrosecond);
  }
  return ticks;
}

// Adds `offset` to every tick count (saturating), or sets milliseconds in
// their place (`to_ms`), checking for an interrupt between pieces.
void shift_ticks(int64_t *ticks, uint64_t n, int64_t offset, bool to_ms) {
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_CONVERT);
    for (uint64_t i = at; i < end; i++)
      ticks[i] =
          to_ms ? kavo_floor_div(ticks[i], kTicksPerMillisecond) : saturating_add(ticks[i], offset);
  }
}

int32_t clock_seq_from(const uint8_t *bytes) {
  return ((bytes[0] << 8) | bytes[1]) & kClockSeqMask;
}

SEXP random_uuids(uint64_t n, int version, SEXP random, int as) {
  uint8_t *bytes = static_cast<uint8_t *>(kavo_buffer(n, kUuidBytes));
  if (kavo_random_arg(random, n * kUuidBytes, bytes) != 0) return R_NilValue;
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_GENERATE);
    kavo_gen_uuid_random(end - at, version, bytes + at * kUuidBytes, bytes + at * kUuidBytes);
  }
  return kavo_generated_result(&kavo_fmt_uuid, bytes, n, as);
}

SEXP uuid7s(uint64_t n, int64_t *ticks, SEXP time, SEXP random, int64_t allowance_ms, int as) {
  // Milliseconds take the place of the tick counts: one buffer less to fault in.
  int64_t *ms = ticks;
  shift_ticks(ms, n, 0, true);
  uint8_t *bytes = nullptr;
  SEXP stop = kavo_uuid7_bytes(n, ms, time, random, allowance_ms, &bytes);
  if (stop != nullptr) return stop;
  return kavo_generated_result(&kavo_fmt_uuid, bytes, n, as);
}

SEXP time_uuids(uint64_t n, int version, int64_t *ticks, SEXP time, SEXP random, SEXP node,
                int64_t allowance_ms, int as) {
  if (node != R_NilValue && (TYPEOF(node) != RAWSXP || XLENGTH(node) != kNodeBytes))
    Rf_error("kavo: `node` must be 6 raw bytes");
  // A tick count outside the 60 bits stops the generator at its element.
  shift_ticks(ticks, n, kavo_uuid::kGregorianToUnix100ns, false);

  // The clock sequence and node: drawn once per process and kept, unless
  // the caller supplies the bytes for this call.
  int32_t clock_seq;
  uint8_t call_node[kNodeBytes];
  uint8_t drawn[kClockSeqAndNodeBytes];
  if (random == R_NilValue) {
    if (kavo_uuid1_clock_seq < 0) {
      if (kavo_entropy(drawn, kClockSeqAndNodeBytes) != 0) return R_NilValue;
      kavo_uuid1_clock_seq = clock_seq_from(drawn);
      memcpy(kavo_uuid1_node, drawn + kClockSeqBytes, kNodeBytes);
      kavo_uuid1_node[0] |= kMulticastBit;
    }
    clock_seq = kavo_uuid1_clock_seq;
    memcpy(call_node, kavo_uuid1_node, kNodeBytes);
  } else if (node == R_NilValue) {
    kavo_random_arg(random, kClockSeqAndNodeBytes, drawn);
    clock_seq = clock_seq_from(drawn);
    memcpy(call_node, drawn + kClockSeqBytes, kNodeBytes);
    call_node[0] |= kMulticastBit;
  } else {
    kavo_random_arg(random, kClockSeqBytes, drawn);
    clock_seq = clock_seq_from(drawn);
  }
  if (node != R_NilValue) memcpy(call_node, RAW(node), kNodeBytes);

  kavo_uuid1_state own = {0, 0, 0};
  kavo_uuid1_state *state = kavo_deterministic(time, random) ? &own : &kavo_uuid1_process;
  uint8_t *bytes = static_cast<uint8_t *>(kavo_buffer(n, kUuidBytes));
  const int64_t allowance_ticks = saturating_mul(allowance_ms, kTicksPerMillisecond);
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_GENERATE);
    uint64_t stopped = kavo_gen_uuid_time(end - at, version, ticks + at, &clock_seq, call_node,
                                          allowance_ticks, state, bytes + at * kUuidBytes);
    // Kept after every piece, so that an interrupt cannot part the process
    // clock sequence from the ticks it was stepped for; and kept on a stop
    // too, since the state keeps the ticks of the elements before it: a
    // clock sequence stepped for a rollback and then forgotten would let
    // the next call write ticks again that an earlier call wrote with it.
    if (random == R_NilValue) kavo_uuid1_clock_seq = clock_seq;
    if (stopped != 0) return kavo_stop_result(-static_cast<int64_t>(at + stopped));
  }
  return kavo_generated_result(&kavo_fmt_uuid, bytes, n, as);
}

// The one implementation behind both routines; `as` is the shape of the
// result.
SEXP uuids(SEXP n_arg, SEXP version_arg, SEXP time, SEXP random, SEXP node, SEXP allowance_arg,
           int as) {
  // A forked child would otherwise count on from its parent's state and
  // make the same UUIDs: it starts a state of its own first.
  kavo_generator_process_check();
  uint64_t n = kavo_n_arg(n_arg);
  int version = Rf_asInteger(version_arg);
  int64_t allowance_ms = kavo_truncate_i64(Rf_asReal(allowance_arg));
  int64_t *ticks = ticks_arg(time, n);

  switch (kavo_uuid_made_of(version)) {
    case KAVO_UUID_FROM_RANDOM: return random_uuids(n, version, random, as);
    case KAVO_UUID_FROM_MS: return uuid7s(n, ticks, time, random, allowance_ms, as);
    case KAVO_UUID_FROM_TICKS:
      return time_uuids(n, version, ticks, time, random, node, allowance_ms, as);
    default: Rf_error("kavo: version %d is not generated", version);
  }
}

}  // namespace

extern "C" SEXP kavo_uuid7_bytes(uint64_t n, const int64_t *ms, SEXP time, SEXP random,
                                 int64_t allowance_ms, uint8_t **bytes) {
  // Only the low 48 bits of a millisecond count fit: a caller's time before
  // 1970 or past them would be written as another time, so it is refused.
  kavo_time_range_arg(time, ms, n, &kavo_time_uuid7, kTicksPerMillisecond);
  uint8_t *seeds = static_cast<uint8_t *>(kavo_buffer(n, kUuid7RandomBytes));
  if (kavo_random_arg(random, n * kUuid7RandomBytes, seeds) != 0) return R_NilValue;
  kavo_uuid7_state own = {0, 0, 0, 0};
  kavo_uuid7_state *state = kavo_deterministic(time, random) ? &own : &kavo_uuid7_process;
  *bytes = static_cast<uint8_t *>(kavo_buffer(n, kUuidBytes));
  // In pieces, with a check for an interrupt between them: millions of
  // UUIDs take a while, and the user must be able to stop them.
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_GENERATE);
    uint64_t stopped = kavo_gen_uuid7(end - at, ms + at, seeds + at * kUuid7RandomBytes,
                                      allowance_ms, state, *bytes + at * kUuidBytes);
    if (stopped != 0) return kavo_stop_result(-static_cast<int64_t>(at + stopped));
  }
  return nullptr;
}

extern "C" SEXP kavo_c_uuid(SEXP n, SEXP version, SEXP time, SEXP random, SEXP node,
                            SEXP allowance) {
  return uuids(n, version, time, random, node, allowance, KAVO_AS_TEXT);
}

extern "C" SEXP kavo_c_uuid_as(SEXP n, SEXP version, SEXP time, SEXP random, SEXP node,
                               SEXP allowance, SEXP as) {
  return uuids(n, version, time, random, node, allowance, kavo_as_arg(as));
}
