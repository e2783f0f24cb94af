# SCRU128 and SCRU64 generation.

scru128_vectors <- function() {
  read.csv(test_path("fixtures", "scru128.csv"), colClasses = c(text = "character", random = "character"))
}

hex_raw <- function(hex) {
  as.raw(strtoi(substring(hex, seq(1, nchar(hex), 2), seq(2, nchar(hex), 2)), 16L))
}

# Runs one case of the reference vectors as a single reproducible call.
scru128_case <- function(rows) {
  scru128_generate(nrow(rows), time = rows$time_ms / 1000,
                   random = do.call(c, lapply(rows$random, hex_raw)),
                   allowance = rows$allowance_ms[[1]] / 1000, reset = rows$reset[[1]] == 1)
}

test_that("SCRU128 texts and fields agree with the reference generator", {
  vectors <- scru128_vectors()
  for (case in split(vectors, factor(vectors$case, unique(vectors$case)))) {
    made <- case[case$text != "stop", ]
    if (nrow(made) < nrow(case)) {
      expect_error(scru128_case(case), class = "kavo_error_clock")
      expect_error(scru128_case(case), sprintf("at element %d", nrow(case)), fixed = TRUE)
    }
    x <- scru128_case(made)
    expect_identical(x, made$text, label = case$case[[1]])
    fields <- id_fields(x, "scru128")
    expect_identical(as.numeric(fields$time) * 1000, as.numeric(made$timestamp))
    expect_identical(fields$node, sprintf("%06x", made$counter_hi))
    expect_identical(fields$sequence, made$counter_lo)
    expect_identical(fields$random, sprintf("%04x%04x", made$entropy %/% 65536, made$entropy %% 65536))
  }
})

test_that("a million from one call are strictly increasing and fully valid", {
  in_order <- function(x) identical(sort(x, method = "radix"), x) && !anyDuplicated(x)
  generator_reset()
  x <- scru128_generate(1e6)
  expect_true(in_order(x))
  expect_true(all(id_status(x, "scru128") == 3L))
  y <- scru64_generate(1e6, node = 3, node_bits = 4)
  expect_true(in_order(y))
  # A full 20-bit counter moves the time on by a 256-ms unit, so a fast machine
  # may end a little ahead of its clock.
  expect_true(all(id_status(y, "scru64", allowance = 1) == 3L))
  expect_true(in_order(c(x[1e6], scru128_generate(1))))  # the next call goes on
})

test_that("reproducible calls repeat and leave the session's generators alone", {
  generator_reset()
  scru128_generate(1)
  scru64_generate(1, node = 1, node_bits = 8)
  before <- list(scru128_generate(1), scru64_generate(1, node = 1, node_bits = 8))
  time <- as.POSIXct("2025-06-01", tz = "UTC") + c(0, 0, 1)
  a <- scru128_generate(3, time = time, random = as.raw(1:30))
  expect_identical(scru128_generate(3, time = time, random = as.raw(1:30)), a)
  b <- scru64_generate(3, node = 1, node_bits = 8, time = time, random = as.raw(1:9))
  expect_identical(scru64_generate(3, node = 1, node_bits = 8, time = time, random = as.raw(1:9)), b)
  after <- list(scru128_generate(1), scru64_generate(1, node = 1, node_bits = 8))
  expect_true(after[[1]] > before[[1]])
  expect_true(after[[2]] > before[[2]])
})

test_that("SCRU64 keeps the node in its bits and counts below it", {
  time <- rep(as.POSIXct("2025-06-01", tz = "UTC"), 4)
  x <- scru64_generate(4, node = 5, node_bits = 8, time = time, random = as.raw(c(255, 255, 255, rep(0, 9))))
  bytes <- id_to_raw(x, "scru64")
  node_and_counter <- colSums(matrix(as.integer(bytes[6:8, ]), 3) * c(65536, 256, 1))
  expect_identical(node_and_counter, c(5 * 65536 + 65535, 5 * 65536, 5 * 65536 + 1, 5 * 65536 + 2))
  # The counter was full after the first, so the second moved to the next 256-ms unit.
  expect_identical(id_fields(x, "scru64")$time[[2]], time[[1]] + 0.256)

  # A 4-bit counter starts at 7 at most.
  y <- scru64_generate(1, node = 0, node_bits = 20, time = time[1], random = as.raw(c(255, 255, 255)))
  expect_identical(as.integer(id_to_raw(y, "scru64")[8, 1]), 7L)
})

