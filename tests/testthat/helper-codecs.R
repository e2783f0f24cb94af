# Shared steps of the fixed-width codec tests.

# A committed reference-library fixture, every column as text.
codec_vectors <- function(name) {
  read.csv(test_path("fixtures", paste0(name, "_text.csv")), colClasses = "character",
           na.strings = character())
}

# Each column of a raw matrix as lower-case hexadecimal.
raw_columns_hex <- function(m) {
  apply(m, 2L, function(column) paste(format(column), collapse = ""))
}

# Times of id_fields() as whole seconds (and milliseconds).
fields_seconds <- function(f) as.numeric(f$time)
fields_ms <- function(f) round(as.numeric(f$time) * 1000)

# Texts valid for `format` must come back unchanged as canonical text, go to
# the given bytes and back, and keep their order in the sort key.
expect_canonical_round_trip <- function(texts, format, bytes_hex) {
  expect_true(all(id_valid(texts, format)))
  expect_identical(id_canonical(texts, format), texts)
  expect_identical(id_convert(texts, format), texts)
  m <- id_to_raw(texts, format)
  expect_identical(raw_columns_hex(m), bytes_hex)
  keys <- id_sort_key(texts, format)
  expect_identical(substring(keys, nchar(keys) - nchar(bytes_hex) + 1L), bytes_hex)
}

# Whole numbers below 2^53, given as text, as `n` lower-case hex digits.
hex_digits <- function(x, n) {
  x <- as.numeric(x)
  vapply(x, function(v) {
    d <- character(n)
    for (i in n:1) {
      d[i] <- c(0:9, letters[1:6])[v %% 16 + 1]
      v <- v %/% 16
    }
    paste(d, collapse = "")
  }, "")
}
