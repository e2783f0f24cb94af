// KSUID generation: whole seconds since the KSUID epoch and 128 random bits.
//
//   byte  0            4                                   20
//         +------------+-----------------------------------+
//         | seconds 32 | payload (random) 128              |
//         +------------+-----------------------------------+
#include <string.h>

#include "../kavo.h"
#include "generate_internal.h"
#include "big_endian.h"

namespace {

const int kWidth = 20;
// 2014-05-13T16:53:20Z in Unix seconds.
const int64_t kEpochSeconds = 1400000000;
const int64_t kMsPerSecond = 1000;
const int64_t kLastSecond = 0xFFFFFFFF;  // from the epoch

int64_t floor_div(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

extern "C" {

uint64_t kavo_gen_ksuid(uint64_t n, const int64_t *ms, const uint8_t *random, uint8_t *out) {
  for (uint64_t i = 0; i < n; i++) {
    uint8_t *id = out + i * kWidth;
    const int64_t seconds = floor_div(ms[i], kMsPerSecond) - kEpochSeconds;
    if (seconds < 0 || seconds > kLastSecond) return i + 1;
    kavo_put_be(id, 4, (uint64_t)seconds);
    memcpy(id + 4, random + i * KAVO_KSUID_RANDOM, KAVO_KSUID_RANDOM);
  }
  return 0;
}

}  // extern "C"
