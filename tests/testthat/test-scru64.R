# SCRU64 texts: twelve base36 digits, either case in, placeholder timestamps.

test_that("texts read in either case and write in lower case", {
  x <- c("0u375nxqh6tq", "0U375NXQH6TQ", "00000009zlds", "zzzzzzzzzzzz")
  expect_identical(id_canonical(x, "scru64"),
                   c("0u375nxqh6tq", "0u375nxqh6tq", "00000009zlds", "zzzzzzzzzzzz"))
  expect_identical(raw_columns_hex(id_to_raw(x[3:4], "scru64")),
                   c("0000000001000000", "41c21cb8e0ffffff"))
  bad <- c("0u375nxqh6t", "0u375nxqh6tq0", "0u375nxqh6t_", "")
  expect_identical(id_status(bad, "scru64"), rep(0L, 4))
})

test_that("timestamps of 0 and of the largest value have no time to check", {
  x <- c("000000000000", "00000009zldr", "zzzzzzzzzzzz", "00000009zlds")
  expect_identical(id_status(x, "scru64", now = 0), c(1L, 1L, 1L, 2L))
  expect_identical(id_status(x[4], "scru64", now = 0.256), 3L)
  expect_identical(id_status(x[4], "scru64", now = NA), 2L)
})

test_that("fields give the time in 256 ms units and nothing else", {
  f <- id_fields("00000009zlds", "scru64")
  expect_equal(as.numeric(f$time), 0.256)
  expect_identical(f$time_unit, "256ms")
  expect_true(is.na(f$random) && is.na(f$node) && is.na(f$sequence) && is.na(f$version))
})
