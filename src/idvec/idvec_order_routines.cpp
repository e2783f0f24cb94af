// Order and equality of identifier vectors, by their bytes: sorting and
// ranking (radix over the byte planes), the six comparisons, and matching. NA sorts last and ranks NA; for matching, NA equals NA, as R's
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

int32_t *sort_buffer(R_xlen_t n) {
  return (int32_t *)R_alloc((size_t)(n > 0 ? n : 1), sizeof(int32_t));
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

  int32_t *order = sort_buffer(n), *scratch = sort_buffer(n);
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

// Equal elements by sorting: a stable order of the bytes and the presence
// flag puts equal elements side by side, the earliest first. It reads the
// planes in passes, where a hash table would be read at random, a trip to
// memory per element once it outgrows the caches.
//
// With `table` NULL, whether each element equals an earlier one (as
// duplicated()); otherwise the 1-based position of its first equal in
// `table`, NA where there is none (as match()): both sorted, then walked
// side by side, where the head of each run of equal table elements is its
// earliest.
SEXP kavo_c_id_match(SEXP x, SEXP table) {
  const kavo_format *record;
  const uint8_t *planes[kMaxPlanes];
  R_xlen_t n = planes_of(x, "x", &record, planes);
  const uint32_t stride = record->width + 1;
  int32_t *order = sort_buffer(n), *scratch = sort_buffer(n);
  kavo_planes_order(planes, stride, (uint64_t)n, order, scratch);

  if (table == R_NilValue) {
    SEXP result = PROTECT(Rf_allocVector(LGLSXP, n));
    int *out = LOGICAL(result);
    if (n > 0) out[order[0]] = FALSE;
    for (R_xlen_t i = 1; i < n; i++)
      out[order[i]] = kavo_planes_compare(planes, (uint64_t)order[i - 1], planes,
                                          (uint64_t)order[i], stride) == 0;
    UNPROTECT(1);
    return result;
  }

  const kavo_format *record_t;
  const uint8_t *table_planes[kMaxPlanes];
  R_xlen_t nt = planes_of(table, "table", &record_t, table_planes);
  if (record_t != record) Rf_error("kavo: cannot match identifiers of different formats");
  int32_t *table_order = sort_buffer(nt);
  kavo_planes_order(table_planes, stride, (uint64_t)nt, table_order, sort_buffer(nt));

  SEXP result = PROTECT(Rf_allocVector(INTSXP, n));
  int *out = INTEGER(result);
  R_xlen_t j = 0;
  for (R_xlen_t i = 0; i < n; i++) {
    int32_t e = order[i];
    int c = -1;
    while (j < nt && (c = kavo_planes_compare(table_planes, (uint64_t)table_order[j], planes,
                                              (uint64_t)e, stride)) < 0) {
      // Past the rest of a run of equal table elements too.
      int32_t head = table_order[j];
      while (++j < nt && kavo_planes_compare(table_planes, (uint64_t)table_order[j], table_planes,
                                             (uint64_t)head, stride) == 0) {
      }
    }
    out[e] = j < nt && c == 0 ? table_order[j] + 1 : NA_INTEGER;
  }
  UNPROTECT(1);
  return result;
}

}  // extern "C"
