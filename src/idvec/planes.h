/* Identifiers held in byte planes, the storage of identifier vectors:
 * plane k holds byte k of every element, and the R layer adds a last plane
 * of presence flags. Order and equality are those of the bytes, first byte
 * most significant. Sorting (sort_rows.cpp), steps between neighbours and
 * the transposition between rows and planes (planes.cpp), and the status
 * of bytes as their canonical text has it (bytes_status.cpp). */
#ifndef KAVO_IDVEC_PLANES_H
#define KAVO_IDVEC_PLANES_H

#include <stdint.h>

#include "../kavo.h"

/* The presence flag of an element that is no NA. The rule, here and in R
 * (id_absent()): an element is present exactly when its flag is 1. Planes
 * kavo makes hold only 0 and 1; planes read from an earlier version's list
 * are made so, another flag read as NA with a warning. */
#define KAVO_PLANE_PRESENT 1

#ifdef __cplusplus
extern "C" {
#endif

/* The parse status of `width` bytes of `record` as their canonical text
 * has it (with the prefix of `context`, or none when it is null): 0 when
 * the bytes have no text or their text reads back as other bytes. */
int32_t kavo_id_bytes_status(const kavo_format *record, const uint8_t *bytes,
                             const kavo_context *context);

/* Identifiers in byte planes: `planes[k]` holds byte k of every element.
 * Element i's bytes are planes[0][i], planes[1][i], ... */
void kavo_planes_gather(const uint8_t *const *planes, uint32_t width, uint64_t i, uint8_t *bytes);
void kavo_planes_scatter(uint8_t *const *planes, uint32_t width, uint64_t i, const uint8_t *bytes);
/* -1, 0 or 1 as element i of `a` sorts before, with or after element j of
 * `b`, by their bytes. */
int32_t kavo_planes_compare(const uint8_t *const *a, uint64_t i, const uint8_t *const *b,
                            uint64_t j, uint32_t width);
/* Identifiers sorted as rows of 64-bit words: each row holds an element's
 * bytes (first byte most significant) and then its index, 4 bytes, so that
 * rows compare as the bytes do and equal bytes as the elements stand. */
typedef struct kavo_sorted {
  const uint64_t *rows;
  uint32_t words; /* per row: kavo_sorted_words(width) */
  uint32_t width; /* bytes of each element */
  uint64_t n;     /* rows */
} kavo_sorted;
uint32_t kavo_sorted_words(uint32_t width);
/* Sorts, stably by their bytes, those of n elements (n < 2^31) whose
 * presence flag is 1 (all of them when `present` is null) into `rows`,
 * which holds n * kavo_sorted_words(width) words. 0, or -1 when memory for
 * the sort ran out. */
int32_t kavo_planes_sort(const uint8_t *const *planes, uint32_t width, const uint8_t *present,
                         uint64_t n, uint64_t *rows, kavo_sorted *sorted);
/* The index of the element in row r. */
uint32_t kavo_sorted_index(const kavo_sorted *sorted, uint64_t r);
/* -1, 0 or 1 as row r of `a` sorts before, with or after row q of `b`, by
 * the elements' bytes alone. */
int32_t kavo_sorted_compare(const kavo_sorted *a, uint64_t r, const kavo_sorted *b, uint64_t q);
/* 1 when the n elements are in order by their bytes (equal ones allowed), -1
 * when in reverse order and not all equal, 0 otherwise; it stops reading at
 * the first block that shows both. */
int32_t kavo_planes_direction(const uint8_t *const *planes, uint32_t width, uint64_t n);
/* The stable order of n elements (n < 2^31) by their bytes: indices from 0
 * into `order`; `rows` holds n * kavo_sorted_words(width) words. 1 when the
 * elements were in order already (`order` is 0, 1, ...), 0 when sorted, -1
 * when memory for the sort ran out. */
int32_t kavo_planes_order(const uint8_t *const *planes, uint32_t width, uint64_t n, int32_t *order,
                          uint64_t *rows);
/* Results indexed by element (ranks, flags, positions), written in the
 * order of sorted rows: kavo_scatter_put() for each, then
 * kavo_scatter_finish(). Above a size the writes go through buckets, one
 * per slice of the result that stays in the cache; below it, straight to
 * `out`. Each index is put at most once. */
#define KAVO_SCATTER_BUCKETS 2048
typedef struct kavo_scatter {
  int32_t *out;
  uint64_t *pairs; /* null: the writes go straight to `out` */
  uint32_t shift;  /* an index's bucket: index >> shift */
  uint32_t buckets;
  uint32_t fill[KAVO_SCATTER_BUCKETS];
} kavo_scatter;
/* The pairs (64-bit words) a buffer for a result of n elements holds: n,
 * or 0 when the writes to n elements go straight to the result. */
uint64_t kavo_scatter_pairs(uint64_t n);
/* `pairs` holds kavo_scatter_pairs(n) words, or is null. */
void kavo_scatter_start(kavo_scatter *scatter, int32_t *out, uint64_t n, uint64_t *pairs);
static inline void kavo_scatter_put(kavo_scatter *scatter, uint32_t index, int32_t value) {
  if (scatter->pairs == nullptr) {
    scatter->out[index] = value;
    return;
  }
  const uint32_t b = index >> scatter->shift;
  scatter->pairs[(static_cast<uint64_t>(b) << scatter->shift) + scatter->fill[b]++] =
      static_cast<uint64_t>(index) << 32 | static_cast<uint32_t>(value);
}
void kavo_scatter_finish(kavo_scatter *scatter);
/* For tests and measurements: buckets from `from` elements on, slices of
 * at least 2^bits elements; 0 restores either default. */
void kavo_scatter_configure(uint64_t from, uint32_t bits);
uint64_t kavo_scatter_from(void);

/* Whether `text`, which `parse` read into `bytes` and `context`, is the
 * canonical text of those bytes byte for byte: what an identifier vector
 * writes, and so the only text it trusts when it holds texts. */
int kavo_id_text_canonical(const kavo_format *record, const char *text, uint64_t length,
                           const uint8_t *bytes, const kavo_context *context);
/* For elements first .. first + n - 1: step[i - first] is 1, 0 or -1 as
 * element i sorts after, with or before element i - 1 (element 0: 1). */
#define KAVO_PLANES_STEP_BLOCK 2048
void kavo_planes_steps(const uint8_t *const *planes, uint32_t width, uint64_t first, uint32_t n,
                       int8_t *step);
/* The elements as rows of `stride` bytes, one after another. */
void kavo_rows_from_planes(const uint8_t *const *planes, uint32_t stride, uint64_t n,
                           uint8_t *rows);
void kavo_planes_from_rows(const uint8_t *rows, uint32_t stride, uint64_t n,
                           uint8_t *const *planes);

#ifdef __cplusplus
}
#endif

#endif /* KAVO_IDVEC_PLANES_H */
