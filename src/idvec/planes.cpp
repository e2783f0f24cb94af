// Identifiers held in byte planes: plane k holds byte k of every element, so
// a vector of n identifiers of w bytes is w arrays of n bytes (the R layer
// adds one more plane, the presence flags). Order and equality are those of
// the bytes, first byte most significant, which is the order the formats
// are designed to sort in.
#include <string.h>

#include "../kavo.h"

namespace {

constexpr int kBuckets = 256;

// Whether every element holds the same byte in this plane: such a plane
// (UUID version bits, a shared prefix of time) cannot change the order, and
// its pass is skipped.
bool constant_plane(const uint32_t *count, uint64_t n) {
  for (int b = 0; b < kBuckets; b++)
    if (count[b] != 0) return count[b] == n;
  return true;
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

}  // extern "C"
