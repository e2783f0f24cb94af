# raw_encode() against the per-element base64 encoders of base64enc and
# openssl: 100,000 identifier-sized (16-byte) raw vectors.
#
# Run after installing the package: R_LIBS=<lib> Rscript bench/raw_encode.R
library(kavo)

set.seed(1)
x <- replicate(100000, as.raw(sample.int(256, 16, replace = TRUE) - 1L), simplify = FALSE)

timings <- bench::mark(
  kavo_base64url = raw_encode(x, "base64url"),
  kavo_base62 = raw_encode(x, "base62"),
  kavo_hex = raw_encode(x, "hex"),
  base64enc = vapply(x, base64enc::base64encode, character(1)),
  openssl = vapply(x, openssl::base64_encode, character(1)),
  check = FALSE, min_iterations = 5, filter_gc = FALSE
)
print(timings[, c("expression", "min", "median", "mem_alloc", "n_itr")])

median_of <- function(name) as.numeric(timings$median[as.character(timings$expression) == name])
peer <- min(median_of("base64enc"), median_of("openssl"))
cat(sprintf("raw_encode(base64url) is %.1f times faster than the faster peer\n",
            peer / median_of("kavo_base64url")))

# Processor time as well: on a shared machine it varies less than the
# elapsed time that bench::mark reports.
cpu <- function(f, times = 5) {
  unname(system.time(for (i in seq_len(times)) f())[["user.self"]]) / times
}
kavo_cpu <- cpu(function() raw_encode(x, "base64url"))
peer_cpu <- min(cpu(function() vapply(x, base64enc::base64encode, character(1))),
                cpu(function() vapply(x, openssl::base64_encode, character(1)), 2))
cat(sprintf("processor time: raw_encode %.3f s, faster peer %.3f s, ratio %.1f\n",
            kavo_cpu, peer_cpu, peer_cpu / kavo_cpu))

# The two agree apart from padding and the URL-safe symbols.
same <- chartr("+/", "-_", sub("=+$", "", base64enc::base64encode(x[[1]])))
stopifnot(identical(same, raw_encode(x[[1]], "base64url")))
