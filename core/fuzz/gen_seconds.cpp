// Arbitrary times, at and past each format's range among them, into the
// KSUID and XID/ObjectID generators, which count whole seconds in 32 bits.
// Each must stop at the first time outside its range and nowhere else, and
// every identifier made must hold exactly its own time.
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "gen_input.h"
#include "generate/generate_internal.h"
#include "kavo.h"

namespace {

const size_t kMaxElements = 256;
const int64_t kLastSecond = 0xFFFFFFFF;
const int64_t kKsuidEpochMs = INT64_C(1400000000000);
const int64_t kKsuidLastMs = (INT64_C(1400000000) + kLastSecond) * 1000 + 999;

uint64_t be(const uint8_t *bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; i++) value = (value << 8) | bytes[i];
  return value;
}

int64_t floor_div(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// A time near one of the edges, or anywhere.
int64_t pick(GenInput &in, int64_t first, int64_t last) {
  const int64_t near[] = {first, last, 0, INT64_MIN, INT64_MAX};
  const uint8_t b = in.byte();
  // Unsigned addition: wrapping past the extremes is defined.
  if (b < 200)
    return static_cast<int64_t>(
        static_cast<uint64_t>(near[b % 5]) +
        static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(in.byte()))));
  return static_cast<int64_t>(in.u64());
}

// The stop is at the first element outside first..last, and only there.
size_t check_stop(uint64_t stopped, const std::vector<int64_t> &t, int64_t first, int64_t last) {
  size_t expected = t.size();
  for (size_t i = 0; i < t.size(); i++)
    if (t[i] < first || t[i] > last) {
      expected = i;
      break;
    }
  if (stopped != (expected == t.size() ? 0 : expected + 1)) abort();
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GenInput in{data, size};
  const size_t n = in.byte() % (kMaxElements + 1);

  std::vector<int64_t> ms(n);
  for (int64_t &t : ms) t = pick(in, kKsuidEpochMs, kKsuidLastMs);
  std::vector<uint8_t> random(n * KAVO_KSUID_RANDOM + 1, 0x5A), out(n * 20 + 1);
  size_t made = check_stop(kavo_gen_ksuid(n, ms.data(), random.data(), out.data()), ms,
                           kKsuidEpochMs, kKsuidLastMs);
  for (size_t i = 0; i < made; i++)
    if (be(&out[i * 20], 4) != static_cast<uint64_t>(floor_div(ms[i], 1000) - 1400000000)) abort();

  std::vector<int64_t> seconds(n);
  for (int64_t &t : seconds) t = pick(in, 0, kLastSecond);
  const uint8_t middle[KAVO_XID_MIDDLE] = {1, 2, 3, 4, 5};
  kavo_counter_state counter = {1, static_cast<uint32_t>(in.u64(3))};
  const uint32_t start = counter.counter;
  made = check_stop(kavo_gen_xid(n, seconds.data(), middle, &counter, out.data()), seconds, 0,
                    kLastSecond);
  for (size_t i = 0; i < made; i++) {
    if (be(&out[i * 12], 4) != static_cast<uint64_t>(seconds[i])) abort();
    if (memcmp(&out[i * 12 + 4], middle, KAVO_XID_MIDDLE) != 0) abort();
    if (be(&out[i * 12 + 9], 3) != ((start + i) & 0xFFFFFF)) abort();
  }
  if (counter.counter != ((start + made) & 0xFFFFFF)) abort();
  return 0;
}
