# XID texts: reference vectors (also plain RFC 4648 base32hex), lower case
# only, the last symbol 0 or g, and the fields.

test_that("XIDs of the reference library read, write and take apart alike", {
  v <- codec_vectors("xid")
  expect_canonical_round_trip(v$text, "xid", v$bytes)
  f <- id_fields(v$text, "xid")
  expect_identical(fields_seconds(f), as.numeric(v$time_s))
  expect_identical(f$node, v$machine)
  expect_identical(f$process, as.integer(v$process))
  expect_identical(f$sequence, as.integer(v$counter))
  expect_true(all(is.na(f$random)))
})

test_that("upper case and nonzero filler bits are invalid", {
  ok <- "9m4e2mr0ui3e8a215n4g"
  bad <- c(toupper(ok), "9m4e2mr0ui3e8a215n4G", "9m4e2mr0ui3e8a215n41",
           "9m4e2mr0ui3e8a215n4h", "9m4e2mr0ui3e8a215n4w", substring(ok, 2), paste0(ok, "0"))
  expect_identical(id_status(c(ok, bad), "xid"), c(3L, rep(0L, length(bad))))
})

test_that("the time check compares whole seconds and fails without a limit", {
  ok <- "9m4e2mr0ui3e8a215n4g"  # 1300816219 s
  expect_identical(id_status(ok, "xid", now = 1300816219), 3L)
  expect_identical(id_status(ok, "xid", now = 1300816218.999), 2L)
  expect_identical(id_status(ok, "xid", now = NA), 2L)
})
