// kavo_c_charset: texts checked against the bytes of an alphabet. Symbols
// are bytes, whatever the alphabet's encoding; the R layer asks for ASCII
// alphabets before it calls.

#include "../kavo_host.h"
#include "freeform.h"

extern "C" SEXP kavo_c_charset(SEXP x, SEXP alphabet) {
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` must be character");
  if (TYPEOF(alphabet) != STRSXP || XLENGTH(alphabet) < 1 || STRING_ELT(alphabet, 0) == NA_STRING)
    Rf_error("kavo: `alphabet` must be a string");
  uint8_t members[256];
  SEXP symbols = STRING_ELT(alphabet, 0);
  kavo_charset_build(CHAR(symbols), static_cast<uint64_t>(LENGTH(symbols)), members);

  const R_xlen_t n = XLENGTH(x);
  SEXP status = PROTECT(Rf_allocVector(INTSXP, n));
  int *out = INTEGER(status);
  // A long call checks for a user interrupt as it spends its work budget,
  // so that R can stop it; the result is the same either way.
  kavo_work work = KAVO_WORK_START;
  for (R_xlen_t i = 0; i < n; i++) {
    kavo_work_spend(&work, KAVO_WORK_ELEMENT + static_cast<uint64_t>(LENGTH(STRING_ELT(x, i))));
    SEXP element = STRING_ELT(x, i);
    out[i] =
        element == NA_STRING
            ? NA_INTEGER
            : kavo_charset_status(CHAR(element), static_cast<uint64_t>(LENGTH(element)), members);
  }
  UNPROTECT(1);
  return status;
}
