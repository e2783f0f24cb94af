// Identifiers held in byte planes: plane k holds byte k of every element, so
// a vector of n identifiers of w bytes is w arrays of n bytes (the R layer
// adds one more plane, the presence flags). Order and equality are those of
// the bytes, first byte most significant, which is the order the formats
// are designed to sort in.
#include <string.h>

#include "../kavo.h"

namespace {

constexpr int kBuckets = 256;
constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// Whether every element holds the same byte in this plane: such a plane
// (UUID version bits, a shared prefix of time) cannot change the order, and
// its pass is skipped.
bool constant_plane(const uint32_t *count, uint64_t n) {
  for (int b = 0; b < kBuckets; b++)
    if (count[b] != 0) return count[b] == n;
  return true;
}

uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

uint64_t row_hash(const uint8_t *row, uint32_t stride) {
  uint64_t h = stride * kGolden;
  uint32_t at = 0;
  for (; at + 8 <= stride; at += 8) {
    uint64_t word;
    memcpy(&word, row + at, 8);
    h = (h ^ word) * kGolden;
    h = (h << 31) | (h >> 33);
  }
  uint64_t tail = 0;
  memcpy(&tail, row + at, stride - at);
  return mix(h ^ tail);
}

}  // namespace

extern "C" {

void kavo_planes_gather(const uint8_t *const *planes, uint32_t width, uint64_t i, uint8_t *bytes) {
  for (uint32_t k = 0; k < width; k++) bytes[k] = planes[k][i];
}

void kavo_planes_scatter(uint8_t *const *planes, uint32_t width, uint64_t i, const uint8_t *bytes) {
  for (uint32_t k = 0; k < width; k++) planes[k][i] = bytes[k];
}

int32_t kavo_planes_compare(const uint8_t *const *a, uint64_t i, const uint8_t *const *b,
                            uint64_t j, uint32_t width) {
  for (uint32_t k = 0; k < width; k++)
    if (a[k][i] != b[k][j]) return a[k][i] < b[k][j] ? -1 : 1;
  return 0;
}

// Least significant digit first: a stable counting pass per plane, from the
// last byte to the first, leaves the elements in the order of all bytes.
// `order` ends up holding indices 0 .. n - 1; `count` has 256 entries.
void kavo_planes_order(const uint8_t *const *planes, uint32_t width, uint64_t n, int32_t *order,
                       int32_t *scratch, uint32_t *count) {
  for (uint64_t i = 0; i < n; i++) order[i] = (int32_t)i;
  for (uint32_t k = width; k-- > 0;) {
    const uint8_t *plane = planes[k];
    memset(count, 0, kBuckets * sizeof *count);
    for (uint64_t i = 0; i < n; i++) count[plane[i]]++;
    if (constant_plane(count, n)) continue;
    uint32_t start = 0;
    for (int b = 0; b < kBuckets; b++) {
      uint32_t c = count[b];
      count[b] = start;
      start += c;
    }
    for (uint64_t i = 0; i < n; i++) {
      int32_t e = order[i];
      scratch[count[plane[e]]++] = e;
    }
    memcpy(order, scratch, n * sizeof *order);
  }
}

void kavo_rows_from_planes(const uint8_t *const *planes, uint32_t stride, uint64_t n,
                           uint8_t *rows) {
  for (uint32_t k = 0; k < stride; k++) {
    const uint8_t *plane = planes[k];
    uint8_t *at = rows + k;
    for (uint64_t i = 0; i < n; i++, at += stride) *at = plane[i];
  }
}

uint64_t kavo_row_set_slots(uint64_t n) {
  uint64_t size = 16;
  while (size < 2 * n) size <<= 1;
  return size;
}

void kavo_row_set_init(kavo_row_set *set, const uint8_t *rows, uint32_t stride, int32_t *slots,
                       uint64_t size) {
  set->rows = rows;
  set->stride = stride;
  set->slots = slots;
  set->mask = size - 1;
  for (uint64_t s = 0; s < size; s++) slots[s] = -1;
}

int64_t kavo_row_set_find(const kavo_row_set *set, const uint8_t *row) {
  for (uint64_t s = row_hash(row, set->stride) & set->mask;; s = (s + 1) & set->mask) {
    int32_t held = set->slots[s];
    if (held < 0) return -1;
    if (memcmp(set->rows + (uint64_t)held * set->stride, row, set->stride) == 0) return held;
  }
}

int64_t kavo_row_set_add(kavo_row_set *set, uint64_t index) {
  const uint8_t *row = set->rows + index * set->stride;
  for (uint64_t s = row_hash(row, set->stride) & set->mask;; s = (s + 1) & set->mask) {
    int32_t held = set->slots[s];
    if (held < 0) {
      set->slots[s] = (int32_t)index;
      return -1;
    }
    if (memcmp(set->rows + (uint64_t)held * set->stride, row, set->stride) == 0) return held;
  }
}

}  // extern "C"
