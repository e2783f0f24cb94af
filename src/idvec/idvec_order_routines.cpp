// Order and equality of identifier vectors, by their bytes: sorting and
// ranking (a radix sort of rows read from the byte planes), the six
// comparisons, and matching. NA sorts last and ranks NA; for matching, NA
// equals NA, as R's match() has it.
#include <string.h>

#include "../kavo_host.h"
#include "planes.h"

namespace {

constexpr int kMaxPlanes = KAVO_BYTES_BUFFER + 1;
constexpr R_xlen_t kMaxIndex = 2147483647;

enum Comparison { EQ = 1, NE, LT, GT, LE, GE };

R_xlen_t planes_of(SEXP x, const char *arg, const kavo_format **record, const uint8_t **planes) {
  *record = kavo_id_arg(x, arg);
  R_xlen_t n = kavo_id_planes(x, (*record)->width, planes);
  if (n > kMaxIndex) Rf_error("kavo: `%s` has too many elements to order or match", arg);
  return n;
}

uint64_t *rows_buffer(R_xlen_t n, uint32_t width) {
  return reinterpret_cast<uint64_t *>(
      R_alloc(static_cast<size_t>(n > 0 ? n : 1), static_cast<int>(kavo_sorted_words(width) * 8)));
}

// Whether each of n elements equals the one element of `b` (or differs,
// with `differ`), NA where either is NA: a block of elements at a time,
// plane by plane, so that each plane is read in sequence.
void equal_to_one(const uint8_t *const *a, R_xlen_t n, const uint8_t *const *b, uint32_t width,
                  bool differ, int *out) {
  if (b[width][0] != KAVO_PLANE_PRESENT) {
    for (R_xlen_t i = 0; i < n; i++) out[i] = NA_LOGICAL;
    return;
  }
  constexpr R_xlen_t kBlock = 4096;
  uint8_t same[kBlock];
  for (R_xlen_t start = 0; start < n; start += kBlock) {
    const R_xlen_t count = n - start < kBlock ? n - start : kBlock;
    memset(same, 1, static_cast<size_t>(count));
    for (uint32_t k = 0; k < width; k++) {
      const uint8_t *plane = a[k] + start, byte = b[k][0];
      for (R_xlen_t j = 0; j < count; j++) same[j] &= plane[j] == byte;
    }
    const uint8_t *present = a[width] + start;
    for (R_xlen_t j = 0; j < count; j++)
      out[start + j] = present[j] != KAVO_PLANE_PRESENT ? NA_LOGICAL : (same[j] ^ differ);
  }
}

// Starts the writes of a result of n elements in the order of sorted rows
// (scatter.cpp), with a buffer for its buckets when it is large.
void scatter_start(kavo_scatter *scatter, int *out, R_xlen_t n) {
  const uint64_t pairs = kavo_scatter_pairs(static_cast<uint64_t>(n));
  uint64_t *buffer =
      pairs == 0 ? nullptr : reinterpret_cast<uint64_t *>(R_alloc(static_cast<size_t>(pairs), 8));
  kavo_scatter_start(scatter, out, static_cast<uint64_t>(n), buffer);
}

void out_of_memory(const char *arg) { Rf_error("kavo: not enough memory to sort `%s`", arg); }

// The present elements as rows sorted by their bytes; NA are left out.
kavo_sorted sorted_rows(const uint8_t *const *planes, uint32_t width, R_xlen_t n, const char *arg) {
  kavo_sorted sorted;
  uint64_t *rows = rows_buffer(n, width);
  if (kavo_planes_sort(planes, width, planes[width], static_cast<uint64_t>(n), rows, &sorted) != 0)
    out_of_memory(arg);
  return sorted;
}

// The first NA element, or -1.
R_xlen_t first_na(const uint8_t *present, R_xlen_t n) {
  for (R_xlen_t i = 0; i < n; i++)
    if (present[i] != KAVO_PLANE_PRESENT) return i;
  return -1;
}

// Dense ranks of elements that are in order already (by their bytes, NA
// included, as the sort finds it), a block at a time from how each
// compares with the one before it; an NA between two elements makes them
// compare directly. False, with `out` partly written, once an element sorts
// before the one before it.
bool ranks_in_order(const uint8_t *const *planes, uint32_t width, R_xlen_t n, int *out,
                    kavo_work *work) {
  const uint8_t *present = planes[width];
  int rank = 0;
  R_xlen_t last = -1;
  int8_t step[KAVO_PLANES_STEP_BLOCK];
  for (R_xlen_t at = 0; at < n; at += KAVO_PLANES_STEP_BLOCK) {
    const R_xlen_t end = n - at < KAVO_PLANES_STEP_BLOCK ? n : at + KAVO_PLANES_STEP_BLOCK;
    kavo_planes_steps(planes, width, static_cast<uint64_t>(at), static_cast<uint32_t>(end - at),
                      step);
    for (R_xlen_t i = at; i < end; i++) {
      if (step[i - at] < 0) return false;
      if (present[i] != KAVO_PLANE_PRESENT) {
        out[i] = NA_INTEGER;
        continue;
      }
      if (last < 0 ||
          (last == i - 1 ? step[i - at] != 0
                         : kavo_planes_compare(planes, static_cast<uint64_t>(i), planes,
                                               static_cast<uint64_t>(last), width) != 0))
        rank++;
      out[i] = rank;
      last = i;
    }
    kavo_work_spend(work, static_cast<uint64_t>(end - at) * KAVO_WORK_CONVERT);
  }
  return true;
}

// Input in reverse order (no NA, as the made vectors reversed are): whether
// each element equals the one before it, from the steps of the planes.
int8_t *reverse_steps(const uint8_t *const *planes, uint32_t width, R_xlen_t n, kavo_work *work) {
  int8_t *step = reinterpret_cast<int8_t *>(R_alloc(static_cast<size_t>(n > 0 ? n : 1), 1));
  for (R_xlen_t at = 0; at < n; at += KAVO_PLANES_STEP_BLOCK) {
    const R_xlen_t end = n - at < KAVO_PLANES_STEP_BLOCK ? n : at + KAVO_PLANES_STEP_BLOCK;
    kavo_planes_steps(planes, width, static_cast<uint64_t>(at), static_cast<uint32_t>(end - at),
                      step + at);
    kavo_work_spend(work, static_cast<uint64_t>(end - at) * KAVO_WORK_CONVERT);
  }
  return step;
}

// Dense ranks of elements in reverse order: the last run of equal elements
// ranks 1.
void ranks_in_reverse(const int8_t *step, R_xlen_t n, int *out) {
  int rank = 0;
  for (R_xlen_t i = n - 1; i >= 0; i--) {
    if (i == n - 1 || step[i + 1] != 0) rank++;
    out[i] = rank;
  }
}

// The stable order of elements in reverse order: runs of equal elements
// from the last to the first, each in its own order.
void order_in_reverse(const int8_t *step, R_xlen_t n, int *out) {
  R_xlen_t at = 0;
  for (R_xlen_t end = n - 1; end >= 0;) {
    R_xlen_t start = end;
    while (start > 0 && step[start] == 0) start--;
    for (R_xlen_t i = start; i <= end; i++) out[at++] = static_cast<int>(i) + 1;
    end = start - 1;
  }
}

// The bytes of sorted rows into planes, from element `at` on (in reverse
// order of the rows when `reversed`), presence flags set: a block of rows
// at a time, which stays in the cache while every plane is written in
// sequence.
void planes_from_sorted(const kavo_sorted *sorted, bool reversed, uint8_t *const *planes,
                        R_xlen_t at, kavo_work *work) {
  constexpr uint64_t kBlock = 2048;
  const uint64_t n = sorted->n, words = sorted->words;
  const uint32_t width = sorted->width;
  for (uint64_t first = 0; first < n; first += kBlock) {
    const uint64_t last = n - first < kBlock ? n : first + kBlock;
    for (uint32_t k = 0; k < width; k++) {
      uint8_t *to = planes[k] + at;
      const uint64_t *from = sorted->rows + (k >> 3);
      const unsigned shift = 56 - 8 * (k & 7);
      for (uint64_t j = first; j < last; j++) {
        const uint64_t r = reversed ? n - 1 - j : j;
        to[j] = static_cast<uint8_t>(from[r * words] >> shift);
      }
    }
    memset(planes[width] + at + first, KAVO_PLANE_PRESENT, static_cast<size_t>(last - first));
    kavo_work_spend(work, (last - first) * KAVO_WORK_CONVERT);
  }
}

}  // namespace

