// Throughput of CUID2 generation (24 symbols) over 100,000 identifiers with
// their letters and salts drawn once outside the timing loop, beside the
// bare SHA3-512 digests of messages of the same length (about 90 bytes),
// and the drawing of letters and salts from the system's random source.
#include <benchmark/benchmark.h>

#include <vector>

#include "freeform/freeform.h"
#include "kavo.h"
#include "shared/hash.h"

namespace {

const size_t kElements = 100000;
const int32_t kLength = KAVO_CUID2_DEFAULT;
const char kFingerprint[] = "5kxbxm2wdmvcr9n4k1p0l1m3cu9qxzut";
// Time (8 digits), salt, counter (6 digits) and fingerprint.
const size_t kMessageBytes = 8 + kLength + 6 + sizeof kFingerprint - 1;

void BM_Cuid2(benchmark::State &state) {
  std::vector<char> letters(kElements), salts(kElements * kLength), out(kElements * kLength);
  std::vector<int64_t> ms(kElements, 1700000000000);
  std::vector<int32_t> lengths(kElements);
  kavo_cuid2_symbols(1, kElements, letters.data());
  kavo_cuid2_symbols(0, salts.size(), salts.data());
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavo_gen_cuid2(kElements, kLength, letters.data(), ms.data(),
                                            salts.data(), 123456789, kFingerprint,
                                            sizeof kFingerprint - 1, out.data(), lengths.data()));
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_Cuid2)->Unit(benchmark::kMillisecond);

void BM_Sha3Only(benchmark::State &state) {
  std::vector<uint8_t> message(kMessageBytes, 'x');
  uint8_t hash[KAVO_HASH_MAX_SIZE];
  kavo_digest digest;
  if (kavo_digest_open(&digest, KAVO_HASH_SHA3_512) != 0) {
    state.SkipWithError("no SHA3-512");
    return;
  }
  for (auto _ : state) {
    for (size_t i = 0; i < kElements; i++) {
      message[0] = static_cast<uint8_t>(i);
      kavo_digest_start(&digest);
      kavo_digest_add(&digest, message.data(), message.size());
      kavo_digest_finish(&digest, hash);
      benchmark::DoNotOptimize(hash);
    }
  }
  kavo_digest_close(&digest);
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_Sha3Only)->Unit(benchmark::kMillisecond);

void BM_Cuid2Draw(benchmark::State &state) {
  std::vector<char> letters(kElements), salts(kElements * kLength);
  for (auto _ : state) {
    kavo_cuid2_symbols(1, kElements, letters.data());
    kavo_cuid2_symbols(0, salts.size(), salts.data());
    benchmark::DoNotOptimize(salts.data());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_Cuid2Draw)->Unit(benchmark::kMillisecond);

}  // namespace
