# UUID generation: versions 1, 4, 6, 7 and 8.

uuid_call <- function(n, version, time = NULL, random = NULL, node = NULL, allowance = 10000) {
  .Call(kavo:::kavo_c_uuid, n, version, time, random, node, allowance)
}
t2023 <- 1700000000 * 1e6  # microseconds; 0x018BCFE56800 ms
# In byte order, which is the C locale's order of these texts.
strictly_increasing <- function(x) {
  identical(order(x, method = "radix"), seq_along(x)) && !anyDuplicated(x)
}

test_that("deterministic calls give exactly the bytes of each version's layout", {
  v7_random <- raw(30)
  v7_random[2] <- as.raw(5)
  # RFC 9562 appendix A: 2022-02-22 19:22:22 UTC, clock sequence 0x33C8,
  # node 9F6BDECED846.
  rfc_time <- 1645557742 * 1e6
  rfc_node <- as.raw(c(0x9f, 0x6b, 0xde, 0xce, 0xd8, 0x46))
  cases <- list(
    list(3, 7, rep(t2023, 3), v7_random, NULL, 0,
         c("018bcfe5-6800-7005-8000-000000000000", "018bcfe5-6800-7006-8000-000000000000",
           "018bcfe5-6800-7007-8000-000000000000")),
    list(1, 7, t2023, as.raw(c(0xab, 0xcd, 0xff, 1:7)), NULL, 0,
         "018bcfe5-6800-73cd-bf01-020304050607"),
    list(2, 4, c(0, 0), raw(32), NULL, 0, rep("00000000-0000-4000-8000-000000000000", 2)),
    list(1, 8, 0, as.raw(rep(0xff, 16)), NULL, 0, "ffffffff-ffff-8fff-bfff-ffffffffffff"),
    list(1, 1, rfc_time, as.raw(c(0x33, 0xc8)), rfc_node, 0, "c232ab00-9414-11ec-b3c8-9f6bdeced846"),
    list(1, 6, rfc_time, as.raw(c(0x33, 0xc8)), rfc_node, 0, "1ec9414c-232a-6b00-b3c8-9f6bdeced846"),
    # Without a node the last six of eight bytes are the node, multicast bit set.
    list(2, 6, rep(rfc_time, 2), as.raw(c(0xf3, 0xc8, 0x9e, 0x6b, 0xde, 0xce, 0xd8, 0x46)), NULL, 0,
         c("1ec9414c-232a-6b00-b3c8-9f6bdeced846", "1ec9414c-232a-6b01-b3c8-9f6bdeced846"))
  )
  for (case in cases) {
    expect_identical(uuid_call(case[[1]], case[[2]], case[[3]], case[[4]], case[[5]], case[[6]]),
                     case[[7]], label = case[[7]][1])
  }
})

test_that("deterministic calls leave the state alone and repeat themselves", {
  generator_reset()
  invisible(uuid_generate(2, version = 7))
  invisible(uuid_generate(2, version = 1))
  before <- generator_state()
  time <- as.POSIXct("2024-05-01 12:00:00", tz = "UTC")
  for (version in c(1, 6, 7)) {
    random <- as.raw(seq_len(if (version == 7) 30 else 8))
    a <- uuid_generate(3, version, time = time, random = random)
    expect_identical(uuid_generate(3, version, time = time, random = random), a)
  }
  expect_identical(generator_state(), before)
})

test_that("version 7 moves into the next millisecond when the counter is spent", {
  random <- raw(10 * 4100)
  random[1:2] <- as.raw(c(0x07, 0xff))         # element 1: counter 2047
  random[10 * 2049 + 1:2] <- as.raw(c(0, 9))   # element 2050: the fresh counter
  x <- uuid_call(4100, 7, rep(t2023, 4100), random, allowance = 10)
  expect_identical(substr(x[2049], 1, 19), "018bcfe5-6800-7fff-")
  expect_identical(substr(x[2050], 1, 19), "018bcfe5-6801-7009-")
  expect_true(strictly_increasing(x))
})

test_that("a clock stepping back is absorbed within the allowance only", {
  random <- raw(20)
  random[2] <- as.raw(3)
  times <- c(t2023, t2023 - 2000)
  within <- uuid_call(2, 7, times, random, allowance = 10)
  expect_identical(substr(within[2], 1, 19), "018bcfe5-6800-7004-")
  beyond <- uuid_call(2, 7, times, random, allowance = 1)
  expect_identical(substr(beyond[2], 1, 19), "018bcfe5-67fe-7000-")
})

