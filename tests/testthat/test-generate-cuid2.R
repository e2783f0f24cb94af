# CUID2 generation: the reference generator's texts from the same inputs,
# the shape of every result, the process counter and fingerprint.

cuid2_call <- function(n, length = 24, fingerprint = NULL, time = NULL, letters = NULL,
                       salts = NULL, counter = NULL) {
  .Call(kavo:::kavo_c_cuid2_generate, n, length, fingerprint, time, letters, salts, counter)
}
hex_text <- function(hex) {
  if (!nzchar(hex)) return("")
  bytes <- as.raw(strtoi(substring(hex, seq(1, nchar(hex), 2), seq(2, nchar(hex), 2)), 16L))
  text <- rawToChar(bytes)
  Encoding(text) <- "UTF-8"
  text
}

test_that("fixed inputs give the reference generator's texts", {
  v <- utils::read.csv(test_path("fixtures", "cuid2.csv"),
                       colClasses = c("integer", "integer", "character", "numeric", "character",
                                      "numeric", "character", "character"))
  expect_identical(nrow(v), 22L)
  for (group in split(v, v$group)) {
    made <- cuid2_call(nrow(group), group$length[1], hex_text(group$fingerprint_hex[1]),
                       group$time_ms * 1000, group$letter, group$salt, group$counter[1])
    expect_identical(made, group$id, label = sprintf("group %d", group$group[1]))
  }
})

test_that("every identifier has its length and status 3", {
  for (length in 2:32) {
    x <- cuid2_generate(20, length = length)
    expect_identical(nchar(x), rep(length, 20L))
    expect_identical(cuid2_status(x), rep(3L, 20L))
  }
  x <- cuid2_generate(1e5)
  expect_identical(unique(nchar(x)), 24L)
  expect_identical(anyDuplicated(x), 0L)
  expect_true(all(cuid2_status(x) == 3L))
  # Letters and digits both occur in every position past the first.
  chars <- do.call(rbind, strsplit(x[1:5000], ""))
  expect_true(all(chars[, 1] %in% letters))
  expect_true(all(apply(chars[, -1], 2, function(col) any(col %in% letters) && any(col %in% 0:9))))
  expect_identical(cuid2_generate(0), character())
  expect_identical(cuid2_status(cuid2_generate(3, fingerprint = "h\u00f4te")), rep(3L, 3L))
})

test_that("the process counter moves on with every identifier unless given", {
  salt <- strrep("0", 24)
  # The same letter, time, salt and fingerprint: only the counter tells
  # identifiers apart.
  singles <- vapply(1:4, function(i) cuid2_call(1, 24, "fp", 1.7e15, "a", salt), "")
  batch <- cuid2_call(4, 24, "fp", rep(1.7e15, 4), rep("a", 4), rep(salt, 4))
  expect_identical(anyDuplicated(c(singles, batch)), 0L)
  # A given counter is the first identifier's; the next take the following values.
  expect_identical(cuid2_call(2, 24, "fp", rep(1.7e15, 2), c("a", "a"), rep(salt, 2), 7),
                   c(cuid2_call(1, 24, "fp", 1.7e15, "a", salt, 7),
                     cuid2_call(1, 24, "fp", 1.7e15, "a", salt, 8)))
})

test_that("a forked child draws a counter and fingerprint of its own", {
  skip_on_os("windows")  # no fork
  same_parts <- function() cuid2_call(1, 24, NULL, 1.7e15, "a", strrep("0", 24))
  invisible(cuid2_generate(1))  # the state the child is forked with
  child <- parallel::mccollect(parallel::mcparallel(same_parts()))[[1]]
  parent <- same_parts()
  expect_identical(cuid2_status(c(child, parent)), c(3L, 3L))
  expect_false(child == parent)
})

test_that("bad arguments are refused with their names", {
  cases <- list(
    list(list(-1), "kavo: `n` must be a single non-negative whole number, not -1"),
    list(list(1, length = 1), "kavo: `length` must be a whole number from 2 to 32, not 1"),
    list(list(1, length = 33), "kavo: `length` must be a whole number from 2 to 32, not 33"),
    list(list(1, length = 2.5), "kavo: `length` must be a whole number from 2 to 32, not 2.5"),
    list(list(1, length = NA), "kavo: `length` is missing (NA); it must be a whole number from 2 to 32"),
    list(list(1, length = "24"), "kavo: `length` must be a whole number from 2 to 32, not \"24\""),
    list(list(1, fingerprint = NA_character_), "kavo: `fingerprint` is missing (NA); it must be a single string"),
    list(list(1, fingerprint = c("a", "b")), "kavo: `fingerprint` must be a single string, not c(\"a\", \"b\")"),
    list(list(1, fingerprint = 1), "kavo: `fingerprint` must be a single string, not 1")
  )
  for (case in cases) {
    expect_error(do.call(cuid2_generate, case[[1]]), case[[2]], fixed = TRUE,
                 class = "kavo_error_argument")
  }
  # The routine's own checks of the inputs that only the deterministic path takes.
  salt <- strrep("0", 24)
  routine_cases <- list(
    list(list(1, 1), "`length` must be a whole number from 2 to 32"),
    list(list(1, 24, NA_character_), "`fingerprint` must be NULL or a single string"),
    list(list(2, 24, "f", c(1, 2), c("a", "B"), NULL, 0), "`letters` must be one letter a-z per element"),
    list(list(1, 24, "f", 1, "ab", NULL, 0), "`letters` must be one letter a-z per element"),
    list(list(1, 24, "f", 1, NA_character_, NULL, 0), "`letters` must be one letter a-z per element"),
    list(list(2, 24, "f", c(1, 2), "a", NULL, 0), "`letters` must be one letter a-z per element"),
    list(list(1, 24, "f", 1, "a", "short", 0), "`salts` must be one text of `length` bytes per element"),
    list(list(1, 24, "f", 1, "a", NA_character_, 0), "`salts` must be one text of `length` bytes per element"),
    list(list(1, 24, "f", 1, "a", salt, -1), "`counter` must be a whole number from 0 to 2^53 - 1"),
    list(list(1, 24, "f", 1, "a", salt, 2^53), "`counter` must be a whole number from 0 to 2^53 - 1"),
    list(list(1, 24, "f", 1, "a", salt, 1.5), "`counter` must be a whole number from 0 to 2^53 - 1"),
    list(list(1, 24, "f", 1, "a", salt, c(1, 2)), "`counter` must be a whole number from 0 to 2^53 - 1"),
    list(list(2, 24, "f", 1, "a", salt, 0), "`time` must be one value per element")
  )
  for (case in routine_cases) {
    expect_error(do.call(cuid2_call, case[[1]]), case[[2]], fixed = TRUE)
  }
})

test_that("a failing random source is an entropy error and moves nothing", {
  on.exit(kavo:::entropy_fail(FALSE))
  kavo:::entropy_fail(TRUE)
  expect_error(cuid2_generate(2), class = "kavo_error_entropy")
  # Every part given: nothing to draw, so the call succeeds.
  expect_identical(cuid2_status(cuid2_call(1, 24, "f", 1, "a", strrep("0", 24), 0)), 3L)
})
