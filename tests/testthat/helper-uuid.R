# Random UUID texts written out by hand, independent of the package.
random_uuid_texts <- function(n, seed = 1) {
  set.seed(seed)
  vapply(seq_len(n), function(i) {
    h <- paste(sprintf("%02x", sample(0:255, 16, replace = TRUE)), collapse = "")
    paste(substring(h, c(1, 9, 13, 17, 21), c(8, 12, 16, 20, 32)), collapse = "-")
  }, "")
}