extern "C" {

// With `ranks` FALSE, the order (1-based, NA last, ties in their order);
// with TRUE, dense ranks from 1 in place, NA for NA: what xtfrm() needs.
SEXP kavo_c_id_order(SEXP x, SEXP ranks) {
  const kavo_format *record;
  const uint8_t *planes[kMaxPlanes];
  R_xlen_t n = planes_of(x, "x", &record, planes);
  const int ranking = Rf_asLogical(ranks) == TRUE;
  const uint32_t width = record->width;

  SEXP result = PROTECT(Rf_allocVector(INTSXP, n));
  int *out = INTEGER(result);
  kavo_work work = KAVO_WORK_START;
  if (ranking && ranks_in_order(planes, width, n, out, &work)) {
    UNPROTECT(1);
    return result;
  }
  const uint8_t *present = planes[width];
  if (n > 1 && first_na(present, n) < 0 &&
      kavo_planes_direction(planes, width, static_cast<uint64_t>(n)) == -1) {
    const int8_t *step = reverse_steps(planes, width, n, &work);
    if (ranking)
      ranks_in_reverse(step, n, out);
    else
      order_in_reverse(step, n, out);
    UNPROTECT(1);
    return result;
  }
  if (!ranking) {
    if (first_na(present, n) < 0 &&
        kavo_planes_direction(planes, width, static_cast<uint64_t>(n)) == 1) {
      for (R_xlen_t i = 0; i < n; i++) out[i] = static_cast<int>(i) + 1;
      UNPROTECT(1);
      return result;
    }
    // The present elements sorted, then NA as they stand: the sort leaves
    // NA out, so that nothing reads the presence flags through the order,
    // at random.
    kavo_sorted sorted = sorted_rows(planes, width, n, "x");
    R_xlen_t at = 0;
    for (uint64_t r = 0; r < sorted.n; r++)
      out[at++] = static_cast<int>(kavo_sorted_index(&sorted, r)) + 1;
    for (R_xlen_t i = 0; i < n; i++)
      if (present[i] != KAVO_PLANE_PRESENT) out[at++] = static_cast<int>(i) + 1;
    kavo_work_spend(&work, static_cast<uint64_t>(n) * KAVO_WORK_CONVERT);
    UNPROTECT(1);
    return result;
  }
  for (R_xlen_t i = 0; i < n; i++)
    if (present[i] != KAVO_PLANE_PRESENT) out[i] = NA_INTEGER;
  kavo_sorted sorted = sorted_rows(planes, width, n, "x");
  kavo_scatter scatter;
  scatter_start(&scatter, out, n);
  int rank = 0;
  for (uint64_t r = 0; r < sorted.n; r++) {
    if (r == 0 || kavo_sorted_compare(&sorted, r, &sorted, r - 1) != 0) rank++;
    kavo_scatter_put(&scatter, kavo_sorted_index(&sorted, r), rank);
    kavo_work_spend(&work, KAVO_WORK_CONVERT);
  }
  kavo_scatter_finish(&scatter);
  UNPROTECT(1);
  return result;
}

// `op` 1 to 6: ==, !=, <, >, <=, >=, recycling the shorter vector as R's
// operators do; NA where either side is NA.
SEXP kavo_c_id_compare(SEXP x, SEXP y, SEXP op) {
  const kavo_format *record_x, *record_y;
  const uint8_t *a[kMaxPlanes], *b[kMaxPlanes];
  R_xlen_t nx = planes_of(x, "e1", &record_x, a), ny = planes_of(y, "e2", &record_y, b);
  if (record_x != record_y) Rf_error("kavo: cannot compare identifiers of different formats");
  const int which = Rf_asInteger(op);
  if (which < EQ || which > GE) Rf_error("kavo: `op` must be 1 to 6");
  const uint32_t width = record_x->width;
  R_xlen_t n = nx == 0 || ny == 0 ? 0 : (nx > ny ? nx : ny);

  SEXP result = PROTECT(Rf_allocVector(LGLSXP, n));
  int *out = LOGICAL(result);
  if ((which == EQ || which == NE) && ny == 1 && nx > 0) {
    equal_to_one(a, nx, b, width, which == NE, out);
    UNPROTECT(1);
    return result;
  }
  for (R_xlen_t k = 0, i = 0, j = 0; k < n; k++) {
    if (a[width][i] != KAVO_PLANE_PRESENT || b[width][j] != KAVO_PLANE_PRESENT) {
      out[k] = NA_LOGICAL;
    } else {
      int c = kavo_planes_compare(a, static_cast<uint64_t>(i), b, static_cast<uint64_t>(j), width);
      switch (which) {
        case EQ: out[k] = c == 0; break;
        case NE: out[k] = c != 0; break;
        case LT: out[k] = c < 0; break;
        case GT: out[k] = c > 0; break;
        case LE: out[k] = c <= 0; break;
        default: out[k] = c >= 0; break;
      }
    }
    if (++i == nx) i = 0;
    if (++j == ny) j = 0;
  }
  UNPROTECT(1);
  return result;
}

// Equal elements by sorting: a stable sort of the bytes puts equal
// elements side by side, the earliest first. It reads the elements in
// passes, where a hash table would be read at random, a trip to memory per
// element once it outgrows the caches. NA are kept apart from the sort.
//
// With `table` NULL, whether each element equals an earlier one (as
// duplicated()); otherwise the 1-based position of its first equal in
// `table`, NA where there is none (as match(), where NA matches NA): both
// sorted, then walked side by side, where the head of each run of equal
// table elements is its earliest.
SEXP kavo_c_id_match(SEXP x, SEXP table) {
  const kavo_format *record;
  const uint8_t *planes[kMaxPlanes];
  R_xlen_t n = planes_of(x, "x", &record, planes);
  const uint32_t width = record->width;
  const uint8_t *present = planes[width];
  kavo_work work = KAVO_WORK_START;

  if (table == R_NilValue) {
    SEXP result = PROTECT(Rf_allocVector(LGLSXP, n));
    int *out = LOGICAL(result);
    // Elements in order already (as made) need no sort: each is a
    // duplicate exactly when it equals the one before it.
    if (first_na(present, n) < 0 &&
        kavo_planes_direction(planes, width, static_cast<uint64_t>(n)) != 0) {
      int8_t step[KAVO_PLANES_STEP_BLOCK];
      for (R_xlen_t at = 0; at < n; at += KAVO_PLANES_STEP_BLOCK) {
        const R_xlen_t end = n - at < KAVO_PLANES_STEP_BLOCK ? n : at + KAVO_PLANES_STEP_BLOCK;
        kavo_planes_steps(planes, width, static_cast<uint64_t>(at), static_cast<uint32_t>(end - at),
                          step);
        for (R_xlen_t i = at; i < end; i++) out[i] = step[i - at] == 0;
        kavo_work_spend(&work, static_cast<uint64_t>(end - at) * KAVO_WORK_CONVERT);
      }
      UNPROTECT(1);
      return result;
    }
    bool na_seen = false;
    for (R_xlen_t i = 0; i < n; i++) {
      if (present[i] == KAVO_PLANE_PRESENT) continue;
      out[i] = na_seen;
      na_seen = true;
    }
    kavo_sorted sorted = sorted_rows(planes, width, n, "x");
    kavo_scatter scatter;
    scatter_start(&scatter, out, n);
    for (uint64_t r = 0; r < sorted.n; r++) {
      kavo_scatter_put(&scatter, kavo_sorted_index(&sorted, r),
                       r > 0 && kavo_sorted_compare(&sorted, r, &sorted, r - 1) == 0);
      kavo_work_spend(&work, KAVO_WORK_CONVERT);
    }
    kavo_scatter_finish(&scatter);
    UNPROTECT(1);
    return result;
  }

  const kavo_format *record_t;
  const uint8_t *table_planes[kMaxPlanes];
  R_xlen_t nt = planes_of(table, "table", &record_t, table_planes);
  if (record_t != record) Rf_error("kavo: cannot match identifiers of different formats");

  SEXP result = PROTECT(Rf_allocVector(INTSXP, n));
  int *out = INTEGER(result);
  const R_xlen_t table_na = first_na(table_planes[width], nt);
  for (R_xlen_t i = 0; i < n; i++)
    if (present[i] != KAVO_PLANE_PRESENT)
      out[i] = table_na < 0 ? NA_INTEGER : static_cast<int>(table_na) + 1;
  kavo_sorted xs = sorted_rows(planes, width, n, "x");
  kavo_sorted ts = sorted_rows(table_planes, width, nt, "table");
  kavo_scatter scatter;
  scatter_start(&scatter, out, n);
  uint64_t j = 0;
  for (uint64_t i = 0; i < xs.n; i++) {
    int c = -1;
    while (j < ts.n && (c = kavo_sorted_compare(&ts, j, &xs, i)) < 0) {
      // Past the rest of a run of equal table elements too.
      while (++j < ts.n && kavo_sorted_compare(&ts, j, &ts, j - 1) == 0) {
      }
    }
    kavo_scatter_put(
        &scatter, kavo_sorted_index(&xs, i),
        j < ts.n && c == 0 ? static_cast<int>(kavo_sorted_index(&ts, j)) + 1 : NA_INTEGER);
    kavo_work_spend(&work, KAVO_WORK_CONVERT);
  }
  kavo_scatter_finish(&scatter);
  UNPROTECT(1);
  return result;
}

}  // extern "C"

