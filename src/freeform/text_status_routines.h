// The loop of the routines that check free-form texts: the status of every
// text of `x` by `status(text, length)`, NA for NA. A long call checks for a
// user interrupt as it spends its work budget, so that R can stop it; the
// result is the same either way.
#ifndef KAVO_TEXT_STATUS_ROUTINES_H
#define KAVO_TEXT_STATUS_ROUTINES_H

#include "../kavo_host.h"

template <typename Status>
SEXP kavo_text_statuses(SEXP x, Status status) {
  const R_xlen_t n = XLENGTH(x);
  SEXP result = PROTECT(Rf_allocVector(INTSXP, n));
  int *out = INTEGER(result);
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP element = STRING_ELT(x, i);
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(LENGTH(element)));
    out[i] = element == NA_STRING ? NA_INTEGER
                                  : status(CHAR(element), static_cast<uint64_t>(LENGTH(element)));
  }
  UNPROTECT(1);
  return result;
}

#endif
