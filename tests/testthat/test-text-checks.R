# CUID2 and character-set checks.

test_that("CUID2 texts are 2 to 32 of 0-9 and a-z, beginning with a letter", {
  cases <- c("a1" = 3L, "1a" = 0L, "a" = 0L, "tz4a98xxat96iws9zmbrgj3a" = 3L, "aB" = 0L,
             "a-b" = 0L, "\u00e9t\u00e9" = 0L)
  cases[[strrep("z", 32)]] <- 3L
  cases[[strrep("z", 33)]] <- 0L
  expect_identical(cuid2_status(names(cases)), unname(cases))
  expect_identical(cuid2_status(c(NA, "")), c(NA, 0L))
  expect_identical(cuid2_status(character()), integer())
  expect_identical(cuid2_status(names(cases)), id_status(names(cases), "cuid2"))
  # The routine tells a valid text that begins with a digit (2) from others.
  expect_identical(.Call(kavo:::kavo_c_cuid2, c("a1", "1a", "a", "aB", NA)), c(3L, 2L, 0L, 0L, NA))
  expect_error(cuid2_status(1), "kavo: `x` must be a character vector, not 1", fixed = TRUE)
  expect_error(cuid2_status(list("a1")), class = "kavo_error_argument")
})

test_that("charset status is 3 when every byte is in the alphabet", {
  expect_identical(charset_status(c("cab", "abd", "", NA, "aaa"), "abc"), c(3L, 0L, 0L, NA, 3L))
  # Symbols are bytes: an alphabet of other than ASCII characters would be
  # split into bytes that are no characters ("\u00e8" would pass "\u00e9\u00a8").
  expect_error(charset_status(c("\u00e9", "\u00e8"), "\u00e9"), "`alphabet` must be ASCII")
  expect_identical(charset_status(c("\u00e9", "~"), "~"), c(0L, 3L))
  expect_error(charset_status(1, "abc"), "kavo: `x` must be a character vector, not 1", fixed = TRUE)
  expect_error(.Call(kavo:::kavo_c_charset, "a", 1), "kavo: `alphabet` must be a string", fixed = TRUE)
  # The routine takes the bytes of any alphabet as its symbols.
  expect_identical(.Call(kavo:::kavo_c_charset, c("\u00e9", "\u00e8", "x", ""), "\u00e9"), c(3L, 0L, 0L, 0L))
  expect_error(charset_status("a", NA_character_), class = "kavo_error_argument")
})
