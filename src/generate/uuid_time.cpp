// Versions 1 and 6: a 60-bit count of 100-ns ticks since 1582-10-15, a
// 14-bit clock sequence and a 6-byte node. Version 1 writes the tick count
// low word first; version 6 writes it most significant first, so that its
// bytes sort by time.
//
//   version 1:  0 ........ 3   4 .... 5   6            7         8 ... 9    10 .. 15
//              +-------------+----------+------------+---------+----------+--------+
//              | t 31-0      | t 47-32  | 1 | t59-56 | t 55-48 | 10 | seq | node   |
//              +-------------+----------+------------+---------+----------+--------+
//   version 6:  0 ................... 5   6            7         8 ... 9    10 .. 15
//              +------------------------+------------+---------+----------+--------+
//              | t 59-12                | 6 | t 11-8 | t 7-0   | 10 | seq | node   |
//              +------------------------+------------+---------+----------+--------+
#include <string.h>

#include "../kavo.h"
#include "../shared/big_endian.h"
#include "../shared/time_units.h"
#include "../shared/uuid_layout.h"
#include "generate_internal.h"

namespace {

const int32_t kClockSeqCount = 16384;  // 14 bits
const int kNodeBytes = 6;
const int kVersion1 = 1;
const int kVersion6 = 6;

void write_clock_seq_and_node(uint8_t *out, int32_t clock_seq, const uint8_t *node) {
  out[8] = kavo_uuid::variant_byte(static_cast<uint64_t>(clock_seq >> 8));
  out[9] = static_cast<uint8_t>(clock_seq);
  memcpy(out + 10, node, kNodeBytes);
}

void write_version1(uint8_t *out, uint64_t t) {
  kavo_put_be(out, 4, t);            // bits 31-0
  kavo_put_be(out + 4, 2, t >> 32);  // bits 47-32
  out[6] = kavo_uuid::version_byte(kVersion1, t >> 56);
  out[7] = static_cast<uint8_t>(t >> 48);
}

void write_version6(uint8_t *out, uint64_t t) {
  kavo_put_be(out, 6, t >> 12);  // bits 59-12
  out[6] = kavo_uuid::version_byte(kVersion6, t >> 8);
  out[7] = static_cast<uint8_t>(t);
}

}  // namespace

// Versions 1 and 6 share one count of 100-ns ticks since 1582-10-15.
KAVO_TIME_FACTS(uuid6, facts, "UUIDv6", &kavo_fmt_uuid, -kavo_uuid::kGregorianToUnix100ns, 1,
                kavo_uuid::kTicksBits, kavo_time_shape::last_of(kavo_uuid::kTicksBits),
                kavo_time::kTicksPerMicrosecond, "UUID versions 1 and 6");

extern "C" uint64_t kavo_gen_uuid_time(uint64_t n, int32_t version, const int64_t *ticks,
                                       int32_t *clock_seq, const uint8_t *node,
                                       int64_t allowance_ticks, kavo_uuid1_state *state,
                                       uint8_t *out) {
  for (uint64_t i = 0; i < n; i++, out += kavo_uuid::kWidth) {
    const int64_t reading = ticks[i];
    const bool restart =
        !state->set || kavo_clock_fell_back(state->clock_ticks, allowance_ticks, reading);
    int64_t t = reading;
    if (state->set && state->last_ticks >= t) {
      // While the clock holds (it stands at most the allowance behind its
      // largest reading) the ticks run on from the last one, also ahead of
      // the clock; a clock that fell back further keeps its own time, and
      // the new clock sequence tells the repeated times apart.
      if (restart)
        *clock_seq = (*clock_seq + 1) % kClockSeqCount;
      else
        t = state->last_ticks + 1;
    }
    // Outside the 60 bits (a negative count reads as a huge one): no UUID
    // is made for a time it cannot hold.
    if (static_cast<uint64_t>(t) > static_cast<uint64_t>(kavo_time_uuid6.last)) return i + 1;
    if (restart || reading > state->clock_ticks) state->clock_ticks = reading;
    state->last_ticks = t;
    state->set = 1;
    if (version == 1)
      write_version1(out, static_cast<uint64_t>(t));
    else
      write_version6(out, static_cast<uint64_t>(t));
    write_clock_seq_and_node(out, *clock_seq, node);
  }
  return 0;
}
