// The generators of this family over one call's worth of identifiers: the
// per-element loop alone, with times and random bytes prepared in advance
// (as the routines prepare them).
#include <benchmark/benchmark.h>

#include <vector>

#include "freeform/freeform.h"
#include "generate/generate_internal.h"
#include "kavo.h"

namespace {

const int64_t kNowMs = 1765000000000;
const size_t kCount = 100000;

void BM_GenScru128(benchmark::State &state) {
  std::vector<int64_t> ms(kCount, kNowMs);
  // Constant filler is enough, as only the loop is timed and drawing real random bytes would add
  // nothing to it.
  std::vector<uint8_t> random(kCount * KAVO_SCRU128_RANDOM, 0x5A);
  std::vector<uint8_t> out(kCount * 16);
  for (auto _ : state) {
    // The state is cleared for each pass. If it were carried over, a pass would start from where
    // the last one ended and the passes would no longer do the same work.
    kavo_scru128_state s = {};
    benchmark::DoNotOptimize(
        kavo_gen_scru128(kCount, ms.data(), random.data(), 10000, 0, &s, out.data()));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GenScru128);

void BM_GenScru64(benchmark::State &state) {
  std::vector<int64_t> ms(kCount, kNowMs);
  std::vector<uint8_t> random(kCount * KAVO_SCRU64_RANDOM, 0x01);
  std::vector<uint8_t> out(kCount * 8);
  for (auto _ : state) {
    kavo_scru64_state s = {};
    benchmark::DoNotOptimize(
        kavo_gen_scru64(kCount, ms.data(), random.data(), 3, 4, 10000, 0, &s, out.data()));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GenScru64);

void BM_GenKsuidXid(benchmark::State &state) {
  std::vector<int64_t> ms(kCount, kNowMs);
  std::vector<uint8_t> random(kCount * KAVO_KSUID_RANDOM, 0x33);
  // Twenty bytes is the size of a KSUID; the shorter 12-byte XIDs fit in the same buffer.
  std::vector<uint8_t> out(kCount * 20);
  const uint8_t middle[KAVO_XID_MIDDLE] = {1, 2, 3, 4, 5};
  for (auto _ : state) {
    // Argument 0 selects KSUID and 1 selects XID. The test runs once per 100,000 identifiers, so
    // it does not weigh on the figures.
    if (state.range(0) == 0) {
      kavo_gen_ksuid(kCount, ms.data(), random.data(), out.data());
    } else {
      kavo_counter_state counter = {1, 0};
      kavo_gen_xid(kCount, ms.data(), middle, &counter, out.data());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GenKsuidXid)->Arg(0)->Arg(1);

void BM_GenSnowflake(benchmark::State &state) {
  // The three widths add up to 63 bits, which leaves the top bit of a 64-bit identifier clear. The
  // 7 in node belongs to the middle part and fits its 10 bits.
  const int32_t widths[] = {41, 10, 12}, kinds[] = {0, 1, 2};
  kavo_layout layout;
  kavo_layout_build(3, widths, kinds, &layout);
  const uint64_t node[KAVO_LAYOUT_MAX_PARTS] = {0, 7, 0};
  std::vector<int64_t> times(kCount);
  // The time moves on by 1 ms every 4096 elements, as many as the last part's 12 bits can number.
  // Element 4095 still has kNowMs, element 4096 has one more, and the last element, 99,999, has
  // kNowMs + 24.
  for (size_t i = 0; i < kCount; i++) times[i] = kNowMs + static_cast<int64_t>(i / 4096);
  std::vector<uint8_t> out(kCount * 8);
  for (auto _ : state) {
    kavo_snowflake_state s = {};
    benchmark::DoNotOptimize(
        kavo_gen_snowflake(kCount, times.data(), &layout, node, 0, 0, &s, out.data()));
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GenSnowflake);

// One 21-symbol NanoID from one block, for alphabets of 64 (every byte
// taken) and 62 (a 35-byte block, bytes 248 to 255 dropped).
void BM_NanoidTake(benchmark::State &state) {
  const uint32_t size = static_cast<uint32_t>(state.range(0));
  std::vector<uint8_t> alphabet(size);
  // The symbols are consecutive codes from 33, up to 96 for a size of 64, so no two are equal and
  // all fit in a byte.
  for (uint32_t i = 0; i < size; i++) alphabet[i] = static_cast<uint8_t>('!' + i);
  const uint64_t step = kavo_nanoid_step(21, size);
  std::vector<uint8_t> block(step);
  // Multiplying by an odd number spreads the bytes without repeats: 11, 48, 85 and so on, modulo
  // 256. The highest of the first 35 is 245, below the dropped range, so one block fills all 21
  // symbols for the alphabet of 62 too.
  for (uint64_t i = 0; i < step; i++) block[i] = static_cast<uint8_t>(i * 37 + 11);
  char out[21];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        kavo_nanoid_take(block.data(), step, alphabet.data(), size, out, 0, 21));
    benchmark::ClobberMemory();
  }
  // An item here is one whole identifier, not one symbol.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NanoidTake)->Arg(64)->Arg(62);

}  // namespace
