// kavo_c_cuid2: CUID2 texts checked element by element.
#include <R.h>
#include <Rinternals.h>

#include "../kavo.h"

extern "C" SEXP kavo_c_cuid2(SEXP x) {
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` must be character");
  const R_xlen_t n = XLENGTH(x);
  SEXP status = PROTECT(Rf_allocVector(INTSXP, n));
  int *out = INTEGER(status);
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP element = STRING_ELT(x, i);
    out[i] = element == NA_STRING
                 ? NA_INTEGER
                 : kavo_cuid2_status(CHAR(element), (uint64_t)LENGTH(element));
  }
  UNPROTECT(1);
  return status;
}