extern "C" {

// For tests and measurements: results indexed by element go through
// buckets from `from` elements on, in slices of at least 2^`bits`
// elements (0 for either default). The previous `from`.
SEXP kavo_c_id_scatter_configure(SEXP from, SEXP bits) {
  const double previous = static_cast<double>(kavo_scatter_from());
  const double f = Rf_asReal(from);
  const int b = Rf_asInteger(bits);
  if (!(f >= 0 && f < 9e15) || b == NA_INTEGER || b < 0 || b > 30)
    Rf_error("kavo: `from` and `bits` must be counts");
  kavo_scatter_configure(static_cast<uint64_t>(f), static_cast<uint32_t>(b));
  return Rf_ScalarReal(previous);
}

// sort() of a vector by its bytes: the present elements, ascending or
// (`decreasing`) descending, with NA dropped (`na_last` NA), last (TRUE)
// or first (FALSE). The planes are written from the sorted rows, which
// carry each element's bytes: taking the elements through their order
// would read every plane at random.
SEXP kavo_c_id_sort(SEXP x, SEXP decreasing, SEXP na_last) {
  const kavo_format *record;
  const uint8_t *planes[kMaxPlanes];
  R_xlen_t n = planes_of(x, "x", &record, planes);
  const int down = Rf_asLogical(decreasing);
  const int where = Rf_asLogical(na_last);
  if (down == NA_LOGICAL) Rf_error("kavo: `decreasing` must be TRUE or FALSE");
  const uint32_t width = record->width;
  kavo_sorted sorted = sorted_rows(planes, width, n, "x");
  const R_xlen_t present = static_cast<R_xlen_t>(sorted.n), absent = n - present;
  const R_xlen_t m = where == NA_LOGICAL ? present : n;
  uint8_t *out[kMaxPlanes];
  SEXP result = PROTECT(kavo_id_planes_like(x, m, out));
  if (m > present) {
    const R_xlen_t na_at = where == TRUE ? present : 0;
    for (uint32_t k = 0; k <= width; k++) memset(out[k] + na_at, 0, static_cast<size_t>(absent));
  }
  kavo_work work = KAVO_WORK_START;
  planes_from_sorted(&sorted, down == TRUE, out, m > present && where == FALSE ? absent : 0, &work);
  UNPROTECT(1);
  return kavo_id_wrap(result);
}

}  // extern "C"
