# Sqids from R: encoding 100,000 lists of three numbers, and checking and
# decoding the texts, with and without padding. None of the peer packages
# writes Sqids, so the figures stand alone; the per-element cost is what the
# uniqueness tests and users with large tables pay.
#   R_LIBS=<library with kavo> Rscript bench/sqids.R
library(kavo)

set.seed(1)
n <- 100000L
lists <- lapply(seq_len(n), function(i) floor(runif(3L, 0, 1e9)))
ids <- sqids_encode(lists)
padded <- sqids_encode(lists, min_length = 20)

results <- bench::mark(
  encode = sqids_encode(lists),
  encode_padded = sqids_encode(lists, min_length = 20),
  status = sqids_status(ids),
  decode = sqids_decode(ids),
  decode_padded = sqids_decode(padded, min_length = 20),
  iterations = 5L, check = FALSE, memory = FALSE
)
print(results[, c("expression", "min", "median", "itr/sec")])
