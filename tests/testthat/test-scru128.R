# SCRU128 texts: reference vectors, either case in, the 128-bit limit and the
# placeholder timestamps.

test_that("SCRU128s of the reference library read, write and take apart alike", {
  v <- codec_vectors("scru128")
  bytes <- paste0(hex_digits(v$time_ms, 12), hex_digits(v$counter_hi, 6),
                  hex_digits(v$counter_lo, 6), hex_digits(v$entropy, 8))
  expect_canonical_round_trip(v$text, "scru128", bytes)
  expect_identical(id_canonical(toupper(v$text), "scru128"), v$text)
  f <- id_fields(v$text, "scru128")
  expect_equal(fields_ms(f), as.numeric(v$time_ms))
  expect_identical(f$node, hex_digits(v$counter_hi, 6))
  expect_identical(f$sequence, as.integer(v$counter_lo))
  expect_identical(f$random, hex_digits(v$entropy, 8))
})

test_that("values above 2^128 - 1 and other texts are invalid", {
  bad <- c("f5lxx1zz5pnorynqglhzmsp34", strrep("z", 25), strrep("0", 24), strrep("0", 26),
           "036z951mhjikzik2gsl81gr7-")
  expect_identical(id_status(bad, "scru128"), rep(0L, length(bad)))
})

test_that("the all-zero and all-one timestamps have no time to check", {
  x <- c(strrep("0", 25), "f5lxx1zz5pnorynqglhzmsp33", "036z951mhjikzik2gsl81gr7l")
  expect_identical(id_status(x, "scru128", now = 0), c(1L, 1L, 2L))
  expect_identical(id_status(x[3], "scru128", now = 1647687810.742), 3L)
  expect_identical(id_status(x[3], "scru128", now = NA), 2L)
})
