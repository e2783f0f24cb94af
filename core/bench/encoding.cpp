// Encode and decode throughput of the engine for a bit-group and the radix
// encodings at an identifier's size, 1 KiB and 64 KiB; base64 also at
// 100 MB, beside memcpy of the same bytes as the floor of any pass over them.
#include <benchmark/benchmark.h>

#include <string.h>

#include <random>
#include <vector>

#include "kavo.h"

namespace {

std::vector<uint8_t> random_bytes(size_t n) {
  // The fixed seed gives the same bytes in every run, so results can be compared between builds.
  // Each draw has 32 bits, of which the low 8 are kept.
  std::mt19937 rng(1);
  std::vector<uint8_t> bytes(n);
  for (uint8_t &b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

void BM_EncodingEncode(benchmark::State &state, int32_t number) {
  const std::vector<uint8_t> bytes = random_bytes(static_cast<size_t>(state.range(0)));
  std::vector<char> text(kavo_enc_max_len(number, bytes.size(), nullptr, 0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        kavo_encode_all(number, bytes.data(), bytes.size(), nullptr, "", 0, text.data()));
  }
  // The rate counts raw bytes, not characters of text. Decoding does the same, so both directions
  // and memcpy can be compared directly.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_EncodingDecode(benchmark::State &state, int32_t number) {
  const std::vector<uint8_t> bytes = random_bytes(static_cast<size_t>(state.range(0)));
  std::vector<char> text(kavo_enc_max_len(number, bytes.size(), nullptr, 0));
  // The buffer has the maximum length for this size, which the text may not fill, so the decoder
  // gets the length the encoder returned and never sees the unused tail.
  const int32_t len =
      kavo_encode_all(number, bytes.data(), bytes.size(), nullptr, "", 0, text.data());
  std::vector<uint8_t> out(kavo_dec_max_len(static_cast<uint64_t>(len)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        kavo_decode_all(number, text.data(), static_cast<uint64_t>(len), nullptr, -1, out.data()));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// One use registers encoding and decoding at three sizes. The last registration has no semicolon,
// as the line that uses the macro supplies it.
#define KAVO_ENCODING_BENCH(name, number)                                             \
  BENCHMARK_CAPTURE(BM_EncodingEncode, name, number)->Arg(16)->Arg(1024)->Arg(65536); \
  BENCHMARK_CAPTURE(BM_EncodingDecode, name, number)->Arg(16)->Arg(1024)->Arg(65536)

void BM_Memcpy(benchmark::State &state) {
  const std::vector<uint8_t> bytes = random_bytes(static_cast<size_t>(state.range(0)));
  std::vector<uint8_t> copy(bytes.size());
  for (auto _ : state) {
    memcpy(copy.data(), bytes.data(), bytes.size());
    // Handing out the pointer and then clobbering memory makes the copied bytes count as read;
    // otherwise the compiler could drop the memcpy, since nothing here uses the copy.
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// This size stays out of the macro because the macro also serves the radix encodings, whose time
// grows with the square of the length: 100,000,000 bytes is about 1,526 times 65,536, so a pass
// would take some 2.3 million times as long.
const int64_t large_input = 100000000;

BENCHMARK(BM_Memcpy)->Arg(65536)->Arg(large_input);
BENCHMARK_CAPTURE(BM_EncodingEncode, base64_large, KAVO_ENC_BASE64)->Arg(large_input);
BENCHMARK_CAPTURE(BM_EncodingDecode, base64_large, KAVO_ENC_BASE64)->Arg(large_input);
KAVO_ENCODING_BENCH(base64, KAVO_ENC_BASE64);
KAVO_ENCODING_BENCH(hex, KAVO_ENC_HEX);
KAVO_ENCODING_BENCH(base32, KAVO_ENC_BASE32);
KAVO_ENCODING_BENCH(base58, KAVO_ENC_BASE58);
KAVO_ENCODING_BENCH(base62, KAVO_ENC_BASE62);
KAVO_ENCODING_BENCH(base64url, KAVO_ENC_BASE64URL);

}  // namespace
