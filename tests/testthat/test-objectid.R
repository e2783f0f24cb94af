# ObjectID texts: reference vectors, either case in and lower case out, no
# separators, and the fields.

test_that("ObjectIDs of the reference library read, write and take apart alike", {
  v <- codec_vectors("objectid")
  expect_canonical_round_trip(v$text, "objectid", v$bytes)
  expect_identical(id_canonical(toupper(v$text), "objectid"), v$text)
  f <- id_fields(v$text, "objectid")
  expect_identical(fields_seconds(f), as.numeric(v$time_s))
  expect_identical(f$random, substring(v$bytes, 9L, 18L))
  expect_true(all(is.na(f$node) & is.na(f$process)))
})

test_that("separators, other digits and other lengths are invalid", {
  bad <- c("507f1f77-bcf86cd79943901", "507f1f77bcf86cd79943901-", "507f1f77bcf86cd79943901g",
           "507f1f77bcf86cd79943901", "507f1f77bcf86cd7994390110")
  expect_identical(id_status(bad, "objectid"), rep(0L, length(bad)))
})

test_that("fields and time check of the published example", {
  x <- "507F1F77BCF86CD799439011"
  f <- id_fields(x, "objectid")
  expect_identical(format(f$time, "%Y-%m-%dT%H:%M:%S"), "2012-10-17T21:13:27")
  expect_identical(f$sequence, 0x439011L)
  expect_identical(id_status(x, "objectid", now = 1350508407), 3L)
  expect_identical(id_status(x, "objectid", now = 1350508406), 2L)
  expect_identical(id_status(x, "objectid", now = NA), 2L)
})
