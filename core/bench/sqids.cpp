// The Sqids engine: one configuration, then encoding and decoding of short
// lists, with and without padding (padding makes every blocklist check run
// over a long text).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "kavo.h"

namespace {

const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The storage handed to kavo_sqids_init sits beside the context, so both live equally long and
// whatever the context refers to there stays valid while it is used.
struct Configured {
  kavo_sqids context;
  const char *storage[KAVO_SQIDS_BLOCKLIST_COUNT];
  explicit Configured(uint32_t min_length) {
    // Subtracting 1 leaves out the terminating zero, which would otherwise count as a 63rd symbol.
    kavo_sqids_init(&context, kAlphabet, sizeof kAlphabet - 1, min_length, nullptr, 0, storage);
  }
};

void BM_SqidsInitDefault(benchmark::State &state) {
  for (auto _ : state) {
    Configured configured(0);
    benchmark::DoNotOptimize(configured.context.blocklist_len);
  }
}
BENCHMARK(BM_SqidsInitDefault);

void BM_SqidsEncodeThree(benchmark::State &state) {
  Configured configured(static_cast<uint32_t>(state.range(0)));
  char out[512];
  uint64_t numbers[3] = {1, 2, 3};
  for (auto _ : state) {
    // Changing the first number gives every pass a new list, so the figure does not rest on a
    // single input.
    numbers[0]++;
    benchmark::DoNotOptimize(kavo_sqids_encode(&configured.context, numbers, 3, out));
  }
}
BENCHMARK(BM_SqidsEncodeThree)->Arg(0)->Arg(62);

void BM_SqidsDecodeThree(benchmark::State &state) {
  Configured configured(static_cast<uint32_t>(state.range(0)));
  std::vector<std::string> texts;
  // A pool of 1024 different texts is encoded before timing; for i = 1 the list is 1, 7919,
  // 1000001.
  for (uint64_t i = 0; i < 1024; i++) {
    char out[512];
    uint64_t numbers[3] = {i, i * 7919, 1000000 + i};
    int32_t n = kavo_sqids_encode(&configured.context, numbers, 3, out);
    // The text is taken by its returned length, not by a terminating zero.
    texts.emplace_back(out, n);
  }
  uint64_t numbers[300];
  size_t i = 0;
  for (auto _ : state) {
    // The index wraps with the modulo, so pass 1024 takes text 0 again.
    const std::string &text = texts[i++ % texts.size()];
    benchmark::DoNotOptimize(
        kavo_sqids_decode(&configured.context, text.data(), text.size(), numbers));
  }
}
BENCHMARK(BM_SqidsDecodeThree)->Arg(0)->Arg(62);

}  // namespace
