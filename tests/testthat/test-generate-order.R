# Order within and across calls when many identifiers share one clock
# reading: the generator's own lead over the clock is not a rollback.

in_order <- function(x) identical(order(x, method = "radix"), seq_along(x)) && !anyDuplicated(x)

test_that("counting ahead of the clock keeps the order with no allowance", {
  t0 <- as.POSIXct("2025-06-01", tz = "UTC")
  generators <- list(
    v7 = function(n, time) uuid_generate(n, 7, time = time, allowance = 0),
    v6 = function(n, time) uuid_generate(n, 6, time = time, allowance = 0),
    ulid = function(n, time) ulid_generate(n, time = time, allowance = 0),
    scru128 = function(n, time) scru128_generate(n, time = time, allowance = 0),
    scru64 = function(n, time) scru64_generate(n, node = 7, node_bits = 12, time = time,
                                               allowance = 0)
  )
  for (name in names(generators)) {
    make <- generators[[name]]
    generator_reset()
    # 10,000 in one call from one clock reading, then the same reading again.
    x <- c(make(10000, NULL), make(3000, NULL))
    expect_true(in_order(x), label = name)
    # The same with a given time: the state counts on across calls.
    generator_reset()
    y <- c(make(5000, t0), make(5000, t0), make(10, t0 + 0.001))
    expect_true(in_order(y), label = name)
  }
})

test_that("a tight SCRU64 loop never takes its own lead for a rollback", {
  generator_reset()
  x <- unlist(lapply(1:40, function(i) scru64_generate(5000, node = 3, node_bits = 12, allowance = 0)))
  expect_true(in_order(x))
})

test_that("a clock that really falls back is still caught", {
  t0 <- as.POSIXct("2025-06-01", tz = "UTC")
  generator_reset()
  a <- uuid_generate(10000, 7, time = t0, allowance = 0)  # counts several ms ahead
  b <- uuid_generate(1, 7, time = t0 - 0.001, allowance = 0)
  expect_identical(id_fields(b, "uuid")$time, t0 - 0.001)
  expect_true(b < a[1])

  scru64_generate(10000, node = 3, node_bits = 12, time = t0, allowance = 0)
  expect_error(scru64_generate(1, node = 3, node_bits = 12, time = t0 - 0.256, allowance = 0),
               class = "kavo_error_clock")
  expect_silent(scru64_generate(1, node = 3, node_bits = 12, time = t0, allowance = 0))
})

test_that("a spent counter space still stops as exhausted", {
  # Every element at the last millisecond of UUIDv7, no allowance.
  last <- (2^48 - 1) / 1000
  random <- raw(10 * 5000)
  expect_error(uuid_generate(5000, 7, time = rep(last, 5000), random = random, allowance = 0),
               class = "kavo_error_exhausted")
  expect_error(scru64_generate(20, node = 1, node_bits = 23, time = 282429536479 * 0.256,
                               random = raw(60), allowance = 0),
               class = "kavo_error_exhausted")
})

test_that("SCRU128 counters that move the timestamp on are no rollback", {
  # counter_hi starts at its largest value and counter_lo 256 below it: the
  # 257th identifier moves the timestamp one millisecond ahead of the clock.
  t0 <- as.POSIXct("2025-06-01", tz = "UTC")
  random <- rep(as.raw(c(0, 0, 0, 0, 0xff, 0xff, 0x00, 0xff, 0xff, 0xff)), 1000)
  x <- scru128_generate(1000, time = t0, random = random, allowance = 0)
  expect_true(in_order(x))
  expect_identical(unique(id_fields(x, "scru128")$time), c(t0, t0 + 0.001))
})
