# KSUID, XID and ObjectID generation.

bytes_of <- function(x, format, rows) as.integer(id_to_raw(x, format)[rows, , drop = FALSE])

test_that("KSUID seconds count from the KSUID epoch", {
  cases <- list(list(1.4e9, c(0, 0, 0, 0)), list(1.4e9 + 2^32 - 1, c(255, 255, 255, 255)),
                list(1.4e9 + 0.999, c(0, 0, 0, 0)), list(1.4e9 + 256, c(0, 0, 1, 0)))
  for (case in cases) {
    x <- ksuid_generate(1, time = case[[1]], random = as.raw(1:16))
    expect_identical(bytes_of(x, "ksuid", 1:4), as.integer(case[[2]]))
    expect_identical(id_to_raw(x, "ksuid")[5:20, 1], as.raw(1:16))
  }
  x <- ksuid_generate(3)
  expect_true(all(id_status(x, "ksuid") == 3L))
  expect_length(unique(x), 3)
  expect_error(ksuid_generate(2, random = raw(16)), "kavo: `random` must be 32 raw bytes", fixed = TRUE)
})

test_that("XID lays out time, machine, pid and a running counter", {
  time <- as.POSIXct("2025-06-01", tz = "UTC") + c(0.9, 1)
  x <- xid_generate(2, time = time, pid = 70000, random = as.raw(c(1, 2, 3, 255, 255, 255)))
  expect_identical(bytes_of(x, "xid", 1:4), c(104L, 59L, 152L, 0L, 104L, 59L, 152L, 1L))
  expect_identical(bytes_of(x, "xid", 5:9), rep(c(1L, 2L, 3L, 0x11L, 0x70L), 2))
  expect_identical(bytes_of(x, "xid", 10:12), c(255L, 255L, 255L, 0L, 0L, 0L))
  fields <- id_fields(x, "xid")
  expect_identical(fields$node, rep("010203", 2))
  expect_identical(fields$process, rep(0x1170L, 2))

  y <- xid_generate(1, time = time[1], machine = as.raw(c(9, 8, 7)), pid = 1,
                    random = as.raw(c(1, 2, 3, 0, 0, 5)))
  expect_identical(bytes_of(y, "xid", 5:12), c(9L, 8L, 7L, 0L, 1L, 0L, 0L, 5L))
})

test_that("ObjectID takes five bytes and a starting counter from `random`", {
  x <- objectid_generate(3, time = 0, random = as.raw(c(10:14, 0, 1, 2)))
  expect_identical(bytes_of(x, "objectid", 5:9), rep(10:14, 3))
  expect_identical(id_fields(x, "objectid")$sequence, 258:260)
  expect_identical(id_fields(x, "objectid")$random, rep("0a0b0c0d0e", 3))
})

test_that("session values are drawn once, counters run on, and a reset draws anew", {
  generator_reset()
  for (make in list(function(n) xid_generate(n), function(n) objectid_generate(n))) {
    a <- make(2)
    b <- make(1)
    format <- if (nchar(a[[1]]) == 20) "xid" else "objectid"
    expect_true(all(id_status(c(a, b), format) == 3L))
    middle <- id_to_raw(c(a, b), format)[5:9, ]
    expect_true(all(middle == middle[, 1]))
    counters <- id_fields(c(a, b), format)$sequence
    expect_identical(diff(counters) %% 2^24, c(1, 1))
  }
  # A call with its own values leaves the session's alone.
  before <- xid_generate(1)
  xid_generate(1, random = raw(6))
  after <- xid_generate(1)
  expect_identical((id_fields(after, "xid")$sequence - id_fields(before, "xid")$sequence) %% 2^24, 1)

  # After a reset the next call draws a new value (equal with odds 2^-40).
  first <- id_to_raw(objectid_generate(1), "objectid")[5:9, 1]
  generator_reset()
  expect_false(identical(id_to_raw(objectid_generate(1), "objectid")[5:9, 1], first))
})

test_that("argument faults and a failing random source", {
  expect_error(xid_generate(1, random = raw(5)), "kavo: `random` must be NULL or 6 raw bytes", fixed = TRUE)
  expect_error(xid_generate(1, machine = raw(4)), "kavo: `machine` must be NULL or 3 raw bytes", fixed = TRUE)
  expect_error(objectid_generate(1, random = raw(6)), "kavo: `random` must be NULL or 8 raw bytes", fixed = TRUE)
  expect_error(.Call(kavo:::kavo_c_xid, 1L, NULL, 1L, NULL), "kavo: expected one time value per element",
               fixed = TRUE)
  expect_identical(xid_generate(0), character())
  expect_identical(.Call(kavo:::kavo_c_objectid, double(), NULL), character())

  on.exit(kavo:::entropy_fail(FALSE))
  generator_reset()
  kavo:::entropy_fail(TRUE)
  expect_error(xid_generate(1), class = "kavo_error_entropy")
  expect_error(objectid_generate(1), class = "kavo_error_entropy")
  expect_error(ksuid_generate(1), class = "kavo_error_entropy")
  expect_length(xid_generate(1, random = raw(6)), 1)
})
