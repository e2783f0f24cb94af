// Throughput of name-based UUIDs (versions 3 and 5) over 100,000 names of
// 24 bytes in one namespace, beside the bare libcrypto digests of the same
// 40-byte messages, so that the cost above the hash itself shows.
#include <benchmark/benchmark.h>

#include <string.h>

#include <string>
#include <vector>

#include "generate/generate_internal.h"
#include "kavo.h"
#include "shared/hash.h"

namespace {

const size_t kElements = 100000;
const size_t kNameBytes = 24;

struct Names {
  std::vector<std::string> texts;
  std::vector<const uint8_t *> pointers;
  std::vector<uint64_t> lengths;
  Names() : texts(kElements), pointers(kElements), lengths(kElements, kNameBytes) {
    for (size_t i = 0; i < kElements; i++) {
      texts[i] = "user-" + std::to_string(1000000000000000000ull + i);
      texts[i].resize(kNameBytes, '.');
      pointers[i] = reinterpret_cast<const uint8_t *>(texts[i].data());
    }
  }
};

void BM_UuidName(benchmark::State &state) {
  const int32_t version = static_cast<int32_t>(state.range(0));
  Names names;
  std::vector<uint8_t> out(16 * kElements);
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavo_gen_uuid_name(kElements, version, kavo_uuid_namespace("url", 3),
                                                1, names.pointers.data(), names.lengths.data(),
                                                out.data()));
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_UuidName)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// The floor: one open digest, restarted for every 40-byte message.
void BM_DigestOnly(benchmark::State &state) {
  const int32_t algorithm = static_cast<int32_t>(state.range(0));
  Names names;
  uint8_t message[16 + kNameBytes] = {0};
  uint8_t hash[KAVO_HASH_MAX_SIZE];
  kavo_digest digest;
  if (kavo_digest_open(&digest, algorithm) != 0) {
    state.SkipWithError("no such digest");
    return;
  }
  for (auto _ : state) {
    for (size_t i = 0; i < kElements; i++) {
      memcpy(message + 16, names.pointers[i], kNameBytes);
      kavo_digest_start(&digest);
      kavo_digest_add(&digest, message, sizeof message);
      kavo_digest_finish(&digest, hash);
      benchmark::DoNotOptimize(hash);
    }
  }
  kavo_digest_close(&digest);
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_DigestOnly)->Arg(KAVO_HASH_MD5)->Arg(KAVO_HASH_SHA1)->Unit(benchmark::kMillisecond);

}  // namespace
