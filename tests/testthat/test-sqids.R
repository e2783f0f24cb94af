# Sqids: sqids_encode(), sqids_decode(), sqids_status() and their routines.

default_alphabet <- "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"

# The test suite shipped with the reference implementation (npm package
# sqids 0.3.0, files src/tests/{encoding,minlength,blocklist,alphabet,
# uniques}.test.ts), run against that implementation and written down by
# tools/vectors/sqids.js: one row per construction, encoding or decoding.
published <- utils::read.csv(test_path("fixtures", "sqids.csv"), colClasses = "character",
                             encoding = "UTF-8")

row_numbers <- function(text) {
  if (text == "") numeric() else as.numeric(strsplit(text, " ", fixed = TRUE)[[1L]])
}

row_config <- function(row) {
  list(alphabet = enc2utf8(row$alphabet), min_length = as.integer(row$min_length),
       blocklist = if (row$blocklist == "default") NULL
                   else if (row$words == "") character()
                   else strsplit(row$words, " ", fixed = TRUE)[[1L]])
}

with_config <- function(f, x, config) {
  f(x, alphabet = config$alphabet, min_length = config$min_length, blocklist = config$blocklist)
}

test_that("the published suite holds: encodings, decodings and refusals", {
  for (i in which(published$op != "unique")) {
    row <- published[i, ]
    config <- row_config(row)
    numbers <- row_numbers(row$numbers)
    label <- sprintf("%s (row %d)", row$test, i)
    if (row$op == "init") {
      expect_error(.Call(kavo:::kavo_c_sqids_encode, list(1), config$alphabet, config$min_length,
                         config$blocklist), "kavo: bad Sqids alphabet or `min_length`", fixed = TRUE,
                   label = label)
      expect_error(with_config(sqids_encode, 1, config), class = "kavo_error_argument", label = label)
    } else if (row$op == "encode" && row$error == "1") {
      expect_error(with_config(sqids_encode, list(numbers), config), class = "kavo_error_argument",
                   label = label)
    } else if (row$op == "encode") {
      expect_identical(with_config(sqids_encode, list(numbers), config), row$id, label = label)
      expect_identical(with_config(sqids_status, row$id, config), 3L, label = label)
    } else if (length(numbers) == 0L) {
      # The reference reads invalid text as no numbers; here it is NULL.
      expect_identical(with_config(sqids_decode, row$id, config),
                       list(if (row$id == "") numeric()), label = label)
    } else {
      # Texts the blocklist would have steered elsewhere still decode in the
      # reference; here they are not canonical: status 1 from the routine,
      # invalid (0) on the one scale of sqids_status().
      canonical <- identical(with_config(sqids_encode, list(numbers), config), row$id)
      expect_identical(with_config(sqids_status, row$id, config), if (canonical) 3L else 0L,
                       label = label)
      expect_identical(.Call(kavo:::kavo_c_sqids_parse, row$id, config$alphabet, config$min_length,
                             config$blocklist)[[1L]], if (canonical) 3L else 1L, label = label)
      expect_identical(with_config(sqids_decode, row$id, config),
                       list(if (canonical) numbers), label = label)
    }
  }
  expect_gt(sum(published$op == "encode"), 100)
})

test_that("the published uniqueness runs give the reference's texts, all distinct", {
  for (i in which(published$op == "unique")) {
    row <- published[i, ]
    config <- row_config(row)
    first <- row_numbers(row$numbers)
    lists <- lapply(seq_len(as.integer(row$count)) - 1, function(k) first + k)
    ids <- with_config(sqids_encode, lists, config)
    expect_false(anyDuplicated(ids) > 0, label = row$test)
    file <- tempfile()
    writeLines(ids, file, useBytes = TRUE)
    expect_identical(unname(tools::md5sum(file)), row$id, label = row$test)
    unlink(file)
    expect_identical(with_config(sqids_decode, ids, config), lists, label = row$test)
  }
})

