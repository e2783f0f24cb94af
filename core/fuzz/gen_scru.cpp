// Arbitrary times, random bytes, allowances and nodes into the SCRU128 and
// SCRU64 generators, times at and past each format's range among them.
// Without restarts whatever they make must be strictly increasing; every
// identifier made was made for a time within the format's range and holds a
// time not earlier than that; SCRU64 must keep its node.
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "gen_input.h"
#include "generate/generate_internal.h"
#include "kavo.h"
#include "shared/scru64_layout.h"

namespace {

uint64_t be(const uint8_t *bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; i++) value = (value << 8) | bytes[i];
  return value;
}

size_t made_of(int64_t code, size_t n) {
  if (code < -static_cast<int64_t>(n) || code > static_cast<int64_t>(n)) abort();
  return code == 0 ? n : static_cast<size_t>(code > 0 ? code : -code) - 1;
}

// SCRU128 writes milliseconds up to 2^48 - 2; SCRU64 256-ms units up to
// 3^24 - 2, that is milliseconds up to 282429536480 * 256 - 1.
const uint64_t kScru128LastMs = 0xFFFFFFFFFFFEull;
const uint64_t kScru64LastUnit = 282429536479ull;
const int64_t kEdges[] = {
    static_cast<int64_t>(kScru128LastMs),
    static_cast<int64_t>(kScru128LastMs) + 1,
    static_cast<int64_t>(kScru128LastMs) + 2,
    static_cast<int64_t>((kScru64LastUnit + 1) << kavo_scru64::kUnitShift) - 1,
    static_cast<int64_t>((kScru64LastUnit + 1) << kavo_scru64::kUnitShift),
    -1,
    0,
    INT64_MIN,
    INT64_MAX};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GenInput in{data, size};
  const int64_t allowance = static_cast<int64_t>(in.u64() >> (in.byte() % 64));
  const int32_t reset = in.byte() & 1;
  const int32_t node_bits = 1 + in.byte() % 23;
  const int32_t node = static_cast<int32_t>(in.u64(4) & ((1u << node_bits) - 1));
  int64_t t = static_cast<int64_t>(in.u64() >> (in.byte() % 64));
  std::vector<int64_t> ms;
  std::vector<uint8_t> random;
  while (in.left() > 0 && ms.size() < 2048) {
    uint8_t step = in.byte();
    if (step == 0xFF)
      t = static_cast<int64_t>(in.u64());
    else if (step == 0xFE)
      t = kEdges[in.byte() % (sizeof kEdges / sizeof kEdges[0])];
    else
      t = static_cast<int64_t>(
          static_cast<uint64_t>(t) +
          static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(step) * 64)));
    ms.push_back(t);
    for (int i = 0; i < KAVO_SCRU128_RANDOM; i++) random.push_back(in.byte());
  }
  const size_t n = ms.size();

  kavo_scru128_state s128 = {};
  std::vector<uint8_t> out128(n * 16 + 1);
  size_t made = made_of(
      kavo_gen_scru128(n, ms.data(), random.data(), allowance, reset, &s128, out128.data()), n);
  for (size_t i = 0; i < made; i++) {
    const uint64_t written = be(&out128[i * 16], 6);
    if (written > kScru128LastMs || static_cast<uint64_t>(ms[i]) > kScru128LastMs) abort();
    if (written < static_cast<uint64_t>(ms[i])) abort();
    if (!reset && i > 0 && memcmp(&out128[(i - 1) * 16], &out128[i * 16], 16) >= 0) abort();
  }

  kavo_scru64_state s64 = {};
  std::vector<uint8_t> out64(n * 8 + 1);
  made = made_of(kavo_gen_scru64(n, ms.data(), random.data(), node, node_bits, allowance, reset,
                                 &s64, out64.data()),
                 n);
  const int counter_bits = 24 - node_bits;
  for (size_t i = 0; i < made; i++) {
    uint64_t value = be(&out64[i * 8], 8);
    if (value >= 4738381338321616896ull) abort();  // 36^12: twelve base-36 digits
    const uint64_t unit = static_cast<uint64_t>(ms[i]) >> kavo_scru64::kUnitShift;
    if (unit > kScru64LastUnit || (value >> 24) < unit) abort();
    if (((value & 0xFFFFFF) >> counter_bits) != static_cast<uint64_t>(node)) abort();
    if (!reset && i > 0 && value <= be(&out64[(i - 1) * 8], 8)) abort();
  }
  return 0;
}
