# ULID texts: reference vectors, letter case, the 0-7 first symbol, times.

test_that("ULIDs of the reference library read, write and take apart alike", {
  v <- codec_vectors("ulid")
  expect_canonical_round_trip(v$text, "ulid", v$bytes)
  expect_identical(id_canonical(tolower(v$text), "ulid"), v$text)
  expect_identical(id_from_raw(id_to_raw(v$text, "ulid"), "ulid"), v$text)
  f <- id_fields(v$text, "ulid")
  expect_equal(fields_ms(f), as.numeric(v$time_ms))
  expect_identical(f$random, substring(v$bytes, 13L))
  expect_true(all(f$time_unit == "ms"))
  expect_true(all(is.na(f$version) & is.na(f$prefix) & is.na(f$node)))
})

test_that("texts outside the 128-bit base32 form are invalid", {
  ok <- "01ARYZ6S41TSV4RRFFQ69G5FAV"
  bad <- c("8ZZZZZZZZZZZZZZZZZZZZZZZZZ", "ZZZZZZZZZZZZZZZZZZZZZZZZZZ",
           "01ARYZ6S41TSV4RRFFQ69G5FAI", "01ARYZ6S41TSV4RRFFQ69G5FAL",
           "01ARYZ6S41TSV4RRFFQ69G5FAO", "01ARYZ6S41TSV4RRFFQ69G5FAU",
           substring(ok, 2), paste0(ok, "0"), "", "01ARYZ6S41TSV4RRFFQ69G5FA\u00e9")
  expect_identical(id_status(c(bad, NA), "ulid"), c(rep(0L, length(bad)), NA))
  expect_identical(id_canonical(bad, "ulid"), rep(NA_character_, length(bad)))
})

test_that("the time check compares milliseconds and fails without a limit", {
  ok <- "01ARYZ6S41TSV4RRFFQ69G5FAV"  # 2016-07-30T22:36:16.385Z
  t <- 1469918176.385
  expect_identical(id_status(ok, "ulid", now = t), 3L)
  expect_identical(id_status(ok, "ulid", now = t - 0.001), 2L)
  expect_identical(id_status(ok, "ulid", now = t - 5, allowance = 5), 3L)
  expect_identical(id_status(ok, "ulid", now = NA), 2L)
})