test_that("random lists survive a round trip and a changed symbol is caught", {
  set.seed(20261216)
  printable <- strsplit(rawToChar(as.raw(0x21:0x7e)), "")[[1L]]
  for (trial in 1:300) {
    symbols <- sample(printable, sample(3:94, 1L))
    alphabet <- paste(symbols, collapse = "")
    # Random words of six or more symbols rarely block; on tiny alphabets
    # they would block every attempt, so those get the default list.
    random_words <- vapply(1:20, function(j) paste(sample(symbols, sample(6:8, 1L), TRUE), collapse = ""), "")
    blocklist <- switch(trial %% 3 + 1, NULL, character(),
                        if (length(symbols) >= 16L) random_words)
    min_length <- sample(0:255, 1L)
    lists <- lapply(1:5, function(j) floor(2^runif(sample(0:10, 1L), 0, 53)))
    lists[[1L]] <- c(lists[[1L]], 2^53 - 1)
    ids <- sqids_encode(lists, alphabet, min_length, blocklist)
    expect_identical(sqids_decode(ids, alphabet, min_length, blocklist), lists)
    expect_true(all(sqids_status(ids, alphabet, min_length, blocklist) == 3L))

    changed <- vapply(ids[nzchar(ids)], function(id) {
      at <- sample(nchar(id), 1L)
      substr(id, at, at) <- sample(setdiff(c(symbols, "\u00e9"), substr(id, at, at)), 1L)
      id
    }, "", USE.NAMES = FALSE)
    status <- sqids_status(changed, alphabet, min_length, blocklist)
    expect_true(all(status %in% c(0L, 1L, 3L)))
    still_valid <- status == 3L
    expect_false(any(vapply(sqids_decode(changed[still_valid], alphabet, min_length, blocklist),
                            function(x) list(x) %in% lists, NA)))
  }
})

test_that("statuses tell foreign symbols from non-canonical texts", {
  beyond <- paste0(sqids_encode(2^53 - 1, "abc", blocklist = character()), "b")
  cases <- data.frame(
    text = c("86Rf07", "86RF07", "86Rf07xd4z", "86Rf0\u00e9", "86Rf0-", "8", "", NA),
    status = c(3L, 1L, 1L, 0L, 0L, 1L, 3L, NA)
  )
  # The routine tells the two apart; sqids_status() gives the one scale of
  # id_status(), on which both are invalid.
  parse <- function(x, ...) .Call(kavo:::kavo_c_sqids_parse_with, x, default_alphabet, 0, NULL, "status")
  expect_identical(parse(cases$text), cases$status)
  expect_identical(sqids_status(cases$text), c(3L, 0L, 0L, 0L, 0L, 0L, 3L, NA))
  expect_identical(sqids_status(cases$text), id_status(cases$text, "sqids"))
  expect_identical(sqids_decode(c("86Rf07", "86RF07", NA, "")), list(c(1, 2, 3), NULL, NULL, numeric()))
  # Padding made under one minimum length is not canonical under another.
  expect_identical(sqids_status("86Rf07", min_length = 10), 0L)
  expect_identical(sqids_status("86Rf07xd4z", min_length = 10), 3L)
  expect_identical(sqids_status(sqids_encode(list(1:3), min_length = 8), min_length = 9), 0L)
  # Every symbol belongs, but the number does not fit below 2^53.
  expect_identical(sqids_status(beyond, "abc", blocklist = character()), 0L)
  expect_identical(sqids_decode(beyond, "abc", blocklist = character()), list(NULL))
  expect_identical(sqids_status("86Rf07", "abc"), 0L)
})

