# NanoID generation.

url_alphabet <- "useandom-26T198340PX75pxJACKVERYMINDBUSHWOLF_GQZbfghjklqvwyzrict"
alnum <- "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"

# The symbols of accepted bytes, walking each block from its last byte.
symbols_of <- function(bytes, alphabet) {
  symbols <- strsplit(alphabet, "")[[1]]
  limit <- 256 - 256 %% length(symbols)
  b <- rev(as.integer(bytes))
  paste(symbols[b[b < limit] %% length(symbols) + 1], collapse = "")
}

test_that("a 64-symbol alphabet uses `size` bytes per identifier, the last byte first", {
  random <- as.raw(c(0:20, 255:235))
  x <- nanoid_generate(2, random = random)
  expect_identical(x, c(symbols_of(random[1:21], url_alphabet), symbols_of(random[22:42], url_alphabet)))
  expect_identical(substr(x[[1]], 1, 1), substr(url_alphabet, 21, 21))
  expect_error(nanoid_generate(2, random = random[-42]), "ran out of bytes at identifier 2",
               class = "kavo_error_argument")
  expect_identical(.Call(kavo:::kavo_c_nanoid, 2, 21, url_alphabet, random[-42]), 2L)
})

test_that("a 62-symbol alphabet drops bytes 248 to 255 and fetches 35 bytes a block", {
  random <- as.raw(c(248:255, 0:26))  # one block: 27 bytes accepted, 21 used
  x <- nanoid_generate(1, alphabet = alnum, random = random)
  expect_identical(x, substr(symbols_of(random, alnum), 1, 21))
  expect_identical(nanoid_generate(2, alphabet = alnum, random = c(random, random)), c(x, x))
  # A block whose accepted bytes do not suffice is followed by another.
  thin <- c(as.raw(rep(250, 30)), as.raw(1:5), as.raw(100:134))
  y <- nanoid_generate(1, alphabet = alnum, random = thin)
  expect_identical(y, paste0(symbols_of(thin[1:35], alnum), substr(symbols_of(thin[36:70], alnum), 1, 16)))
  expect_identical(.Call(kavo:::kavo_c_nanoid, 1, 21, alnum, thin[1:69]), 1L)
})

test_that("sizes, counts and one-symbol alphabets", {
  expect_identical(nanoid_generate(3, size = 0, random = raw(0)), c("", "", ""))
  expect_identical(nanoid_generate(0), character())
  expect_identical(nanoid_generate(0, size = 2^40), character())
  for (size in c(2^31, 1e12, 2^64)) {
    expect_error(nanoid_generate(1, size = size),
                 sprintf("kavo: string of %.0f bytes is too long for R", floor(size)), fixed = TRUE,
                 class = "kavo_error_argument")
  }
  # The routine makes one-symbol identifiers; nanoid_generate() refuses the
  # alphabets that would make equal or biased identifiers.
  expect_identical(.Call(kavo:::kavo_c_nanoid, 2, 4, "x", NULL), c("xxxx", "xxxx"))
  x <- nanoid_generate(100, size = 30)
  expect_true(all(nchar(x) == 30))
  expect_true(all(charset_status(x, url_alphabet) == 3L))
  refused <- data.frame(alphabet = c("x", "", "  ", "aab", "abcb"), message = c(
    "kavo: `alphabet` must be a string of 2 or more distinct ASCII symbols, not \"x\"",
    "kavo: `alphabet` must be a string of 2 or more distinct ASCII symbols, not \"\"",
    "kavo: `alphabet` must hold each symbol once, not \"  \" (' ' repeats",
    "kavo: `alphabet` must hold each symbol once, not \"aab\" ('a' repeats, and would be drawn more often than the others)",
    "('b' repeats"
  ))
  for (i in seq_len(nrow(refused))) {
    expect_error(nanoid_generate(1, alphabet = refused$alphabet[i]), refused$message[i], fixed = TRUE,
                 class = "kavo_error_argument")
  }
  expect_identical(nchar(nanoid_generate(1, alphabet = "ab")), 21L)
  expect_error(.Call(kavo:::kavo_c_nanoid, 1, 1, strrep("a", 257), NULL), "1 to 256 symbols")
  expect_identical(nchar(.Call(kavo:::kavo_c_nanoid, 1, 5, strrep("ab", 128), NULL)), 5L)
  expect_error(nanoid_generate(1, size = -1), class = "kavo_error_argument")
})

test_that("with the system source, an alphabet of 62 gives uniform symbols", {
  # Chi-square over one million symbols at a significance of one in a
  # million: a sound generator almost never fails, and a modulo bias
  # (b mod 62 over all 256 bytes) always does.
  uniform_p <- function(symbols, k) {
    counts <- tabulate(symbols, k)
    expected <- length(symbols) / k
    pchisq(sum((counts - expected)^2 / expected), df = k - 1, lower.tail = FALSE)
  }
  x <- nanoid_generate(1e4, size = 100, alphabet = alnum)
  symbols <- match(strsplit(paste(x, collapse = ""), "")[[1]], strsplit(alnum, "")[[1]])
  expect_length(symbols, 1e6)
  expect_gt(uniform_p(symbols, 62), 1e-6)

  biased <- sample.int(256, 1e6, replace = TRUE) %% 62 + 1
  expect_lt(uniform_p(biased, 62), 1e-6)
})

test_that("system bytes are used once, across every refill of a call's pool", {
  # 2e5 identifiers take about four pools of system bytes; a byte used twice
  # would repeat whole identifiers.
  for (alphabet in c(kavo:::nanoid_alphabet, alnum)) {
    x <- nanoid_generate(2e5, alphabet = alphabet)
    expect_identical(anyDuplicated(x), 0L)
    expect_true(all(nchar(x) == 21L))
  }
})

test_that("a failing random source gives an error", {
  on.exit(kavo:::entropy_fail(FALSE))
  kavo:::entropy_fail(TRUE)
  expect_error(nanoid_generate(1), class = "kavo_error_entropy")
  expect_identical(nanoid_generate(1, size = 2, random = as.raw(1:2)), "es")
  expect_identical(nanoid_generate(2, size = 0), c("", ""))
})
