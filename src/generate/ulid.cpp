// ULIDs: a 48-bit Unix time in milliseconds and 80 random bits. Within one
// millisecond (or while the clock stands back by no more than the
// allowance) the random part of the last ULID is counted up by one, so the
// identifiers keep the order made; the time never moves forward on its own.
// The bytes are laid out as src/shared/ulid_layout.h shows.
#include <string.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "../shared/time_units.h"
#include "../shared/ulid_layout.h"
#include "generate_internal.h"

namespace {

using kavo_ulid::kRandomBytes;
using kavo_ulid::kTimeBytes;

// Adds one to the 80-bit number; returns 0 when it wraps past all ones.
int increment(uint8_t *part) {
  for (int b = kRandomBytes - 1; b >= 0; b--)
    if (++part[b] != 0) return 1;
  return 0;
}

}  // namespace

KAVO_TIME_FACTS(ulid, from_1970, "ULID", &kavo_fmt_ulid, kavo_time::kTicksPerMillisecond,
                kavo_ulid::kTimeBits, kavo_time::kTicksPerMillisecond);

extern "C" uint64_t kavo_gen_ulid(uint64_t n, const int64_t *ms, const uint8_t *random,
                                  int64_t allowance_ms, kavo_ulid_state *state, uint8_t *out) {
  for (uint64_t i = 0; i < n; i++, random += kRandomBytes, out += kavo_fmt_ulid.width) {
    // A clock outside the 48 bits: no ULID can hold it.
    if (ms[i] < 0 || ms[i] > kavo_time_ulid.last) return i + 1;
    // The time never runs ahead of the clock, so last_ms is also the
    // largest clock reading since the state was (re)started.
    if (state->set && ms[i] <= state->last_ms &&
        !kavo_clock_fell_back(state->last_ms, allowance_ms, ms[i])) {
      if (!increment(state->random)) {
        // Spent: the part stays at its largest value, so every later call
        // within the same millisecond stops too.
        memset(state->random, 0xFF, kRandomBytes);
        return i + 1;
      }
    } else {
      state->last_ms = ms[i];
      memcpy(state->random, random, kRandomBytes);
      state->set = 1;
    }
    kavo_put_be(out, kTimeBytes, static_cast<uint64_t>(state->last_ms));
    memcpy(out + kTimeBytes, state->random, kRandomBytes);
  }
  return 0;
}

// kavo_gen_ulid as the engine calls it: ULIDs take an allowance and carry
// their last time and random part, and only a spent random part stops a
// call (a time they cannot hold is refused before).
extern "C" uint64_t kavo_timed_write_ulid(uint64_t n, const int64_t *ms, const uint8_t *random,
                                          int64_t allowance_ms, void *state, uint8_t *out) {
  return kavo_gen_ulid(n, ms, random, allowance_ms, static_cast<kavo_ulid_state *>(state), out);
}

KAVO_TIMED_GEN_ROW(ulid, kRandomBytes, 1, sizeof(kavo_ulid_state), &kavo_ulid_process, +1);
