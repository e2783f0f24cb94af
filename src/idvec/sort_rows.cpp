// Sorting identifiers by their bytes. The planes are read once, in
// sequence, into rows of 64-bit words that carry each element's whole key
// (its bytes, first byte most significant) and then its index: rows compare
// as the bytes do and, among equal bytes, as the elements stand in the
// vector, so any sort of the rows is a stable sort of the elements.
//
// Why rows and not an order of indices into the planes: sorting indices
// reads the planes at random through the order, one cache miss per byte
// once a plane outgrows the caches, and the time per element grows several
// fold from a hundred thousand to ten million elements. Rows carry their key
// along: every pass below reads them in sequence and writes them to 256
// buckets, and after the first split a bucket fits in the caches.
#include <stdlib.h>
#include <string.h>

#include "planes.h"

namespace {

constexpr int kBuckets = 256;
constexpr uint32_t kIndexBytes = 4;
constexpr int kMaxWords = (KAVO_BYTES_BUFFER + kIndexBytes + 7) / 8;
constexpr uint64_t kInsertionBelow = 32;
constexpr uint64_t kBlock = 1024;

inline unsigned byte_at(const uint64_t *row, uint32_t d) {
  return static_cast<unsigned>(row[d >> 3] >> (56 - 8 * (d & 7))) & 0xFF;
}

inline void put_byte(uint64_t *row, uint32_t d, unsigned value) {
  row[d >> 3] |= static_cast<uint64_t>(value) << (56 - 8 * (d & 7));
}

// Whether every element falls in one bucket: such a byte (UUID version
// bits, a shared prefix of time) cannot change the order and is skipped.
bool one_bucket(const uint32_t *count, uint64_t n) {
  for (int b = 0; b < kBuckets; b++)
    if (count[b] != 0) return count[b] == n;
  return true;
}

uint32_t bucket_starts(const uint32_t *count, uint32_t *start) {
  uint32_t at = 0, largest = 0;
  for (int b = 0; b < kBuckets; b++) {
    start[b] = at;
    at += count[b];
    if (count[b] > largest) largest = count[b];
  }
  return largest;
}

template <int W>
bool row_less(const uint64_t *a, const uint64_t *b) {
  for (int w = 0; w < W; w++)
    if (a[w] != b[w]) return a[w] < b[w];
  return false;
}

// Whole rows, index included, so equal keys keep their order.
template <int W>
void insertion_sort(uint64_t *rows, uint64_t n) {
  for (uint64_t i = 1; i < n; i++) {
    uint64_t row[static_cast<size_t>(W)];
    memcpy(row, rows + i * W, sizeof row);
    uint64_t j = i;
    for (; j > 0 && row_less<W>(row, rows + (j - 1) * W); j--)
      memcpy(rows + j * W, rows + (j - 1) * W, sizeof row);
    memcpy(rows + j * W, row, sizeof row);
  }
}

// Most significant byte first, from byte d: one stable counting pass over
// the first byte that varies splits the rows into buckets, each sorted the
// same way from the next byte. Rows whose keys are all equal are in index
// order already, as every pass keeps it.
template <int W>
void msd_sort(uint64_t *rows, uint64_t *scratch, uint64_t n, uint32_t d, uint32_t width) {
  if (n < kInsertionBelow) {
    insertion_sort<W>(rows, n);
    return;
  }
  uint32_t count[kBuckets];
  for (; d < width; d++) {
    memset(count, 0, sizeof count);
    for (uint64_t i = 0; i < n; i++) count[byte_at(rows + i * W, d)]++;
    if (one_bucket(count, n)) continue;
    uint32_t start[kBuckets], next[kBuckets];
    bucket_starts(count, start);
    memcpy(next, start, sizeof next);
    for (uint64_t i = 0; i < n; i++)
      memcpy(scratch + static_cast<uint64_t>(next[byte_at(rows + i * W, d)]++) * W, rows + i * W,
             W * sizeof *rows);
    memcpy(rows, scratch, n * W * sizeof *rows);
    for (int b = 0; b < kBuckets; b++)
      if (count[b] > 1)
        msd_sort<W>(rows + static_cast<uint64_t>(start[b]) * W, scratch, count[b], d + 1, width);
    return;
  }
}

// Rows for elements first .. first + m - 1, read plane by plane.
template <int W>
void build_rows(const uint8_t *const *planes, uint32_t width, uint64_t first, uint64_t m,
                uint64_t *block) {
  memset(block, 0, m * W * sizeof *block);
  for (uint32_t k = 0; k < width; k++) {
    const uint8_t *plane = planes[k] + first;
    const uint32_t word = k >> 3;
    const unsigned shift = 56 - 8 * (k & 7);
    for (uint64_t i = 0; i < m; i++)
      block[i * W + word] |= static_cast<uint64_t>(plane[i]) << shift;
  }
  for (uint64_t i = 0; i < m; i++) {
    const uint64_t index = first + i;
    for (uint32_t t = 0; t < kIndexBytes; t++)
      put_byte(block + i * W, width + t,
               static_cast<unsigned>(index >> (8 * (kIndexBytes - 1 - t))) & 0xFF);
  }
}

// The first split is made while the rows are built, straight into their
// buckets; the scratch for the buckets' own sorts is as large as the
// largest bucket.
template <int W>
int32_t sort_rows(const uint8_t *const *planes, uint32_t width, const uint8_t *present, uint64_t n,
                  uint64_t *rows, uint64_t *m) {
  uint64_t kept = n;
  if (present != nullptr)
    for (uint64_t i = 0; i < n; i++) kept -= present[i] != KAVO_PLANE_PRESENT;
  *m = kept;
  // Elements in order already (made in order, or sorted before) need only
  // their rows: the pass that finds out stops early on any other input.
  // Otherwise the first byte that varies splits them.
  uint32_t count[kBuckets];
  uint32_t d = width;
  if (kavo_planes_direction(planes, width, n) != 1) {
    for (d = 0; d < width; d++) {
      const uint8_t *plane = planes[d];
      memset(count, 0, sizeof count);
      if (present == nullptr) {
        for (uint64_t i = 0; i < n; i++) count[plane[i]]++;
      } else {
        for (uint64_t i = 0; i < n; i++) count[plane[i]] += present[i] == KAVO_PLANE_PRESENT;
      }
      if (!one_bucket(count, kept)) break;
    }
  }
  uint32_t start[kBuckets], next[kBuckets];
  uint32_t largest = 0;
  if (d < width) {
    largest = bucket_starts(count, start);
    memcpy(next, start, sizeof next);
  }
  uint64_t block[kBlock * W];
  uint64_t at = 0;
  for (uint64_t first = 0; first < n; first += kBlock) {
    const uint64_t size = n - first < kBlock ? n - first : kBlock;
    build_rows<W>(planes, width, first, size, block);
    for (uint64_t i = 0; i < size; i++) {
      if (present != nullptr && present[first + i] != KAVO_PLANE_PRESENT) continue;
      const uint64_t to = d < width ? next[byte_at(block + i * W, d)]++ : at++;
      memcpy(rows + to * W, block + i * W, sizeof(uint64_t) * W);
    }
  }
  if (d >= width || largest < 2) return 0;
  uint64_t *scratch =
      static_cast<uint64_t *>(malloc(static_cast<size_t>(largest) * W * sizeof *scratch));
  if (scratch == nullptr) return -1;
  for (int b = 0; b < kBuckets; b++)
    if (count[b] > 1)
      msd_sort<W>(rows + static_cast<uint64_t>(start[b]) * W, scratch, count[b], d + 1, width);
  free(scratch);
  return 0;
}

}  // namespace

