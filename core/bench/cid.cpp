// CID reading and writing: a typical raw sha2-256 CID in its canonical base32
// text, in base58btc (the quadratic radix path) and as version 0.
#include <benchmark/benchmark.h>

#include <string.h>

#include <string>

#include "kavo.h"

namespace {

// The order is a contract: the benchmarks below take an index into this table as their argument, 0
// for base32, 1 for base58btc and 2 for version 0, so a text added or moved changes what the
// registrations measure.
const char *const kCidTexts[] = {
    "bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli",
    "zb2rhjyhUAuMEbrEmjXTSHduFd8xXr7HNdLA7oT2xnNEmQtE5",
    "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU",
};

void BM_CidParse(benchmark::State &state) {
  const std::string text = kCidTexts[state.range(0)];
  uint8_t bytes[128];
  kavo_cid_info info;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavo_cid_parse(text.data(), text.size(), bytes, &info));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CidParse)->DenseRange(0, 2);

void BM_CidText(benchmark::State &state) {
  const std::string text = kCidTexts[state.range(0)];
  uint8_t bytes[128];
  kavo_cid_info info;
  // Formatting starts from the binary form, so the text is parsed once before timing starts, and
  // info.size then tells kavo_cid_text how many of the 128 bytes count.
  kavo_cid_parse(text.data(), text.size(), bytes, &info);
  char out[2 * 128 + 8];
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavo_cid_text(bytes, info.size, out));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CidText)->Arg(0)->Arg(2);

void BM_CidRead(benchmark::State &state) {
  // Version 1, codec raw, hash sha2-256 and a digest length of 0x20, which is 32: 4 header bytes
  // and 32 digest bytes give the 36. The digest bytes are left zero.
  uint8_t bytes[36] = {0x01, 0x55, 0x12, 0x20};
  kavo_cid_info info;
  for (auto _ : state) benchmark::DoNotOptimize(kavo_cid_read(bytes, sizeof bytes, &info));
}
BENCHMARK(BM_CidRead);

}  // namespace