test_that("arguments are checked before anything is made", {
  cases <- list(
    list(0, 0, "kavo: `node_bits` must be a single whole number from 1 to 23, not 0"),
    list(0, 24, "kavo: `node_bits` must be a single whole number from 1 to 23, not 24"),
    list(0, 8.5, "kavo: `node_bits` must be a single whole number from 1 to 23, not 8.5"),
    list(1, NA, "kavo: `node_bits` is missing (NA); it must be a single whole number from 1 to 23"),
    list(256, 8, "kavo: `node` must be a single whole number from 0 to 2^node_bits - 1 = 255, not 256"),
    list(-1, 8, "kavo: `node` must be a single whole number from 0 to 2^node_bits - 1 = 255, not -1"),
    list(NA, 8, "kavo: `node` is missing (NA); it must be a single whole number from 0 to 2^node_bits - 1")
  )
  for (case in cases) {
    expect_error(scru64_generate(1, node = case[[1]], node_bits = case[[2]]), case[[3]], fixed = TRUE,
                 class = "kavo_error_argument")
  }
  expect_error(scru128_generate(-1), "kavo: `n` must be a single non-negative whole number, not -1",
               fixed = TRUE)
  expect_error(scru128_generate(NA), "kavo: `n` is missing (NA)", fixed = TRUE)
  expect_error(scru128_generate(2, time = 1:3 + 0.5), "kavo: `time` has 3 values for 2 identifiers",
               fixed = TRUE)
  expect_error(scru128_generate(2, random = as.raw(1:19)), "kavo: `random` must be 20 raw bytes",
               fixed = TRUE)
  expect_error(scru64_generate(2, node = 1, node_bits = 3, random = raw(5)),
               "kavo: `random` must be 6 raw bytes", fixed = TRUE)
  expect_error(scru128_generate(1, allowance = -1), class = "kavo_error_argument")
  expect_identical(scru128_generate(0, random = raw(0)), character())
})

test_that("rollbacks stop, restart or pass by the allowance", {
  t0 <- as.POSIXct("2025-06-01", tz = "UTC")
  generator_reset()
  scru128_generate(1, time = t0)
  expect_error(scru128_generate(2, time = t0 - c(1, 2), allowance = 1),
               "`time` fell back more than `allowance` at element 2", class = "kavo_error_clock")
  x <- scru128_generate(1, time = t0 - 2, allowance = 1, reset = TRUE)
  expect_identical(id_fields(x, "scru128")$time, t0 - 2)

  # SCRU64 counts the allowance in whole 256-ms units.
  scru64_generate(1, node = 9, node_bits = 10, time = t0)
  expect_error(scru64_generate(1, node = 9, node_bits = 10, time = t0 - 0.3, allowance = 0.255),
               class = "kavo_error_clock")
  expect_silent(scru64_generate(1, node = 9, node_bits = 10, time = t0 - 0.3, allowance = 0.512))

  # A reset forgets the last time.
  generator_reset()
  expect_silent(scru64_generate(1, node = 9, node_bits = 10, time = t0 - 100))
  expect_silent(scru128_generate(1, time = t0 - 100))
})