test_that("a numeric vector gives one text per number, a list one per element", {
  one <- function(...) sqids_encode(list(...))
  cases <- list(
    list(c(1, 2, 3), c(one(1), one(2), one(3))),
    list(c(7L, NA, 0L), c(one(7), NA, one(0))),
    list(c(2^53 - 1, 0), c(one(2^53 - 1), one(0))),
    list(numeric(), character()),
    list(NULL, character()),
    list(NA, NA_character_),
    list(c(NA, NA), c(NA_character_, NA_character_)),
    list(list(c(1, 2, 3), 4, NULL), c("86Rf07", one(4), NA)),
    list(list(numeric()), "")
  )
  for (case in cases) {
    expect_identical(sqids_encode(case[[1]]), case[[2]], info = deparse(case[[1]]))
  }
  expect_identical(one(1), "Uk")
  # One public text per row of a table.
  table <- transform(data.frame(id = c(10, 20, 30)), public = sqids_encode(id))
  expect_identical(sqids_decode(table$public, simplify = TRUE), table$id)
  bad <- data.frame(value = c(-1, 2^53, Inf, NaN, 1.5, -0.5), shown = c(
    "must hold numbers from 0 to 2^53 - 1, not -1", "must hold numbers from 0 to 2^53 - 1, not 9007199254740992",
    "must hold numbers from 0 to 2^53 - 1, not Inf", "must hold numbers from 0 to 2^53 - 1, not NaN",
    "must hold whole numbers, not 1.5", "must hold whole numbers, not -0.5"
  ))
  for (i in seq_len(nrow(bad))) {
    expect_error(sqids_encode(c(1, bad$value[i])), sprintf("kavo: `x` %s (element 2)", bad$shown[i]),
                 fixed = TRUE, class = "kavo_error_argument")
  }
  for (bad in list("1", factor(1), TRUE, as.Date("2024-01-01"))) {
    expect_error(sqids_encode(bad), "`x` must be a numeric vector or a list of them",
                 fixed = TRUE, class = "kavo_error_argument")
  }
})

test_that("decoding with simplify = TRUE gives the one number of each text, or NA", {
  texts <- data.frame(
    text = c("Uk", "86Rf07", "", NA, "86RF07", "86Rf0\u00e9", sqids_encode(2^53 - 1)),
    simplified = c(1, NA, NA, NA, NA, NA, 2^53 - 1)
  )
  expect_identical(sqids_decode(texts$text, simplify = TRUE), texts$simplified)
  expect_identical(sqids_decode(texts$text),
                   list(1, c(1, 2, 3), numeric(), NULL, NULL, NULL, 2^53 - 1))
  configs <- list(list(), list(min_length = 12), list(alphabet = "0123456789abcdef"),
                  list(blocklist = character()))
  x <- c(0, 1, 4572721, 123456789, 2^53 - 1, NA)
  for (config in configs) {
    ids <- do.call(sqids_encode, c(list(x), config))
    expect_identical(do.call(sqids_decode, c(list(ids, simplify = TRUE), config)), x)
    expect_identical(do.call(sqids_decode, c(list(ids), config)), c(as.list(x[-6]), list(NULL)))
  }
  for (bad in list(NA, "yes", c(TRUE, FALSE), 1)) {
    expect_error(sqids_decode("Uk", simplify = bad), class = "kavo_error_argument")
  }
})

test_that("encoding takes whole numbers only and names a bad element", {
  expect_error(sqids_encode(list(0, 0.9)), "kavo: `x` must hold whole numbers, not 0.9 (a number of element 2)",
               fixed = TRUE)
  expect_identical(sqids_encode(list(1:3, NULL, NA, numeric(), c(1, 2, 3)), min_length = 10),
                   c("86Rf07xd4z", NA, NA, "", "86Rf07xd4z"))
  expect_identical(sqids_encode(list()), character())
  cases <- list(
    list(-1, "kavo: `x` must hold numbers from 0 to 2^53 - 1, not -1 (a number of element 3)"),
    list(Inf, "kavo: `x` must hold numbers from 0 to 2^53 - 1, not Inf (a number of element 3)"),
    list(-Inf, "kavo: `x` must hold numbers from 0 to 2^53 - 1, not -Inf (a number of element 3)"),
    list(2^53, "kavo: `x` must hold numbers from 0 to 2^53 - 1, not 9007199254740992 (a number of element 3)"),
    list(NaN, "kavo: `x` must hold numbers from 0 to 2^53 - 1, not NaN (a number of element 3)"),
    list(c(NaN, 2), "kavo: `x` must hold numbers from 0 to 2^53 - 1, not NaN (a number of element 3)"),
    list(c(1, NA), "kavo: NA cannot be encoded: element 3 of `x` holds NA among its numbers"),
    list(c(NA_real_, NA), "kavo: NA cannot be encoded: element 3 of `x` holds NA among its numbers")
  )
  for (case in cases) {
    expect_error(sqids_encode(list(1, 2, case[[1]])), case[[2]], fixed = TRUE,
                 class = "kavo_error_argument")
  }
  expect_error(sqids_encode(NaN), "kavo: `x` must hold numbers from 0 to 2^53 - 1, not NaN (element 1)",
               fixed = TRUE)
  expect_identical(sqids_encode(list(NA_real_, NA)), rep(NA_character_, 2))
  expect_error(sqids_encode(0, "abc", 3, c("cab", "abc", "bca")),
               "every Sqids text for element 1 of `x` holds a word of `blocklist`; give `blocklist = character()`",
               fixed = TRUE, class = "kavo_error_argument")
  expect_error(sqids_encode("1"), "`x` must be a numeric vector or a list of them")
  expect_error(sqids_encode(list(1, factor("a"))), "`x` must be a numeric vector")
})

