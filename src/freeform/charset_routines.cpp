// kavo_c_charset: texts checked against the bytes of an alphabet. Symbols
// are bytes, whatever the alphabet's encoding; the R layer asks for ASCII
// alphabets before it calls.

#include "../kavo_host.h"
#include "freeform.h"
#include "text_status_routines.h"

extern "C" SEXP kavo_c_charset(SEXP x, SEXP alphabet) {
  if (TYPEOF(x) != STRSXP) Rf_error("kavo: `x` must be character");
  if (TYPEOF(alphabet) != STRSXP || XLENGTH(alphabet) < 1 || STRING_ELT(alphabet, 0) == NA_STRING)
    Rf_error("kavo: `alphabet` must be a string");
  uint8_t members[256];
  SEXP symbols = STRING_ELT(alphabet, 0);
  kavo_charset_build(CHAR(symbols), static_cast<uint64_t>(LENGTH(symbols)), members);

  return kavo_text_statuses(x, [&members](const char *text, uint64_t length) {
    return kavo_charset_status(text, length, members);
  });
}