test_that("timestamps past the format's range are refused", {
  # A caller's time past the range is a wrong argument...
  last <- (2^48 - 1) / 1000
  expect_error(scru128_generate(1, time = last, random = raw(10)),
               "at element 1", class = "kavo_error_argument")
  expect_silent(scru128_generate(1, time = last - 0.001, random = raw(10)))
  expect_error(scru64_generate(1, node = 1, node_bits = 1, time = (3^24 - 1) * 0.256, random = raw(3)),
               class = "kavo_error_argument")
  # ...while counting past the last timestamp spends the space.
  expect_error(scru64_generate(3, node = 1, node_bits = 23, time = (3^24 - 2) * 0.256, random = raw(9)),
               "at element 3", class = "kavo_error_exhausted")
})

test_that("the seventeenth SCRU64 node takes the first node's slot", {
  t0 <- as.POSIXct("2025-06-01", tz = "UTC")
  generator_reset()
  for (node in 0:16) scru64_generate(1, node = node, node_bits = 8, time = t0)
  # Node 16 is remembered, so a large rollback stops it...
  expect_error(scru64_generate(1, node = 16, node_bits = 8, time = t0 - 100), class = "kavo_error_clock")
  # ...while node 0 lost its slot and starts afresh.
  expect_silent(scru64_generate(1, node = 0, node_bits = 8, time = t0 - 100))
})

test_that("a failing random source gives an error and changes nothing", {
  on.exit(kavo:::entropy_fail(FALSE))
  t0 <- as.POSIXct("2025-06-01", tz = "UTC")
  generator_reset()
  a <- scru128_generate(1, time = t0)
  kavo:::entropy_fail(TRUE)
  expect_error(scru128_generate(1, time = t0 + 1), class = "kavo_error_entropy")
  expect_error(scru64_generate(0, node = 1, node_bits = 1), class = "kavo_error_entropy")
  expect_identical(scru128_generate(1, time = t0, random = raw(10)) > "", TRUE)
  kavo:::entropy_fail(FALSE)
  b <- scru128_generate(1, time = t0)
  expect_identical(id_fields(b, "scru128")$sequence, id_fields(a, "scru128")$sequence + 1L)
})

test_that("a caller's time that falls back is named as `time`, the clock as the clock", {
  t0 <- as.POSIXct("2025-06-01", tz = "UTC")
  layout <- snowflake_63()
  fell_back <- list(
    scru128 = function() scru128_generate(3, time = t0 - c(0, 100, 0), random = as.raw(1:30)),
    scru64 = function() scru64_generate(3, node = 1, node_bits = 8, time = t0 - c(0, 100, 0),
                                        random = as.raw(1:9)),
    snowflake = function() snowflake_generate(3, layout, time = t0 - c(0, 100, 0))
  )
  for (format in names(fell_back)) {
    generator_reset()
    expect_error(fell_back[[format]](),
                 paste("kavo: `time` fell back more than `allowance` at element 2, behind a time this",
                       "generator already used; `reset = TRUE` restarts it from the earlier time, or a",
                       "larger `allowance` lets it count on"),
                 fixed = TRUE, class = "kavo_error_clock", label = format)
  }
  # The clock's own readings: the generator's last time lies ahead of now.
  generator_reset()
  scru128_generate(1, time = Sys.time() + 3600)
  expect_error(scru128_generate(1, allowance = 0), "kavo: clock moved back more than `allowance` at element 1",
               fixed = TRUE, class = "kavo_error_clock")
  generator_reset()
})

test_that("SCRU64 made faster than its counter allows runs ahead of the clock, as documented", {
  # node_bits = 12 leaves 2^12 identifiers a 256-ms unit: 200,000 from one
  # clock reading need at least 48 units past the first, and stop at none.
  generator_reset()
  before <- Sys.time()
  x <- scru64_generate(200000, node = 5, node_bits = 12, allowance = 0)
  times <- id_fields(x[c(1, length(x))], "scru64")$time
  expect_gte(as.double(times[2] - times[1], units = "secs"), (200000 / 2^12 - 1) * 0.256)
  expect_identical(id_status(x[length(x)], "scru64", now = before + 1, allowance = 0), 2L)
  generator_reset()
})