test_that("versions 1 and 6 step and wrap the clock sequence when the clock falls back", {
  node <- as.raw(1:6)
  t <- c(t2023, t2023 - 20000)  # 20 ms back
  seq_of <- function(x) strtoi(substr(x, 20, 23), 16L) - 0x8000L
  for (version in c(1, 6)) {
    expect_identical(seq_of(uuid_call(2, version, t, as.raw(c(0x3f, 0xfe)), node, 10)),
                     c(16382L, 16383L))
    expect_identical(seq_of(uuid_call(2, version, t, as.raw(c(0x3f, 0xff)), node, 10)),
                     c(16383L, 0L))
    expect_identical(seq_of(uuid_call(2, version, t, as.raw(c(0x3f, 0xff)), node, 100)),
                     c(16383L, 16383L))
  }
})

test_that("generation stops where the timestamp space ends", {
  # 2^60 - 256 ticks since 1582: 256 version 6 UUIDs fit, the 257th does not.
  us <- 103072857660684672
  expect_length(uuid_call(256, 6, rep(us, 256), as.raw(1:2), as.raw(1:6)), 256)
  expect_identical(uuid_call(257, 6, rep(us, 257), as.raw(1:2), as.raw(1:6)), -257L)
  # Version 7 at the last millisecond: counter 2047 leaves 2048 more.
  last <- (2^48 - 1) * 1000
  random <- raw(10 * 2050)
  random[1:2] <- as.raw(c(0x07, 0xff))
  expect_identical(uuid_call(2050, 7, rep(last, 2050), random, allowance = 0), -2050L)
  expect_error(uuid_generate(2050, 7, time = rep(last / 1e6, 2050), random = random),
               "element 2050", class = "kavo_error_exhausted")
})

test_that("UUIDs made in one call and across calls increase strictly", {
  generator_reset()
  x <- uuid_generate(1e6)
  expect_true(strictly_increasing(x))
  y <- c(x[1e6], uuid_generate(10), uuid_generate(10))
  expect_true(strictly_increasing(y))
  for (version in c(1, 6)) {
    a <- uuid_generate(1000, version)
    b <- uuid_generate(1000, version)
    ticks <- id_fields(c(a, b), "uuid")$time
    expect_false(is.unsorted(ticks))
  }
  v6 <- c(uuid_generate(1000, 6), uuid_generate(1000, 6))
  expect_true(strictly_increasing(v6))
  expect_identical(length(unique(substr(v6, 20, 36))), 1L)  # one clock sequence and node
})

test_that("every UUID made is valid and not from the future", {
  for (version in c(1, 4, 6, 7, 8)) {
    x <- uuid_generate(100, version)
    expect_identical(unique(id_status(x, "uuid", now = Sys.time())), 3L)
    expect_identical(unique(substr(x, 15, 15)), as.character(version))
    expect_true(all(substr(x, 20, 20) %in% c("8", "9", "a", "b")))
  }
  x <- typeid_generate(10, "user")
  expect_identical(unique(id_status(x, "typeid", now = Sys.time())), 3L)
})

test_that("a node drawn by the library has the multicast bit; a given node is kept", {
  generator_reset()
  x <- uuid_generate(1, version = 1)
  expect_true(bitwAnd(strtoi(substr(x, 25, 26), 16L), 1L) == 1L)
  node <- as.raw(c(0xa0, 1, 2, 3, 4, 5))
  x <- uuid_generate(1, version = 1, node = node)
  expect_identical(substr(x, 25, 36), "a00102030405")
})

