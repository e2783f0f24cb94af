// The generators that take times in milliseconds and random bytes, each a
// KAVO_TIMED_GEN of the format list (kavo.h), made by one engine:
// kavo_timed_ids, which kavo_c_ulid and kavo_c_ksuid call, and
// kavo_c_timed_as, which reaches every row from R by its format's name.
// UPID, whose generator also takes the tail of its prefix, runs on the same
// engine from its own routine (ulid_routines.cpp).
#include <string.h>

#include "../kavo_host.h"
#include "../shared/time_units.h"
#include "generate_internal.h"

namespace {

using kavo_time::kTicksPerMillisecond;

// Their names, comma-separated: ",ulid,ksuid" past its comma.
#define KAVO_TIMED_GEN(facts) "," #facts
const char *const kNames = &KAVO_FORMAT_LIST(KAVO_TIMED_GEN_OF)[1];
#undef KAVO_TIMED_GEN

// The row `format` names, else "kavo: `format` must be one of ...".
const kavo_timed_gen *gen_arg(SEXP format) {
  if (!kavo_is_string(format)) Rf_error("kavo: `format` must be a single string");
  const char *name = CHAR(STRING_ELT(format, 0));
  const kavo_timed_gen *gen = kavo_timed_gen_find(name);
  if (gen == nullptr) kavo_unknown_name("format", name, kNames);
  return gen;
}

}  // namespace

extern "C" {

uint64_t kavo_timed_count(SEXP n) {
  // A forked child starts a state of its own rather than count on from its
  // parent's last identifier.
  kavo_generator_process_check();
  return kavo_n_arg(n);
}

SEXP kavo_timed_ids(const kavo_timed_gen *gen, SEXP n, SEXP time, SEXP random, SEXP allowance,
                    int as) {
  const uint64_t count = kavo_timed_count(n);
  const int64_t allowance_ms = gen->allowance ? kavo_truncate_i64(Rf_asReal(allowance)) : 0;
  return kavo_timed_make(gen, count, time, random, allowance_ms, nullptr, as);
}

SEXP kavo_timed_make(const kavo_timed_gen *gen, uint64_t n, SEXP time, SEXP random,
                     int64_t allowance_ms, void *call_state, int as) {
  const int64_t *ms = kavo_time_arg_ms(time, n);
  // A time outside the format's range would be written as another time.
  kavo_time_range_arg(time, ms, n, gen->facts, kTicksPerMillisecond);
  uint8_t *seeds = static_cast<uint8_t *>(kavo_buffer(n, gen->random));
  if (kavo_random_arg(random, n * gen->random, seeds) != 0) return R_NilValue;

  // A call with its times and random bytes given gives the same identifiers
  // whatever came before: it starts a state of its own.
  void *state = call_state != nullptr ? call_state : gen->process_state;
  if (call_state == nullptr && gen->state_size > 0 && kavo_deterministic(time, random)) {
    state = kavo_buffer(1, gen->state_size);
    memset(state, 0, gen->state_size);
  }
  const uint32_t width = gen->facts->format->width;
  uint8_t *out = static_cast<uint8_t *>(kavo_buffer(n, width));
  // In pieces, so that an interrupt can stop a long call.
  kavo_work work = KAVO_WORK_START;
  for (uint64_t at = 0, end; at < n; at = end) {
    end = kavo_work_piece(&work, at, n, KAVO_WORK_GENERATE);
    const uint64_t stopped = gen->write(end - at, ms + at, seeds + at * gen->random, allowance_ms,
                                        state, out + at * width);
    if (stopped != 0) return kavo_stop_result(gen->stop_sign * static_cast<int64_t>(at + stopped));
  }
  return kavo_generated_result(gen->facts->format, out, n, as);
}

SEXP kavo_c_timed_as(SEXP format, SEXP n, SEXP time, SEXP random, SEXP allowance, SEXP as) {
  const int shape = kavo_as_arg(as);
  return kavo_timed_ids(gen_arg(format), n, time, random, allowance, shape);
}

}  // extern "C"
