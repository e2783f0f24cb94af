// Identifiers held in byte planes: plane k holds byte k of every element, so
// a vector of n identifiers of w bytes is w arrays of n bytes (the R layer
// adds one more plane, the presence flags). Order and equality are those of
// the bytes, first byte most significant, which is the order the formats
// are designed to sort in.
#include <string.h>

#include "planes.h"

extern "C" {

void kavo_planes_gather(const uint8_t *const *planes, uint32_t width, uint64_t i, uint8_t *bytes) {
  for (uint32_t k = 0; k < width; k++) bytes[k] = planes[k][i];
}

void kavo_planes_scatter(uint8_t *const *planes, uint32_t width, uint64_t i, const uint8_t *bytes) {
  for (uint32_t k = 0; k < width; k++) planes[k][i] = bytes[k];
}

int kavo_id_text_canonical(const kavo_format *record, const char *text, uint64_t length,
                           const uint8_t *bytes, const kavo_context *context) {
  if (context->canonical) return 1;
  char written[KAVO_TEXT_BUFFER];
  uint64_t n = record->format(bytes, KAVO_FORM_DEFAULT, context, written);
  return n == length && memcmp(written, text, static_cast<size_t>(n)) == 0;
}

int32_t kavo_planes_compare(const uint8_t *const *a, uint64_t i, const uint8_t *const *b,
                            uint64_t j, uint32_t width) {
  for (uint32_t k = 0; k < width; k++)
    if (a[k][i] != b[k][j]) return a[k][i] < b[k][j] ? -1 : 1;
  return 0;
}

}  // extern "C"

// How each element compares with the one before it, a block at a time: the
// bytes of up to eight planes are read plane by plane into one big-endian
// key per element, so the comparison reads every plane in sequence and
// decides most elements on their first key.
namespace {

void steps_block(const uint8_t *const *planes, uint32_t width, uint64_t first, uint32_t n,
                 int8_t *step) {
  uint64_t key[KAVO_PLANES_STEP_BLOCK + 1];
  memset(step, 0, n);
  uint32_t undecided = n;
  for (uint32_t k0 = 0; k0 < width && undecided > 0; k0 += 8) {
    const uint32_t k1 = k0 + 8 < width ? k0 + 8 : width;
    if (k1 - k0 == 8) {
      const uint8_t *p[8];
      for (uint32_t k = 0; k < 8; k++) p[k] = planes[k0 + k] + first - 1;
      for (uint32_t i = 0; i <= n; i++)
        key[i] = static_cast<uint64_t>(p[0][i]) << 56 | static_cast<uint64_t>(p[1][i]) << 48 |
                 static_cast<uint64_t>(p[2][i]) << 40 | static_cast<uint64_t>(p[3][i]) << 32 |
                 static_cast<uint64_t>(p[4][i]) << 24 | static_cast<uint64_t>(p[5][i]) << 16 |
                 static_cast<uint64_t>(p[6][i]) << 8 | static_cast<uint64_t>(p[7][i]);
    } else {
      memset(key, 0, (n + 1) * sizeof *key);
      for (uint32_t k = k0; k < k1; k++) {
        const uint8_t *plane = planes[k] + first - 1;
        const unsigned shift = 8 * (k0 + 7 - k);
        for (uint32_t i = 0; i <= n; i++) key[i] |= static_cast<uint64_t>(plane[i]) << shift;
      }
    }
    undecided = 0;
    for (uint32_t i = 0; i < n; i++) {
      int8_t here = static_cast<int8_t>((key[i + 1] > key[i]) - (key[i + 1] < key[i]));
      step[i] = step[i] != 0 ? step[i] : here;
      undecided += step[i] == 0;
    }
  }
}

}  // namespace

extern "C" void kavo_planes_steps(const uint8_t *const *planes, uint32_t width, uint64_t first,
                                  uint32_t n, int8_t *step) {
  if (n == 0) return;
  if (first == 0) {
    step[0] = 1;
    first = 1;
    step++;
    n--;
  }
  while (n > 0) {
    uint32_t m = n < KAVO_PLANES_STEP_BLOCK ? n : KAVO_PLANES_STEP_BLOCK;
    steps_block(planes, width, first, m, step);
    first += m;
    step += m;
    n -= m;
  }
}

extern "C" int32_t kavo_planes_direction(const uint8_t *const *planes, uint32_t width, uint64_t n) {
  int8_t step[KAVO_PLANES_STEP_BLOCK];
  bool rises = false, falls = false;
  for (uint64_t at = 1; at < n && !(rises && falls); at += KAVO_PLANES_STEP_BLOCK) {
    uint32_t m =
        static_cast<uint32_t>(n - at < KAVO_PLANES_STEP_BLOCK ? n - at : KAVO_PLANES_STEP_BLOCK);
    steps_block(planes, width, at, m, step);
    for (uint32_t i = 0; i < m; i++) {
      rises |= step[i] > 0;
      falls |= step[i] < 0;
    }
  }
  return !falls ? 1 : !rises ? -1 : 0;
}

extern "C" int32_t kavo_planes_order(const uint8_t *const *planes, uint32_t width, uint64_t n,
                                     int32_t *order, uint64_t *rows) {
  // Vectors often arrive sorted (made in order, or sorted before), or in
  // reverse: one pass over the planes finds out.
  const int32_t direction = kavo_planes_direction(planes, width, n);
  const bool falls = direction != 1, rises = direction != -1;
  int8_t step[KAVO_PLANES_STEP_BLOCK];
  if (!falls) {
    for (uint64_t i = 0; i < n; i++) order[i] = static_cast<int32_t>(i);
    return 1;
  }
  if (!rises) {
    // Non-increasing: runs of equal elements, last run first, each run in
    // its own order (the sort is stable).
    uint64_t start = 0;
    for (uint64_t at = 1; at <= n; at += KAVO_PLANES_STEP_BLOCK) {
      uint32_t m = at < n ? static_cast<uint32_t>(
                                n - at < KAVO_PLANES_STEP_BLOCK ? n - at : KAVO_PLANES_STEP_BLOCK)
                          : 0;
      if (m > 0) steps_block(planes, width, at, m, step);
      for (uint32_t i = 0; i <= m; i++) {
        uint64_t end = at + i;
        if (i < m ? step[i] == 0 : end < n) continue;
        for (uint64_t e = start; e < end; e++)
          order[n - end + (e - start)] = static_cast<int32_t>(e);
        start = end;
      }
    }
    return 0;
  }
  kavo_sorted sorted;
  if (kavo_planes_sort(planes, width, nullptr, n, rows, &sorted) != 0) return -1;
  for (uint64_t i = 0; i < n; i++) order[i] = static_cast<int32_t>(kavo_sorted_index(&sorted, i));
  return 0;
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
