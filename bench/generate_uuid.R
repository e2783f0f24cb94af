# One million UUIDs (versions 4 and 7) from kavo, beside uuid::UUIDgenerate(),
# ids::uuid() and a floor: a minimal C routine that draws the random bytes
# and makes one million new 36-byte R strings from them, which is the work
# no UUID generator returning R strings can avoid.
#
#   R_LIBS=/tmp/rlib-<you> Rscript bench/generate_uuid.R
library(kavo)

floor_source <- '
#include <R.h>
#include <Rinternals.h>
#include <sys/random.h>

static void fill(unsigned char *buffer, size_t length) {
  while (length > 0) {
    ssize_t got = getrandom(buffer, length, 0);
    if (got < 0) Rf_error("getrandom failed");
    buffer += got;
    length -= (size_t)got;
  }
}

SEXP floor_strings(SEXP n_arg) {
  R_xlen_t n = (R_xlen_t)Rf_asReal(n_arg);
  unsigned char *bytes = (unsigned char *)R_alloc(n > 0 ? n : 1, 16);
  fill(bytes, (size_t)n * 16);
  static const char hex[] = "0123456789abcdef";
  SEXP out = PROTECT(Rf_allocVector(STRSXP, n));
  char text[36];
  for (R_xlen_t i = 0; i < n; i++) {
    const unsigned char *b = bytes + 16 * i;
    int p = 0;
    for (int k = 0; k < 16; k++) {
      if (k == 4 || k == 6 || k == 8 || k == 10) text[p++] = 0x2d;
      text[p++] = hex[b[k] >> 4];
      text[p++] = hex[b[k] & 15];
    }
    SET_STRING_ELT(out, i, Rf_mkCharLenCE(text, 36, CE_UTF8));
  }
  UNPROTECT(1);
  return out;
}
'
bench_dir <- dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1L])))
source(file.path(bench_dir, "compile_c.R"))
dll <- compile_c(floor_source)
floor_strings <- function(n) .Call(getNativeSymbolInfo("floor_strings", dll), n)

n <- 1e6
stopifnot(length(floor_strings(n)) == n, nchar(floor_strings(1)) == 36)
# The peers take seconds per million, so they run fewer times.
ours <- bench::mark(
  floor = floor_strings(n),
  kavo_v4 = uuid_generate(n, version = 4),
  kavo_v7 = uuid_generate(n, version = 7),
  check = FALSE, iterations = 10, filter_gc = FALSE
)
peers <- bench::mark(
  uuid_v4 = uuid::UUIDgenerate(FALSE, n),
  ids_v4 = ids::uuid(n),
  check = FALSE, iterations = 2, filter_gc = FALSE
)
results <- rbind(ours, peers)
print(results[, c("expression", "min", "median", "itr/sec", "mem_alloc")])
# The fastest run of each is the least disturbed by other work on the machine.
med <- setNames(as.numeric(results$min), as.character(results$expression))
peer <- min(med[c("uuid_v4", "ids_v4")])
cat(sprintf("\nspeed-up over the faster peer: v4 %.1fx, v7 %.1fx\n",
            peer / med[["kavo_v4"]], peer / med[["kavo_v7"]]))
cat(sprintf("time relative to the floor:    v4 %.2fx, v7 %.2fx\n",
            med[["kavo_v4"]] / med[["floor"]], med[["kavo_v7"]] / med[["floor"]]))
