// Sorting identifier vectors by their bytes, from ten thousand to ten
// million elements: the time per element should stay level. The rows are
// allocated once, outside the timing, so that the figures show the sort and
// not what the system charges for memory new to the process.
//
//   kavo_bench --benchmark_filter=PlanesSort
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "idvec/planes.h"
#include "kavo.h"

namespace {

constexpr uint32_t kWidth = 16;

// UUIDv7-like elements in random order: a 48-bit millisecond time spread
// over about ten seconds, the version, then random bytes.
struct Planes {
  std::vector<std::vector<uint8_t>> bytes;
  std::vector<const uint8_t *> pointers;

  explicit Planes(uint64_t n) : bytes(kWidth, std::vector<uint8_t>(n)) {
    std::mt19937_64 random(42);
    const uint64_t start = 1765000000000;
    for (uint64_t i = 0; i < n; i++) {
      const uint64_t ms = start + random() % 10000, tail = random(), more = random();
      for (uint32_t k = 0; k < 6; k++) bytes[k][i] = static_cast<uint8_t>(ms >> (8 * (5 - k)));
      for (uint32_t k = 6; k < kWidth; k++)
        bytes[k][i] = static_cast<uint8_t>((k < 12 ? tail : more) >> (8 * (k % 6)));
      bytes[6][i] = static_cast<uint8_t>(0x70 | (bytes[6][i] & 0x0F));
    }
    for (auto &plane : bytes) pointers.push_back(plane.data());
  }
};

void BM_PlanesSort(benchmark::State &state) {
  const uint64_t n = static_cast<uint64_t>(state.range(0));
  Planes planes(n);
  std::vector<uint64_t> rows(n * kavo_sorted_words(kWidth));
  for (auto _ : state) {
    kavo_sorted sorted;
    benchmark::DoNotOptimize(
        kavo_planes_sort(planes.pointers.data(), kWidth, nullptr, n, rows.data(), &sorted));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_PlanesSort)
    ->RangeMultiplier(10)
    ->Range(10000, 10000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
