# KSUID texts: reference vectors, case sensitivity and the 160-bit limit.

test_that("KSUIDs of the reference library read, write and take apart alike", {
  v <- codec_vectors("ksuid")
  expect_canonical_round_trip(v$text, "ksuid", v$bytes)
  f <- id_fields(v$text, "ksuid")
  expect_identical(fields_seconds(f), as.numeric(v$time_s))
  expect_identical(f$random, v$payload)
  expect_true(all(f$time_unit == "s"))
})

test_that("letter case is part of the value; values above 2^160 - 1 are invalid", {
  x <- c("0ujtsYcgvSTl8PAuAdqWYSMnLOv", "0UJTSYCGVSTL8PAUADQWYSMNLOV")
  expect_identical(id_canonical(x, "ksuid"), x)
  expect_false(identical(id_to_raw(x[1], "ksuid"), id_to_raw(x[2], "ksuid")))
  bad <- c("aWgEPTl1tmebfsQzFP4bxwgy80W", strrep("z", 27), strrep("0", 26), strrep("0", 28))
  expect_identical(id_status(bad, "ksuid"), rep(0L, 4))
})

test_that("the time check compares seconds from the 2014 epoch", {
  zero <- strrep("0", 27)
  expect_identical(id_status(zero, "ksuid", now = 1400000000), 3L)
  expect_identical(id_status(zero, "ksuid", now = 1399999999), 2L)
  expect_identical(id_status(zero, "ksuid", now = NA), 2L)
  expect_identical(fields_seconds(id_fields(zero, "ksuid")), 1400000000)
})
