// Throughput of the UUID and ULID generators over one million elements from
// one clock reading, random bytes drawn once outside the timing loop; and
// of the system entropy source for the same number of bytes.
#include <benchmark/benchmark.h>

#include <vector>

#include "kavo.h"

namespace {

const size_t kElements = 1000000;

void BM_GenUuid7(benchmark::State &state) {
  std::vector<int64_t> ms(kElements, 1700000000000);
  // A version 7 UUID has 48 bits of time, and the 80 bits after it take at most 10 random bytes,
  // hence 10 bytes in and 16 out per element.
  std::vector<uint8_t> random(10 * kElements), out(16 * kElements);
  kavo_entropy(random.data(), random.size());
  for (auto _ : state) {
    // All elements share one millisecond, so what the generator remembers from one to the next
    // matters. A fresh state makes every pass start alike.
    kavo_uuid7_state own = {};
    benchmark::DoNotOptimize(
        kavo_gen_uuid7(kElements, ms.data(), random.data(), 10000, &own, out.data()));
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_GenUuid7)->Unit(benchmark::kMillisecond);

void BM_GenUuid4(benchmark::State &state) {
  // Input and output are separate buffers of the same size, so the random bytes stay as drawn and
  // can be used again in every pass.
  std::vector<uint8_t> random(16 * kElements), out(16 * kElements);
  kavo_entropy(random.data(), random.size());
  for (auto _ : state) {
    kavo_gen_uuid_random(kElements, 4, random.data(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_GenUuid4)->Unit(benchmark::kMillisecond);

void BM_GenUlid(benchmark::State &state) {
  std::vector<int64_t> ms(kElements, 1700000000000);
  std::vector<uint8_t> random(10 * kElements), out(16 * kElements);
  kavo_entropy(random.data(), random.size());
  for (auto _ : state) {
    // As with version 7, the state starts empty in each pass, so no pass continues the sequence of
    // the one before.
    kavo_ulid_state own = {0, 0, {0}};
    benchmark::DoNotOptimize(
        kavo_gen_ulid(kElements, ms.data(), random.data(), 0, &own, out.data()));
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_GenUlid)->Unit(benchmark::kMillisecond);

// The 16,000,000 bytes drawn per pass are what BM_GenUuid4 consumes per pass, so adding the two
// times gives the cost of a million version 4 UUIDs with their randomness.
void BM_EntropyForAMillionUuids(benchmark::State &state) {
  std::vector<uint8_t> random(16 * kElements);
  for (auto _ : state) benchmark::DoNotOptimize(kavo_entropy(random.data(), random.size()));
  state.SetBytesProcessed(state.iterations() * random.size());
}
BENCHMARK(BM_EntropyForAMillionUuids)->Unit(benchmark::kMillisecond);

}  // namespace
