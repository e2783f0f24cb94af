# Snowflake texts: unsigned 64-bit decimals without leading zeros; the codec
# knows no layout, so no time and no fields.

test_that("decimal texts up to 2^64 - 1", {
  ok <- c("0", "1", "1541815603606036480", "18446744073709551615")
  expect_identical(id_canonical(ok, "snowflake"), ok)
  expect_identical(raw_columns_hex(id_to_raw(ok, "snowflake")),
                   c("0000000000000000", "0000000000000001", "1565a11f6217a000", "ffffffffffffffff"))
  expect_identical(id_from_raw(id_to_raw(ok, "snowflake"), "snowflake"), ok)
  bad <- c("18446744073709551616", "99999999999999999999", "100000000000000000000",
           "00", "01", "", "-1", "+1", "1e5", " 1")
  expect_identical(id_status(bad, "snowflake"), rep(0L, length(bad)))
})

test_that("every valid Snowflake passes the time check and has no fields", {
  ok <- c("0", "18446744073709551615")
  expect_identical(id_status(ok, "snowflake", now = NA), c(3L, 3L))
  expect_identical(id_status(ok, "snowflake", now = -1e10), c(3L, 3L))
  f <- id_fields(ok, "snowflake")
  expect_true(all(vapply(f, function(column) all(is.na(column)), TRUE)))
})
