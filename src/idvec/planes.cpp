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

}  // extern "C"

// Most significant byte first: one stable counting pass over the first
// plane that varies within a range splits it into buckets, each sorted the
// same way from the next plane; small ranges by insertion. Identifiers that
// share their leading bytes (a time) skip those planes, and random bytes
// spread a million elements into buckets of a few after two passes.
namespace {

constexpr uint64_t kInsertionBelow = 24;

void insertion_sort(const uint8_t *const *planes, uint32_t from, uint32_t width, int32_t *order,
                    uint64_t n) {
  for (uint64_t i = 1; i < n; i++) {
    int32_t e = order[i];
    uint64_t j = i;
    while (j > 0 && kavo_planes_compare(planes + from, (uint64_t)e, planes + from,
                                        (uint64_t)order[j - 1], width - from) < 0) {
      order[j] = order[j - 1];
      j--;
    }
    order[j] = e;
  }
}

void msd_sort(const uint8_t *const *planes, uint32_t k, uint32_t width, int32_t *order,
              int32_t *scratch, uint64_t n) {
  if (n < kInsertionBelow) {
    if (k < width) insertion_sort(planes, k, width, order, n);
    return;
  }
  uint32_t count[kBuckets];
  for (; k < width; k++) {
    const uint8_t *plane = planes[k];
    memset(count, 0, sizeof count);
    for (uint64_t i = 0; i < n; i++) count[plane[order[i]]]++;
    if (constant_plane(count, n)) continue;
    uint32_t start[kBuckets], at = 0;
    for (int b = 0; b < kBuckets; b++) {
      start[b] = at;
      at += count[b];
    }
    uint32_t next[kBuckets];
    memcpy(next, start, sizeof next);
    for (uint64_t i = 0; i < n; i++) scratch[next[plane[order[i]]]++] = order[i];
    memcpy(order, scratch, n * sizeof *order);
    for (int b = 0; b < kBuckets; b++)
      if (count[b] > 1) msd_sort(planes, k + 1, width, order + start[b], scratch + start[b], count[b]);
    return;
  }
}

}  // namespace

extern "C" void kavo_planes_order(const uint8_t *const *planes, uint32_t width, uint64_t n,
                                  int32_t *order, int32_t *scratch) {
  for (uint64_t i = 0; i < n; i++) order[i] = (int32_t)i;
  // Vectors often arrive sorted (made in order, or sorted before): one pass
  // finds out.
  uint64_t i = 1;
  while (i < n && kavo_planes_compare(planes, i - 1, planes, i, width) <= 0) i++;
  if (i >= n) return;
  msd_sort(planes, 0, width, order, scratch, n);
}

extern "C" {

// In blocks of elements whose rows stay in the cache while every plane is
// copied in: plane by plane over the whole vector would bring each cache
// line of the rows in once per plane.
void kavo_rows_from_planes(const uint8_t *const *planes, uint32_t stride, uint64_t n,
                           uint8_t *rows) {
  constexpr uint64_t kBlock = 2048;
  for (uint64_t first = 0; first < n; first += kBlock) {
    uint64_t last = first + kBlock < n ? first + kBlock : n;
    for (uint32_t k = 0; k < stride; k++) {
      const uint8_t *plane = planes[k];
      uint8_t *at = rows + first * stride + k;
      for (uint64_t i = first; i < last; i++, at += stride) *at = plane[i];
    }
  }
}

void kavo_planes_from_rows(const uint8_t *rows, uint32_t stride, uint64_t n,
                           uint8_t *const *planes) {
  constexpr uint64_t kBlock = 2048;
  for (uint64_t first = 0; first < n; first += kBlock) {
    uint64_t last = first + kBlock < n ? first + kBlock : n;
    for (uint32_t k = 0; k < stride; k++) {
      uint8_t *plane = planes[k];
      const uint8_t *at = rows + first * stride + k;
      for (uint64_t i = first; i < last; i++, at += stride) plane[i] = *at;
    }
  }
}

uint64_t kavo_row_set_slots(uint64_t n) {
  uint64_t size = 16;
  while (size < 2 * n) size <<= 1;
  return size;
}

// A slot holds the upper half of its row's hash beside the row's index + 1
// (0 is an empty slot): a probe reads the row itself, a trip to memory
// elsewhere, only when the hashes agree.
void kavo_row_set_init(kavo_row_set *set, const uint8_t *rows, uint32_t stride, uint64_t *slots,
                       uint64_t size) {
  set->rows = rows;
  set->stride = stride;
  set->slots = slots;
  set->mask = size - 1;
  memset(slots, 0, size * sizeof *slots);
}

namespace {

constexpr uint64_t kIndexBits = 0xFFFFFFFFull;

// The slot of `row`: where it is held, or the empty slot where it would go.
uint64_t row_slot(const kavo_row_set *set, const uint8_t *row, uint64_t *tag) {
  uint64_t h = row_hash(row, set->stride);
  *tag = h & ~kIndexBits;
  for (uint64_t s = h & set->mask;; s = (s + 1) & set->mask) {
    uint64_t held = set->slots[s];
    if (held == 0) return s;
    if ((held & ~kIndexBits) == *tag &&
        memcmp(set->rows + ((held & kIndexBits) - 1) * set->stride, row, set->stride) == 0)
      return s;
  }
}

}  // namespace

// Slots lie at random in a table larger than the caches, and whether a slot
// is empty decides a branch no processor predicts, which stops it from
// fetching the next element's slot early: callers ask for the slot of an
// element some way ahead while they look up the current one.
// A second step, nearer the current element, whose slot has arrived by
// then: the row held there, which the lookup will compare.
void kavo_row_set_prefetch(const kavo_row_set *set, const uint8_t *row, int32_t held_row) {
#if defined(__GNUC__)
  const uint64_t *slot = set->slots + (row_hash(row, set->stride) & set->mask);
  if (!held_row) {
    __builtin_prefetch(slot);
  } else if (*slot != 0) {
    __builtin_prefetch(set->rows + ((*slot & 0xFFFFFFFFull) - 1) * set->stride);
  }
#else
  (void)set, (void)row, (void)held_row;
#endif
}

int64_t kavo_row_set_find(const kavo_row_set *set, const uint8_t *row) {
  uint64_t tag;
  uint64_t held = set->slots[row_slot(set, row, &tag)];
  return held == 0 ? -1 : (int64_t)(held & kIndexBits) - 1;
}

int64_t kavo_row_set_add(kavo_row_set *set, uint64_t index) {
  uint64_t tag;
  uint64_t s = row_slot(set, set->rows + index * set->stride, &tag);
  uint64_t held = set->slots[s];
  if (held != 0) return (int64_t)(held & kIndexBits) - 1;
  set->slots[s] = tag | (index + 1);
  return -1;
}

}  // extern "C"