test_that("a long list takes the same path as a short one", {
  long <- as.numeric(seq(1e15, by = 7919, length.out = 200))
  id <- sqids_encode(list(long))
  expect_gt(nchar(id), 512)
  expect_identical(sqids_decode(id), list(long))
  # A word at the very end of the long text steers the encoder elsewhere.
  word <- toupper(substring(id, nchar(id) - 4L))
  other <- sqids_encode(list(long), blocklist = word)
  expect_false(identical(other, id))
  expect_identical(sqids_decode(other, blocklist = word), list(long))
})

test_that("the routines check their arguments before the elements", {
  encode <- function(...) .Call(kavo:::kavo_c_sqids_encode_with, ...)
  parse <- function(..., shape = "list") .Call(kavo:::kavo_c_sqids_parse_with, ..., shape)
  bad <- "kavo: bad Sqids alphabet or `min_length`"
  for (args in list(list("ab", 0), list("aab", 0), list("ab\u00e9", 0), list(default_alphabet, -1),
                    list(default_alphabet, 256), list(default_alphabet, NA), list(character(), 0),
                    list(1, 0))) {
    expect_error(encode(list(), args[[1]], args[[2]], NULL), bad, fixed = TRUE)
    expect_error(parse(character(), args[[1]], args[[2]], NULL), bad, fixed = TRUE)
  }
  expect_error(parse(1, "ab", 0, NULL), "kavo: `x` must be character", fixed = TRUE)
  expect_error(parse(list("a"), default_alphabet, 0, NULL), "kavo: `x` must be character", fixed = TRUE)
  expect_error(encode(list(), default_alphabet, 0, 1), "`blocklist` must be NULL or a character vector")
  expect_identical(encode(list(), default_alphabet, 0, NULL), character())
  expect_identical(parse(character(), default_alphabet, 0, NULL), list())
  expect_identical(parse(character(), default_alphabet, 0, NULL, shape = "status"), integer())
  expect_identical(parse(character(), default_alphabet, 0, NULL, shape = "number"), numeric())
  for (shape in list("lists", NA_character_, c("list", "status"), 1, NULL)) {
    expect_error(parse("a", default_alphabet, 0, NULL, shape = shape), "kavo: `shape` must be",
                 fixed = TRUE)
  }
  # The routine reads plain double and integer vectors itself, and refuses
  # any other element, numbers with a class included.
  expect_identical(encode(list(1L, c(2L, 3L)), default_alphabet, 0, NULL),
                   encode(list(1, c(2, 3)), default_alphabet, 0, NULL))
  for (bad in list("1", TRUE, factor("a"), as.Date("2024-01-01"), list(1), c(1L, NA), -1L)) {
    expect_identical(encode(list(1, bad), default_alphabet, 0, NULL), c(2L, -2L), info = format(bad))
  }
  expect_error(encode("1", default_alphabet, 0, NULL), "kavo: `x` must be a double vector or a list",
               fixed = TRUE)
})

test_that("the default blocklist is the published word list; an empty one blocks nothing", {
  words <- word_table("sqids_blocklist")
  lists <- lapply(c(0, 4572721, 100000, 1e6), function(x) c(x, 1))
  expect_identical(sqids_encode(lists, blocklist = words), sqids_encode(lists))
  expect_identical(sqids_encode(4572721), "JExTR")
  expect_identical(sqids_encode(4572721, blocklist = character()), "aho1e")
  expect_identical(sqids_encode(4572721, blocklist = c(NA, "AHO1E")), "JExTR")
  expect_identical(sqids_status("aho1e"), 0L)
  expect_identical(sqids_status("aho1e", blocklist = character()), 3L)
})

