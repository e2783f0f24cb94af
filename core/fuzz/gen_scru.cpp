// Arbitrary times, random bytes, allowances and nodes into the SCRU128 and
// SCRU64 generators. Without restarts whatever they make must be strictly
// increasing, within each format's range, and SCRU64 must keep its node.
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "gen_input.h"
#include "kavo.h"

namespace {

uint64_t be(const uint8_t *bytes, int count) {
  uint64_t value = 0;
  for (int i = 0; i < count; i++) value = (value << 8) | bytes[i];
  return value;
}

size_t made_of(int64_t code, size_t n) {
  if (code < -(int64_t)n || code > (int64_t)n) abort();
  return code == 0 ? n : (size_t)(code > 0 ? code : -code) - 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GenInput in{data, size};
  const int64_t allowance = (int64_t)(in.u64() >> (in.byte() % 64));
  const int32_t reset = in.byte() & 1;
  const int32_t node_bits = 1 + in.byte() % 23;
  const int32_t node = (int32_t)(in.u64(4) & ((1u << node_bits) - 1));
  int64_t t = (int64_t)(in.u64() >> (in.byte() % 64));
  std::vector<int64_t> ms;
  std::vector<uint8_t> random;
  while (in.left() > 0 && ms.size() < 2048) {
    uint8_t step = in.byte();
    if (step == 0xFF) t = (int64_t)in.u64();
    else t = (int64_t)((uint64_t)t + (uint64_t)(int64_t)((int8_t)step * 64));
    ms.push_back(t);
    for (int i = 0; i < KAVO_SCRU128_RANDOM; i++) random.push_back(in.byte());
  }
  const size_t n = ms.size();

  kavo_scru128_state s128 = {};
  std::vector<uint8_t> out128(n * 16 + 1);
  size_t made = made_of(kavo_gen_scru128(n, ms.data(), random.data(), allowance, reset, &s128,
                                         out128.data()), n);
  for (size_t i = 0; i < made; i++) {
    if (be(&out128[i * 16], 6) > 0xFFFFFFFFFFFEull) abort();
    if (!reset && i > 0 && memcmp(&out128[(i - 1) * 16], &out128[i * 16], 16) >= 0) abort();
  }

  kavo_scru64_state s64 = {};
  std::vector<uint8_t> out64(n * 8 + 1);
  made = made_of(kavo_gen_scru64(n, ms.data(), random.data(), node, node_bits, allowance, reset,
                                 &s64, out64.data()), n);
  const int counter_bits = 24 - node_bits;
  for (size_t i = 0; i < made; i++) {
    uint64_t value = be(&out64[i * 8], 8);
    if (value >= 4738381338321616896ull) abort();  // 36^12: twelve base-36 digits
    if (((value & 0xFFFFFF) >> counter_bits) != (uint64_t)node) abort();
    if (!reset && i > 0 && value <= be(&out64[(i - 1) * 8], 8)) abort();
  }
  return 0;
}
