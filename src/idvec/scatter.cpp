// Results indexed by element, written in the order of sorted rows. Written
// straight to out[index], each write lands at a random place: one trip to
// memory per element (and a page-table walk) once the result outgrows the
// caches. Above a size, the writes go first to buckets, one per slice of
// the result small enough to stay in the cache (each bucket is filled in
// sequence), then bucket by bucket into its slice.
//
// Every index comes at most once, so bucket b never holds more pairs than
// slice b has elements: it takes the same place in the buffer as its slice
// in the result, and needs no counting pass.
#include "planes.h"

namespace {

// Below this many elements the result fits in the caches, or nearly, and
// direct writes cost less than the buffer's pass (bench/growth.R).
constexpr uint64_t kFromDefault = uint64_t(1) << 21;
// Slices of at least 2^16 elements (256 kB of result), with no more
// buckets than KAVO_SCATTER_BUCKETS: each bucket writes its own page.
constexpr uint32_t kSliceBitsDefault = 16;

uint64_t from_elements = kFromDefault;
uint32_t slice_bits = kSliceBitsDefault;

}  // namespace

extern "C" {

uint64_t kavo_scatter_pairs(uint64_t n) { return n >= from_elements && n > 0 ? n : 0; }

void kavo_scatter_start(kavo_scatter *scatter, int32_t *out, uint64_t n, uint64_t *pairs) {
  scatter->out = out;
  scatter->pairs = n > 0 ? pairs : nullptr;
  uint32_t bits = slice_bits;
  while ((n >> bits) >= KAVO_SCATTER_BUCKETS) bits++;
  scatter->shift = bits;
  scatter->buckets = static_cast<uint32_t>(n > 0 ? ((n - 1) >> bits) + 1 : 0);
  for (uint32_t b = 0; b < scatter->buckets; b++) scatter->fill[b] = 0;
}

void kavo_scatter_finish(kavo_scatter *scatter) {
  if (scatter->pairs == nullptr) return;
  int32_t *out = scatter->out;
  for (uint32_t b = 0; b < scatter->buckets; b++) {
    const uint64_t *pair = scatter->pairs + (static_cast<uint64_t>(b) << scatter->shift);
    for (uint32_t i = 0, m = scatter->fill[b]; i < m; i++)
      out[pair[i] >> 32] = static_cast<int32_t>(static_cast<uint32_t>(pair[i]));
  }
}

void kavo_scatter_configure(uint64_t from, uint32_t bits) {
  from_elements = from == 0 ? kFromDefault : from;
  slice_bits = bits == 0 || bits > 30 ? kSliceBitsDefault : bits;
}

uint64_t kavo_scatter_from(void) { return from_elements; }

}  // extern "C"
