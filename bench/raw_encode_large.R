# raw_encode() of one large raw vector in base64 against base64enc and
# openssl, in GB/s of input, beside the rate at which R copies the same
# bytes (duplicating the raw vector): the floor that any encoder writing a
# new R object is measured against. Decoding is timed as well.
#
# Run after installing the package: R_LIBS=<lib> Rscript bench/raw_encode_large.R
library(kavo)

size <- 1e8
set.seed(1)
x <- as.raw(sample.int(256, size, replace = TRUE) - 1L)
text <- raw_encode(x, "base64")
stopifnot(identical(text, base64enc::base64encode(x)),
          identical(text, openssl::base64_encode(x, linebreaks = FALSE)),
          identical(raw_decode(text, "base64")[[1]], x))

copy <- function(v) {
  v[1L] <- v[1L] # forces R to duplicate the vector
  v
}

timings <- bench::mark(
  copy = copy(x),
  kavo = raw_encode(x, "base64"),
  base64enc = base64enc::base64encode(x),
  openssl = openssl::base64_encode(x, linebreaks = FALSE),
  kavo_decode = raw_decode(text, "base64"),
  base64enc_decode = base64enc::base64decode(text),
  openssl_decode = openssl::base64_decode(text),
  check = FALSE, min_iterations = 5, filter_gc = FALSE
)
rate <- size / 1e9 / as.numeric(timings$median)
print(data.frame(expression = as.character(timings$expression), min = format(timings$min),
                 median = format(timings$median), GB_per_s = round(rate, 2)))

median_of <- function(name) as.numeric(timings$median[as.character(timings$expression) == name])
cat(sprintf("encode: kavo %.2f GB/s, faster peer %.2f GB/s, R's copy %.2f GB/s\n",
            size / 1e9 / median_of("kavo"),
            size / 1e9 / min(median_of("base64enc"), median_of("openssl")),
            size / 1e9 / median_of("copy")))

# Processor time as well (user and system): on a shared machine it varies
# less than the elapsed time. Every encoder ends in R's own string
# constructor, which scans, hashes and copies the 133 MB text; rawToChar()
# of a text of that size measures that step alone.
cpu <- function(f, times = 5) {
  f()
  sum(system.time(for (i in seq_len(times)) f())[c("user.self", "sys.self")]) / times
}
text_bytes <- charToRaw(text)
processor <- c(copy = cpu(function() copy(x)),
               string = cpu(function() rawToChar(text_bytes)),
               kavo = cpu(function() raw_encode(x, "base64")),
               base64enc = cpu(function() base64enc::base64encode(x)),
               openssl = cpu(function() openssl::base64_encode(x, linebreaks = FALSE)))
print(data.frame(seconds = round(processor, 3), GB_per_s = round(size / 1e9 / processor, 2)))
