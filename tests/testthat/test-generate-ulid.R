# ULID and UPID generation.

ulid_call <- function(n, time = NULL, random = NULL, allowance = 10000) {
  .Call(kavo:::kavo_c_ulid, n, time, random, allowance)
}
upid_call <- function(n, time = NULL, random = NULL, tail = as.raw(c(0x81, 0x08, 0x46))) {
  .Call(kavo:::kavo_c_upid, n, time, random, tail)
}
strictly_increasing <- function(x) {
  identical(order(x, method = "radix"), seq_along(x)) && !anyDuplicated(x)
}
t2023 <- 1700000000 * 1e6  # microseconds

test_that("deterministic ULIDs follow the layout and count on within a millisecond", {
  random <- c(as.raw(c(1:8, 0x10, 0xff)), raw(10))
  x <- ulid_call(2, rep(t2023, 2), random, 0)
  expect_identical(x, c("01HF7YAT00041061050R3GG47Z", "01HF7YAT00041061050R3GG480"))
  expect_identical(id_to_raw(x, "ulid")[16, ], as.raw(c(0xff, 0x00)))
  expect_identical(id_to_raw(x, "ulid")[15, ], as.raw(c(0x10, 0x11)))
  expect_identical(ulid_call(2, rep(t2023, 2), as.raw(rep(0xff, 20)), 0), 2L)
  expect_error(ulid_generate(2, time = c(1, 1), random = as.raw(rep(0xff, 20))),
               "element 2", class = "kavo_error_exhausted")
})

test_that("a clock stepping back is absorbed within the allowance only", {
  random <- as.raw(c(rep(0x80, 10), rep(0x00, 10)))
  times <- c(t2023, t2023 - 5000)
  within <- ulid_call(2, times, random, 10)
  expect_identical(substr(within, 1, 10), rep("01HF7YAT00", 2))
  expect_true(strictly_increasing(within))
  beyond <- ulid_call(2, times, random, 2)
  expect_identical(substr(beyond[2], 1, 10), "01HF7YASZV")
  expect_true(beyond[2] < beyond[1])
})

test_that("deterministic calls leave the state alone and repeat themselves", {
  generator_reset()
  invisible(ulid_generate())
  before <- generator_state()
  time <- as.POSIXct("2024-05-01 12:00:00", tz = "UTC")
  a <- ulid_generate(3, time = time, random = as.raw(1:30))
  expect_identical(ulid_generate(3, time = time, random = as.raw(1:30)), a)
  expect_identical(generator_state(), before)
})

test_that("ULIDs made in one call and across calls increase strictly", {
  generator_reset()
  x <- ulid_generate(1e6)
  expect_true(strictly_increasing(x))
  expect_true(strictly_increasing(c(x[1e6], ulid_generate(10), ulid_generate(10))))
  expect_identical(unique(id_status(x[c(1, 1e6)], "ulid", now = Sys.time())), 3L)
})

test_that("UPIDs carry the 256-ms time, the random bytes and the tail", {
  x <- upid_call(2, c(1e6, 1e6), as.raw(c(0xff, 1:7, 0:7)))
  bytes <- id_to_raw(x, "upid")
  expect_identical(bytes[1:5, 1], as.raw(c(0, 0, 0, 0, 3)))
  expect_identical(bytes[6:13, 1], as.raw(c(0xff, 1:7)))
  expect_identical(bytes[14:16, 2], as.raw(c(0x81, 0x08, 0x46)))
  expect_identical(upid_generate(1, "user", time = 1, random = raw(8)),
                   upid_call(1, 1e6, raw(8), kavo:::tail_of_upid("user")))
  fields <- id_fields(upid_generate(3, prefix = "ab"), "upid")
  expect_identical(fields$prefix, rep("abzz", 3))
  expect_identical(fields$version, rep(6L, 3))
  x <- upid_generate(10, "user")
  expect_identical(unique(id_status(x, "upid", now = Sys.time())), 3L)
  expect_true(all(startsWith(x, "user_")))
})

test_that("a UPID prefix packs into its tail bytes, padded with z, or is refused", {
  tails <- list(list("", c(0xff, 0xff, 0xf6)), list("ab", c(0x31, 0xff, 0xf6)),
                list("user", c(0xd6, 0x15, 0x76)), list("2222", c(0x00, 0x00, 0x06)))
  for (case in tails) expect_identical(kavo:::tail_of_upid(case[[1]]), as.raw(case[[2]]), info = case[[1]])
  for (prefix in c("USER", "users", "ab0", "a b", "\u00e9")) {
    expect_error(upid_generate(1, prefix = prefix), "up to 4 characters of 2-7 and a-z",
                 class = "kavo_error_argument", info = prefix)
  }
})

test_that("arguments are checked before anything is made", {
  cases <- list(
    list(quote(ulid_call(-1)), "kavo: `n` must be non-negative"),
    list(quote(ulid_call(2, time = 1)), "kavo: `time` must be one value per element"),
    list(quote(ulid_call(1, time = 1L)), "kavo: `time` must be one value per element"),
    list(quote(ulid_call(2, random = raw(10))), "kavo: `random` must be 20 raw bytes"),
    list(quote(upid_call(NA)), "kavo: `n` must be non-negative"),
    list(quote(upid_call(0, tail = raw(2))), "kavo: `tail` must be 3 raw bytes"),
    list(quote(upid_call(0, tail = raw(4))), "kavo: `tail` must be 3 raw bytes"),
    list(quote(upid_call(1, random = raw(7))), "kavo: `random` must be 8 raw bytes")
  )
  for (case in cases) expect_error(eval(case[[1]]), case[[2]], fixed = TRUE)
  expect_identical(ulid_call(0, numeric(), raw()), character())
  for (bad in list("USER", "abcde", "a1", NA_character_)) {
    expect_error(upid_generate(1, bad), class = "kavo_error_argument")
  }
})

test_that("with the random source failing only caller-supplied bytes still work", {
  generator_reset()
  invisible(ulid_generate())
  before <- generator_state()
  kavo:::entropy_fail(TRUE)
  on.exit(kavo:::entropy_fail(FALSE))
  expect_null(ulid_call(3))
  expect_null(upid_call(3))
  expect_null(ulid_call(0))
  expect_error(ulid_generate(), class = "kavo_error_entropy")
  expect_error(upid_generate(), class = "kavo_error_entropy")
  expect_identical(generator_state(), before)
  expect_length(ulid_generate(2, random = raw(20)), 2)
  expect_length(upid_generate(2, random = raw(16)), 2)
})
