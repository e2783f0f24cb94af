// Order and equality of identifier vectors, by their bytes: sorting and
// ranking (radix over the byte planes), the six comparisons, and matching by
// hashing. NA sorts last and ranks NA; for matching, NA equals NA, as R's
// match() has it.
#include <R.h>
#include <Rinternals.h>
#include <string.h>

#include "../kavo.h"

namespace {

constexpr int kMaxPlanes = KAVO_BYTES_BUFFER + 1;
constexpr uint8_t kPresent = 1;
constexpr R_xlen_t kMaxIndex = 2147483647;

enum Comparison { EQ = 1, NE, LT, GT, LE, GE };

R_xlen_t planes_of(SEXP x, const char *arg, const kavo_format **record, const uint8_t **planes) {
  *record = kavo_id_arg(x, arg);
  R_xlen_t n = kavo_id_planes(x, (*record)->width, planes);
  if (n > kMaxIndex) Rf_error("kavo: `%s` has too many elements to order or match", arg);
  return n;
}

// The elements as rows of bytes, the presence flag included, in R's
// transient memory.
const uint8_t *rows_of(const uint8_t *const *planes, uint32_t stride, R_xlen_t n) {
  uint8_t *rows = (uint8_t *)R_alloc((size_t)(n > 0 ? n : 1), stride);
  kavo_rows_from_planes(planes, stride, (uint64_t)n, rows);
  return rows;
}

// How far ahead a loop asks for the slot of a later element, and for the
// row held in the slot of a nearer one.
constexpr R_xlen_t kPrefetchAhead = 16;
constexpr R_xlen_t kPrefetchRowAhead = 6;

void prefetch(const kavo_row_set *set, const uint8_t *rows, uint32_t stride, R_xlen_t i, R_xlen_t n) {
  if (i + kPrefetchAhead < n) kavo_row_set_prefetch(set, rows + (size_t)(i + kPrefetchAhead) * stride, 0);
  if (i + kPrefetchRowAhead < n)
    kavo_row_set_prefetch(set, rows + (size_t)(i + kPrefetchRowAhead) * stride, 1);
}

uint64_t *slots_for(R_xlen_t n, uint64_t *size) {
  *size = kavo_row_set_slots((uint64_t)n);
  return (uint64_t *)R_alloc(*size, sizeof(uint64_t));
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

  int32_t *order = (int32_t *)R_alloc((size_t)(n > 0 ? n : 1), sizeof(int32_t));
  int32_t *scratch = (int32_t *)R_alloc((size_t)(n > 0 ? n : 1), sizeof(int32_t));
  kavo_planes_order(planes, width, (uint64_t)n, order, scratch);

  SEXP result = PROTECT(Rf_allocVector(INTSXP, n));
  int *out = INTEGER(result);
  const uint8_t *present = planes[width];
  if (!ranking) {
    // A stable pass puts the present elements first, NA after them.
    R_xlen_t at = 0;
    for (R_xlen_t i = 0; i < n; i++)
      if (present[order[i]] == kPresent) out[at++] = order[i] + 1;
    for (R_xlen_t i = 0; i < n; i++)
      if (present[order[i]] != kPresent) out[at++] = order[i] + 1;
    UNPROTECT(1);
    return result;
  }
  int rank = 0;
  R_xlen_t last = -1;
  for (R_xlen_t i = 0; i < n; i++) {
    int32_t e = order[i];
    if (present[e] != kPresent) {
      out[e] = NA_INTEGER;
      continue;
    }
    if (last < 0 || kavo_planes_compare(planes, (uint64_t)e, planes, (uint64_t)last, width) != 0)
      rank++;
    out[e] = rank;
    last = e;
  }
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
  for (R_xlen_t k = 0, i = 0, j = 0; k < n; k++) {
    if (a[width][i] != kPresent || b[width][j] != kPresent) {
      out[k] = NA_LOGICAL;
    } else {
      int c = kavo_planes_compare(a, (uint64_t)i, b, (uint64_t)j, width);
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

// With `table` NULL, whether each element equals an earlier one (as
// duplicated()); otherwise the 1-based position of its first equal in
// `table`, NA where there is none (as match()).
SEXP kavo_c_id_match(SEXP x, SEXP table) {
  const kavo_format *record;
  const uint8_t *planes[kMaxPlanes];
  R_xlen_t n = planes_of(x, "x", &record, planes);
  const uint32_t stride = record->width + 1;
  const uint8_t *rows = rows_of(planes, stride, n);
  uint64_t size;
  kavo_row_set set;
  kavo_work work = KAVO_WORK_START;

  if (table == R_NilValue) {
    uint64_t *slots = slots_for(n, &size);
    kavo_row_set_init(&set, rows, stride, slots, size);
    SEXP result = PROTECT(Rf_allocVector(LGLSXP, n));
    int *out = LOGICAL(result);
    for (R_xlen_t i = 0; i < n; i++) {
      kavo_work_spend(&work, KAVO_WORK_CONVERT);
      prefetch(&set, rows, stride, i, n);
      out[i] = kavo_row_set_add(&set, (uint64_t)i) >= 0;
    }
    UNPROTECT(1);
    return result;
  }

  const kavo_format *record_t;
  const uint8_t *table_planes[kMaxPlanes];
  R_xlen_t nt = planes_of(table, "table", &record_t, table_planes);
  if (record_t != record) Rf_error("kavo: cannot match identifiers of different formats");
  const uint8_t *table_rows = rows_of(table_planes, stride, nt);
  uint64_t *slots = slots_for(nt, &size);
  kavo_row_set_init(&set, table_rows, stride, slots, size);
  for (R_xlen_t i = 0; i < nt; i++) {
    kavo_work_spend(&work, KAVO_WORK_CONVERT);
    prefetch(&set, table_rows, stride, i, nt);
    kavo_row_set_add(&set, (uint64_t)i);
  }
  SEXP result = PROTECT(Rf_allocVector(INTSXP, n));
  int *out = INTEGER(result);
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_CONVERT);
    prefetch(&set, rows, stride, i, n);
    int64_t found = kavo_row_set_find(&set, rows + (size_t)i * stride);
    out[i] = found < 0 ? NA_INTEGER : (int)(found + 1);
  }
  UNPROTECT(1);
  return result;
}

}  // extern "C"
