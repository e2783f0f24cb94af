// The uuid record's text forms: parse and format per form, and the time
// check that follows every parse of an "rfc" UUID.
#include <benchmark/benchmark.h>

#include <string>

#include "kavo.h"

namespace {

const uint8_t kExample[16] = {0x01, 0x7f, 0x22, 0xe2, 0x79, 0xb0, 0x7c, 0xc3,
                              0x98, 0xc4, 0xdc, 0x0c, 0x0c, 0x07, 0x39, 0x8f};

std::string text_of(int form) {
  char text[KAVO_TEXT_BUFFER];
  return std::string(text, kavo_fmt_uuid.format(kExample, form, nullptr, text));
}

void BM_UuidParseForm(benchmark::State &state) {
  const int form = static_cast<int>(state.range(0));
  const std::string text = text_of(form);
  uint8_t bytes[KAVO_BYTES_BUFFER];
  kavo_context context;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavo_fmt_uuid.parse(text.data(), text.size(), form, bytes, &context));
    benchmark::DoNotOptimize(bytes);
  }
}

void BM_UuidFormatForm(benchmark::State &state) {
  const int form = static_cast<int>(state.range(0));
  char out[KAVO_TEXT_BUFFER];
  for (auto _ : state) {
    benchmark::DoNotOptimize(kavo_fmt_uuid.format(kExample, form, nullptr, out));
    benchmark::DoNotOptimize(out);
  }
}

void BM_UuidTimeCheck(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(kavo_fmt_uuid.time_in_range(kExample, 1.7e12, 0));
}

// Default form, the other hexadecimal forms, base58, base62 and words.
BENCHMARK(BM_UuidParseForm)->Arg(-1)->Arg(1)->Arg(2)->Arg(9)->Arg(10)->Arg(16);
BENCHMARK(BM_UuidFormatForm)->Arg(-1)->Arg(1)->Arg(2)->Arg(9)->Arg(10)->Arg(16);
BENCHMARK(BM_UuidTimeCheck);

}  // namespace