test_that("arguments are checked before anything is made", {
  cases <- list(
    list(quote(uuid_call(-1, 7)), "kavo: `n` must be non-negative"),
    list(quote(uuid_call(NA, 7)), "kavo: `n` must be non-negative"),
    list(quote(uuid_call(2, 7, time = 1)), "kavo: `time` must be one value per element"),
    list(quote(uuid_call(1, 7, time = 1L)), "kavo: `time` must be one value per element"),
    list(quote(uuid_call(1, 2)), "kavo: version 2 is not generated"),
    list(quote(uuid_call(1, 5)), "kavo: version 5 is not generated"),
    list(quote(uuid_call(1, 9)), "kavo: version 9 is not generated"),
    list(quote(uuid_call(1, 4, random = raw(15))), "kavo: `random` must be 16 raw bytes"),
    list(quote(uuid_call(2, 7, random = raw(10))), "kavo: `random` must be 20 raw bytes"),
    list(quote(uuid_call(1, 1, random = raw(2))), "kavo: `random` must be 8 raw bytes"),
    list(quote(uuid_call(1, 1, random = raw(8), node = raw(6))), "kavo: `random` must be 2 raw bytes"),
    list(quote(uuid_call(1, 6, node = raw(5))), "kavo: `node` must be 6 raw bytes"),
    list(quote(uuid_call(1, 6, node = "a")), "kavo: `node` must be 6 raw bytes")
  )
  for (case in cases) expect_error(eval(case[[1]]), case[[2]], fixed = TRUE)
  expect_identical(uuid_call(0, 7, numeric(), raw()), character())
  expect_error(uuid_generate(1, version = 3), class = "kavo_error_argument")
  expect_error(uuid_generate(1, allowance = -1), class = "kavo_error_argument")
  expect_error(uuid_generate(1, time = NA), class = "kavo_error_argument")
})

test_that("with the random source failing only caller-supplied bytes still work", {
  generator_reset()
  invisible(uuid_generate(1, version = 1))  # draws the clock sequence and node
  invisible(uuid_generate(1, version = 7))
  before <- generator_state()
  kavo:::entropy_fail(TRUE)
  on.exit(kavo:::entropy_fail(FALSE))
  for (version in c(4, 7, 8)) expect_null(uuid_call(2, version))
  expect_null(uuid_call(0, 7))
  expect_error(uuid_generate(1, version = 4), class = "kavo_error_entropy")
  expect_identical(generator_state(), before)
  # Versions 1 and 6 need no new bytes once the clock sequence is drawn.
  expect_length(uuid_generate(2, version = 6), 2)
  expect_length(uuid_call(1, 7, random = raw(10)), 1)
  expect_length(typeid_generate(1, random = raw(10)), 1)
  generator_reset()
  expect_null(uuid_call(1, 1))
  expect_true(is.na(generator_state()$uuid1_clock_seq))
})

test_that("TypeIDs are version 7 UUIDs in lower-case base32 behind the prefix", {
  time <- 1700000000
  x <- typeid_generate(1, "user", time = time, random = raw(10))
  expect_identical(x, "user_01hf7yat00e008000000000000")
  expect_identical(typeid_generate(1, time = time, random = raw(10)), "01hf7yat00e008000000000000")
  for (bad in list("User", "_a", "a_", strrep("a", 64), NA_character_, c("a", "b"))) {
    expect_error(typeid_generate(1, bad), class = "kavo_error_argument")
  }
})

test_that("TypeIDs hold the UUIDs that uuid_generate() makes from the same arguments", {
  time <- c(1700000000, 1700000000, 1700000000.5, 1600000000)
  random <- as.raw((seq_len(40) * 7) %% 256)
  uuids <- uuid_generate(4, time = time, random = random)
  suffix <- tolower(id_convert(uuids, "uuid", "base32"))
  cases <- list(
    list(n = 4, prefix = "user", expected = paste0("user_", suffix)),
    list(n = 4, prefix = "", expected = suffix),
    list(n = 4, prefix = strrep("a_b", 21), expected = paste0(strrep("a_b", 21), "_", suffix)),
    list(n = 0, prefix = "user", expected = character()),
    list(n = 0, prefix = "", expected = character())
  )
  for (case in cases) {
    got <- typeid_generate(case$n, case$prefix, time = time[seq_len(case$n)],
                           random = random[seq_len(10 * case$n)])
    expect_identical(got, case$expected, info = case$prefix)
  }
  expect_identical(typeid_generate(0, "user"), character())
  # The routine checks the prefix itself, whatever reaches it.
  typeid_call <- function(prefix) .Call(kavo:::kavo_c_typeid, 1, prefix, 1e15, as.raw(1:10), 0)
  for (bad in list("User", "a-b", "_a", "a_", strrep("a", 64), NA_character_, 1)) {
    expect_error(typeid_call(bad), "kavo: `prefix` must", info = format(bad))
  }
  uuid <- uuid_generate(1, time = 1e9, random = as.raw(1:10))
  expect_identical(typeid_call("a"), paste0("a_", tolower(id_convert(uuid, "uuid", "base32"))))
})
