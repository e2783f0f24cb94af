# id_status() of one million canonical UUID texts against a Perl regular
# expression through grepl(), uuid::UUIDvalidate(), and the floor: a tiny C
# routine that only reads every byte of every string.
#
# Run after installing the package: R_LIBS=<lib> Rscript bench/status.R
library(kavo)

floor_source <- '
#include <R.h>
#include <Rinternals.h>
SEXP read_every_byte(SEXP x) {
  R_xlen_t n = XLENGTH(x);
  unsigned int sum = 0;
  for (R_xlen_t i = 0; i < n; i++) {
    SEXP s = STRING_ELT(x, i);
    if (s == NA_STRING) continue;
    const unsigned char *p = (const unsigned char *) CHAR(s);
    int len = LENGTH(s);
    for (int j = 0; j < len; j++) sum += p[j];
  }
  return Rf_ScalarInteger((int) (sum & 0x7fffffff));
}
'
bench_dir <- dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1L])))
source(file.path(bench_dir, "compile_c.R"))
dll <- compile_c(floor_source)
read_every_byte <- getNativeSymbolInfo("read_every_byte", dll)

set.seed(1)
x <- uuid::UUIDgenerate(n = 1e6)
pattern <- "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"
stopifnot(all(id_status(x, "uuid") == 3L), all(grepl(pattern, x, perl = TRUE)),
          all(uuid::UUIDvalidate(x)))

timings <- bench::mark(
  floor = .Call(read_every_byte, x),
  kavo_id_status = id_status(x, "uuid"),
  kavo_id_valid = id_valid(x, "uuid"),
  grepl_perl = grepl(pattern, x, perl = TRUE),
  uuid_validate = uuid::UUIDvalidate(x),
  check = FALSE, min_iterations = 10, filter_gc = FALSE
)
print(timings[, c("expression", "min", "median", "mem_alloc", "n_itr")])

median_of <- function(name) as.numeric(timings$median[as.character(timings$expression) == name])
status <- median_of("kavo_id_status")
cat(sprintf("id_status: %.1f ms; %.2f times the floor; %.1f times faster than grepl(perl = TRUE), %.1f times faster than UUIDvalidate()\n",
            status * 1000, status / median_of("floor"), median_of("grepl_perl") / status,
            median_of("uuid_validate") / status))
