// The routines that show and reset the generator state, and the switch that
// makes the entropy source fail for tests.
#include <string.h>

#include "../kavo_host.h"
#include "generate_internal.h"

namespace {

// The values index both the result list and kEntryNames, so a new entry goes before N_ENTRIES with
// its name at the same position.
enum Entry {
  ENTROPY,
  UUID7_LAST_MS,
  UUID7_COUNTER,
  UUID1_LAST_TICKS,
  UUID1_CLOCK_SEQ,
  ULID_LAST_MS,
  N_ENTRIES
};

const char *const kEntryNames[N_ENTRIES] = {"entropy",          "uuid7_last_ms",   "uuid7_counter",
                                            "uuid1_last_ticks", "uuid1_clock_seq", "ulid_last_ms"};

// A double is exact only up to 2^53, so larger values are rounded: 2^53 + 1 shows as 2^53.
SEXP real_or_na(int32_t set, int64_t value) {
  return Rf_ScalarReal(set ? static_cast<double>(value) : NA_REAL);
}

}  // namespace

extern "C" {

// Only TRUE turns the failure on; FALSE and NA turn it off.
SEXP kavo_c_entropy_fail(SEXP on) {
  kavo_entropy_set_failure(Rf_asLogical(on) == TRUE ? 1 : 0);
  return R_NilValue;
}

// SCRU128, SCRU64, Snowflake, XID and ObjectID state is not shown.
SEXP kavo_c_state(void) {
  // Must precede the reads below, or a forked child would show its parent's records.
  kavo_generator_process_check();
  SEXP state = PROTECT(Rf_allocVector(VECSXP, N_ENTRIES));
  SEXP names = PROTECT(Rf_allocVector(STRSXP, N_ENTRIES));
  for (int i = 0; i < N_ENTRIES; i++)
    SET_STRING_ELT(names, i, kavo_mkchar(kEntryNames[i], strlen(kEntryNames[i])));
  Rf_setAttrib(state, R_NamesSymbol, names);

  const char *source = kavo_entropy_source();
  SET_VECTOR_ELT(state, ENTROPY, Rf_ScalarString(kavo_mkchar(source, strlen(source))));
  SET_VECTOR_ELT(state, UUID7_LAST_MS,
                 real_or_na(kavo_uuid7_process.set, kavo_uuid7_process.last_ms));
  SET_VECTOR_ELT(
      state, UUID7_COUNTER,
      Rf_ScalarInteger(kavo_uuid7_process.set ? kavo_uuid7_process.counter : NA_INTEGER));
  SET_VECTOR_ELT(state, UUID1_LAST_TICKS,
                 real_or_na(kavo_uuid1_process.set, kavo_uuid1_process.last_ticks));
  // This field has no set flag: -1 marks it unset, and 0 is a value to show.
  SET_VECTOR_ELT(state, UUID1_CLOCK_SEQ,
                 Rf_ScalarInteger(kavo_uuid1_clock_seq >= 0 ? kavo_uuid1_clock_seq : NA_INTEGER));
  SET_VECTOR_ELT(state, ULID_LAST_MS, real_or_na(kavo_ulid_process.set, kavo_ulid_process.last_ms));
  UNPROTECT(2);
  return state;
}

SEXP kavo_c_reset_state(void) {
  // Notes the current process id, which the reset leaves alone; the reset then also clears the
  // Snowflake slots, which this check keeps.
  kavo_generator_process_check();
  kavo_generator_reset();
  return R_NilValue;
}

}  // extern "C"
