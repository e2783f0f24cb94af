# The floor of the R benchmarks: make_strings(like) makes one new R string
# per element of `like`, of the same length, that R's string cache has not
# seen, as a function's own texts are new. Sourced by bench/api.R and
# bench/id_vector.R.
floor_source <- '
#include <R.h>
#include <Rinternals.h>
/* One new string per element of `like`, as long as it and distinct from the
   others (the index is written into it) and from those of earlier calls
   (`salt` differs per call, and is mixed into the first characters), so that
   each costs what a new string costs R: the copy, the hash and the entry in
   the string cache. */
SEXP make_strings(SEXP like, SEXP salt) {
  unsigned int mix = (unsigned int)Rf_asInteger(salt) * 2654435761u;
  R_xlen_t n = XLENGTH(like);
  SEXP out = PROTECT(Rf_allocVector(STRSXP, n));
  char *text = NULL;
  int capacity = 0;
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP s = STRING_ELT(like, i);
    if (s == NA_STRING) { SET_STRING_ELT(out, i, NA_STRING); continue; }
    int len = LENGTH(s);
    if (len > capacity) {
      capacity = len * 2 + 16;
      text = R_alloc((size_t)capacity, 1);
    }
    for (int j = 0; j < len; j++) text[j] = 0x61;
    unsigned int m = mix ^ (unsigned int)i * 2246822519u;
    for (int j = 0; j < len && j < 6; j++, m >>= 5) text[j] = (char)(0x61 + m % 26);
    R_xlen_t k = i;
    for (int j = len - 1; j >= 0 && k > 0; j--, k /= 26) text[j] = (char)(0x61 + k % 26);
    SET_STRING_ELT(out, i, Rf_mkCharLenCE(text, len, CE_UTF8));
  }
  UNPROTECT(1);
  return out;
}
'
source(file.path(bench_dir, "compile_c.R"))
make_strings_symbol <- getNativeSymbolInfo("make_strings", compile_c(floor_source))
salt <- 0L
make_strings <- function(like) {
  salt <<- salt + 1L
  .Call(make_strings_symbol, like, salt)
}