test_that("the catalogue's routines: a list in, the position of a failure out, two results", {
  encode <- function(x, ...) .Call(kavo:::kavo_c_sqids_encode, x, default_alphabet, 0, NULL)
  parse <- function(x, min_length = 0) .Call(kavo:::kavo_c_sqids_parse, x, default_alphabet, min_length, NULL)
  expect_identical(encode(list(c(1, 2, 3), NULL, numeric(), -0.5, 0.9)),
                   c("86Rf07", NA, "", sqids_encode(0), sqids_encode(0)))
  fails <- list(list(1, -1), list(1, NaN), list(1, Inf), list(1, 2^53), list(1, NA_real_), list(1, c(2, NA)))
  for (x in fails) expect_identical(encode(x), 2L, info = format(x))
  expect_identical(.Call(kavo:::kavo_c_sqids_encode, list(0), "abc", 3, c("cab", "abc", "bca")), 1L)
  expect_error(encode(c(1, 2)), "kavo: `x` must be a list", fixed = TRUE)
  expect_identical(encode(list()), character())
  expect_identical(parse(c("86Rf07", "86RF07", "86Rf0!", "", NA)),
                   list(c(3L, 1L, 0L, 3L, NA), list(c(1, 2, 3), NULL, NULL, numeric(), NULL)))
  expect_identical(parse("86Rf07", min_length = 10), list(1L, list(NULL)))
  expect_identical(parse(character()), list(integer(), list()))
  expect_error(parse(1), "kavo: `x` must be character", fixed = TRUE)
  bad <- "kavo: bad Sqids alphabet or `min_length`"
  for (args in list(list("ab", 0), list("aab", 0), list("ab\u00e9", 0), list(default_alphabet, -1),
                    list(default_alphabet, 256), list(default_alphabet, NA))) {
    expect_error(.Call(kavo:::kavo_c_sqids_encode, list(), args[[1]], args[[2]], NULL), bad, fixed = TRUE)
    expect_error(.Call(kavo:::kavo_c_sqids_parse, character(), args[[1]], args[[2]], NULL), bad, fixed = TRUE)
  }
})

test_that("sqids arguments say which is bad and why", {
  cases <- list(
    list(quote(sqids_encode(1, alphabet = "aabcdefghijklmn")), "kavo: `alphabet` must hold each symbol once, not \"aabcdefghijklmn\" ('a' repeats)"),
    list(quote(sqids_encode(1, alphabet = "ab")), "kavo: `alphabet` must be 3 to 127 distinct ASCII symbols, not \"ab\""),
    list(quote(sqids_encode(1, alphabet = NA_character_)), "kavo: `alphabet` is missing (NA)"),
    list(quote(sqids_encode(1, min_length = 300)), "kavo: `min_length` must be a whole number from 0 to 255, not 300"),
    list(quote(sqids_encode(1, min_length = -1)), "kavo: `min_length` must be a whole number from 0 to 255, not -1"),
    list(quote(sqids_encode(1, min_length = 5.5)), "kavo: `min_length` must be a whole number from 0 to 255, not 5.5"),
    list(quote(sqids_decode("a", min_length = "5")), "kavo: `min_length` must be a whole number from 0 to 255"),
    list(quote(sqids_status("a", blocklist = 1)), "kavo: `blocklist` must be NULL or a character vector, not 1"),
    list(quote(sqids_encode(-1)), "kavo: `x` must hold numbers from 0 to 2^53 - 1, not -1 (element 1)"),
    list(quote(sqids_encode(Inf)), "kavo: `x` must hold numbers from 0 to 2^53 - 1, not Inf (element 1)"),
    list(quote(sqids_encode(1.5)), "kavo: `x` must hold whole numbers, not 1.5 (element 1)")
  )
  for (case in cases) {
    expect_error(eval(case[[1]]), case[[2]], fixed = TRUE, class = "kavo_error_argument")
  }
})
