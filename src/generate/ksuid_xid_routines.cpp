// kavo_c_ksuid, kavo_c_xid and kavo_c_objectid: identifiers with a time in
// whole seconds, as text; the routines ending in _as take the shape of the
// result as a last argument. KSUIDs, read from milliseconds, are made by
// the engine of the timed generators (timed_routines.cpp). XID and ObjectID
// use values drawn once per process unless the caller gives `random`,
// which makes a call reproducible.
#include <string.h>

#include "../kavo_host.h"
#include "../shared/time_units.h"
#include "generate_internal.h"

namespace {

// XID and ObjectID read times in whole seconds.
using kavo_time::kTicksPerSecond;

const int kPidBytes = 2;

// Number of identifiers of an XID or ObjectID call: the length of `time`
// (kavo_time_arg_int refuses anything but a double vector).
uint64_t time_count(SEXP time) {
  return TYPEOF(time) == REALSXP ? static_cast<uint64_t>(XLENGTH(time)) : 0;
}

// The `value_length` bytes between the time and the counter, and the counter
// to count from: the process-wide ones, drawn once, or for a reproducible
// call the caller's `random_length` bytes (the value, then the counter's
// start). Null when the system random source fails.
kavo_counter_state *process_values(SEXP random, kavo_process_value *value, uint32_t value_length,
                                   uint32_t random_length, kavo_counter_state *shared,
                                   kavo_counter_state *own, uint8_t *middle) {
  if (random == R_NilValue) {
    if (kavo_process_values_draw(value, value_length, shared) != 0) return nullptr;
    memcpy(middle, value->bytes, value_length);
    return shared;
  }
  uint8_t given[KAVO_OBJECTID_RANDOM];  // the longer of the two formats' inputs
  kavo_raw_arg(random, random_length, given);
  memcpy(middle, given, value_length);
  *own = kavo_counter_from_bytes(given + value_length);
  return own;
}

// kavo_gen_xid in pieces, checking for an interrupt between them.
uint64_t xids(uint64_t count, const int64_t *times, const uint8_t *middle,
              kavo_counter_state *counter, uint8_t *out) {
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < count; at = end) {
    end = kavo_work_piece(&work, at, count, KAVO_WORK_GENERATE);
    const uint64_t stopped =
        kavo_gen_xid(end - at, times + at, middle, counter, out + at * kavo_fmt_xid.width);
    if (stopped != 0) return at + stopped;
  }
  return 0;
}

// Times a format would write as other ones (wrapped into its 32 bits of
// seconds) are refused; a forked child draws process values of its own
// rather than share its parent's machine id, random value and counters.

// What sets an XID apart from an ObjectID: the record, the time facts and
// the value drawn once per process, `value_length` bytes between the time
// and the counter (with the process id of an XID, 2 more), and the
// `random_length` bytes of a caller's `random`.
struct seconds_format {
  const kavo_format *record;
  const kavo_time_facts *facts;
  kavo_process_value *value;
  uint32_t value_length;
  uint32_t random_length;
  kavo_counter_state *counter;
};

const seconds_format kXid = {&kavo_fmt_xid,    &kavo_time_xid,  &kavo_xid_machine,
                             KAVO_XID_MACHINE, KAVO_XID_RANDOM, &kavo_xid_counter};
const seconds_format kObjectid = {&kavo_fmt_objectid,   &kavo_time_objectid,
                                  &kavo_objectid_value, KAVO_OBJECTID_VALUE,
                                  KAVO_OBJECTID_RANDOM, &kavo_objectid_counter};

// XIDs (with `pid` not null: the caller's machine id, if given, and the
// process id after it) and ObjectIDs.
SEXP seconds_ids(const seconds_format &format, SEXP time, SEXP random, SEXP machine, SEXP pid,
                 int as) {
  kavo_generator_process_check();
  const uint64_t count = time_count(time);
  const int64_t *times = kavo_time_arg_int(time, count);
  kavo_time_range_arg(time, times, count, format.facts, kTicksPerSecond);
  uint8_t *out = static_cast<uint8_t *>(kavo_buffer(count, format.record->width));

  uint8_t middle[KAVO_XID_MIDDLE];
  kavo_counter_state private_counter = {0, 0};
  kavo_counter_state *counter =
      process_values(random, format.value, format.value_length, format.random_length,
                     format.counter, &private_counter, middle);
  if (counter == nullptr) return R_NilValue;
  if (pid != nullptr) {
    // middle: machine id (3 bytes), then the process id (2 bytes)
    if (machine != R_NilValue) kavo_raw_arg(machine, KAVO_XID_MACHINE, middle);
    const uint32_t process = static_cast<uint32_t>(Rf_asInteger(pid));
    middle[KAVO_XID_MACHINE] = static_cast<uint8_t>(process >> 8);
    middle[KAVO_XID_MACHINE + kPidBytes - 1] = static_cast<uint8_t>(process);
  }

  const uint64_t stopped = xids(count, times, middle, counter, out);
  if (stopped != 0) return kavo_stop_result(-static_cast<int64_t>(stopped));
  return kavo_generated_result(format.record, out, count, as);
}

}  // namespace

extern "C" {

SEXP kavo_c_ksuid(SEXP n, SEXP time, SEXP random) {
  return kavo_timed_ids(&kavo_timed_gen_ksuid, n, time, random, R_NilValue, KAVO_AS_TEXT);
}

SEXP kavo_c_ksuid_as(SEXP n, SEXP time, SEXP random, SEXP as) {
  const int shape = kavo_as_arg(as);
  return kavo_timed_ids(&kavo_timed_gen_ksuid, n, time, random, R_NilValue, shape);
}

SEXP kavo_c_xid(SEXP time, SEXP machine, SEXP pid, SEXP random) {
  return seconds_ids(kXid, time, random, machine, pid, KAVO_AS_TEXT);
}

SEXP kavo_c_xid_as(SEXP time, SEXP machine, SEXP pid, SEXP random, SEXP as) {
  return seconds_ids(kXid, time, random, machine, pid, kavo_as_arg(as));
}

SEXP kavo_c_objectid(SEXP time, SEXP random) {
  return seconds_ids(kObjectid, time, random, nullptr, nullptr, KAVO_AS_TEXT);
}

SEXP kavo_c_objectid_as(SEXP time, SEXP random, SEXP as) {
  return seconds_ids(kObjectid, time, random, nullptr, nullptr, kavo_as_arg(as));
}

}  // extern "C"
