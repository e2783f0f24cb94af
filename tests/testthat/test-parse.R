# The generic parse and format routines, seen through the uuid record.

parse <- function(x, format = "uuid", form = NULL, base = NA_real_, allowance = 0,
                  normalise = TRUE) {
  .Call(kavo:::kavo_c_parse, x, format, form, base, allowance, normalise)
}

test_that("the normalise flag counts everything but FALSE as set", {
  x <- "C232AB00-9414-11EC-B3C8-9F6BDECED846"
  expect_null(parse(x, normalise = FALSE)[[1]])
  expect_identical(parse(x, normalise = NA)[[1]], tolower(x))
  expect_identical(parse(x, normalise = TRUE), list(tolower(x), 3L))
  expect_identical(parse(x, normalise = FALSE), list(NULL, 3L))
})

test_that("a missing limit lets timed UUIDs pass", {
  x <- "c232ab00-9414-11ec-b3c8-9f6bdeced846"
  expect_identical(parse(x, base = NA)[[2]], 3L)
  expect_identical(parse(x, base = 0, allowance = NA)[[2]], 3L)
  expect_identical(parse(x, base = 0)[[2]], 2L)
})

test_that("arguments are checked in order", {
  cases <- list(
    list(quote(parse(1, "nope", form = 1)), "kavo: `x` must be a character vector"),
    list(quote(parse("a", "nope", form = 1)), "kavo: `format` must be one of \"uuid\", \"ulid\""),
    list(quote(parse("a", "cuid2")), "kavo: format 'cuid2' has no fixed width"),
    list(quote(parse("a", "uuid", form = NA_character_)),
         "kavo: `form` must be NULL or a single string"),
    list(quote(parse("a", "uuid", form = c("hex", "urn"))),
         "kavo: `form` must be NULL or a single string"),
    list(quote(parse("a", "uuid", form = "HEX")), ", not \"HEX\""),
    list(quote(.Call(kavo:::kavo_c_format, 1, "nope", 2)), "kavo: `x` must be a character vector"),
    list(quote(.Call(kavo:::kavo_c_format, "a", "uuid", "base64pad")),
         "\", not \"base64pad\"")
  )
  for (case in cases) expect_error(eval(case[[1]]), case[[2]], fixed = TRUE)
})

test_that("zero-length input gives zero-length results", {
  expect_identical(parse(character()), list(character(), integer()))
  expect_identical(parse(character(), normalise = FALSE), list(NULL, integer()))
  expect_identical(id_convert(character(), "uuid", "words"), character())
})

test_that("conversion reads the default form only and writes the asked one", {
  x <- c("C232AB00-9414-11EC-B3C8-9F6BDECED846", "urn:uuid:c232ab00-9414-11ec-b3c8-9f6bdeced846",
         NA, "c232ab00-9414-11ec-b3c8-9f6bdeced84\u00e9")
  expect_identical(id_convert(x, "uuid", "braced"),
                   c("{c232ab00-9414-11ec-b3c8-9f6bdeced846}", NA, NA, NA))
  expect_identical(id_convert(x, "uuid"), c("c232ab00-9414-11ec-b3c8-9f6bdeced846", NA, NA, NA))
})