extern "C" {

uint32_t kavo_sorted_words(uint32_t width) { return (width + kIndexBytes + 7) / 8; }

int32_t kavo_planes_sort(const uint8_t *const *planes, uint32_t width, const uint8_t *present,
                         uint64_t n, uint64_t *rows, kavo_sorted *sorted) {
  const uint32_t words = kavo_sorted_words(width);
  sorted->rows = rows;
  sorted->words = words;
  sorted->width = width;
  sorted->n = 0;
  static_assert(kMaxWords <= 5, "a width the sort has no case for");
  switch (words) {
    case 1: return sort_rows<1>(planes, width, present, n, rows, &sorted->n);
    case 2: return sort_rows<2>(planes, width, present, n, rows, &sorted->n);
    case 3: return sort_rows<3>(planes, width, present, n, rows, &sorted->n);
    case 4: return sort_rows<4>(planes, width, present, n, rows, &sorted->n);
    case 5: return sort_rows<5>(planes, width, present, n, rows, &sorted->n);
    default: return -1;
  }
}

uint32_t kavo_sorted_index(const kavo_sorted *sorted, uint64_t r) {
  const uint64_t *row = sorted->rows + r * sorted->words;
  uint32_t index = 0;
  for (uint32_t t = 0; t < kIndexBytes; t++) index = index << 8 | byte_at(row, sorted->width + t);
  return index;
}

int32_t kavo_sorted_compare(const kavo_sorted *a, uint64_t r, const kavo_sorted *b, uint64_t q) {
  const uint64_t *x = a->rows + r * a->words, *y = b->rows + q * b->words;
  const uint32_t whole = a->width / 8, rest = a->width % 8;
  for (uint32_t w = 0; w < whole; w++)
    if (x[w] != y[w]) return x[w] < y[w] ? -1 : 1;
  if (rest == 0) return 0;
  const uint64_t mask = ~static_cast<uint64_t>(0) << (64 - 8 * rest);
  const uint64_t u = x[whole] & mask, v = y[whole] & mask;
  return u == v ? 0 : (u < v ? -1 : 1);
}

}  // extern "C"
