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
    list(quote(parse("a", "nope", form = 1)), "kavo: unknown format 'nope'"),
    list(quote(parse("a", "cuid2")), "kavo: format 'cuid2' has no fixed width"),
    list(quote(parse("a", "uuid", form = NA_character_)),
         "kavo: `form` must be NULL or a single string"),
    list(quote(parse("a", "uuid", form = c("hex", "urn"))),
         "kavo: `form` must be NULL or a single string"),
    list(quote(parse("a", "uuid", form = "HEX")), "kavo: format 'uuid' has no form 'HEX'"),
    list(quote(parse("a", "uuid", form = "any")), "kavo: format 'uuid' has no form 'any'"),
    list(quote(parse("a", "uuid", form = "base64")), "kavo: format 'uuid' has no form 'base64'"),
    list(quote(parse("a", "ulid", form = "hex")), "kavo: format 'ulid' has no form 'hex'"),
    list(quote(.Call(kavo:::kavo_c_format, 1, "nope", 2)), "kavo: `x` must be a character vector"),
    list(quote(.Call(kavo:::kavo_c_format, "a", "cid", NULL)),
         "kavo: format 'cid' has no fixed width"),
    list(quote(.Call(kavo:::kavo_c_format, "a", "uuid", "base64pad")),
         "kavo: format 'uuid' has no form 'base64pad'"),
    list(quote(.Call(kavo:::kavo_c_format, "a", "uuid", "base32pad")),
         "kavo: format 'uuid' has no form 'base32pad'"),
    list(quote(.Call(kavo:::kavo_c_format, "a", "uuid", "any")),
         "kavo: format 'uuid' has no form 'any'"),
    # The routines made for the R functions list the valid names.
    list(quote(.Call(kavo:::kavo_c_status, "a", "nope", NULL, 0, 0, TRUE)),
         "kavo: `format` must be one of \"uuid\", \"ulid\""),
    list(quote(.Call(kavo:::kavo_c_status, "a", "uuid", "HEX", 0, 0, TRUE)), ", not \"HEX\""),
    list(quote(.Call(kavo:::kavo_c_status, "a", "ulid", "hex", 0, 0, TRUE)),
         "kavo: `form` must be NULL or \"any\", since format 'ulid' has no other forms, not \"hex\""),
    list(quote(.Call(kavo:::kavo_c_convert, "a", "uuid", "any", NULL)), ", not \"any\""),
    list(quote(.Call(kavo:::kavo_c_convert, "a", "uuid", NULL, "nope")),
         "kavo: `from` must be one of \"any\", \"hex\""),
    list(quote(.Call(kavo:::kavo_c_convert, "a", "cid", NULL, NULL)),
         "kavo: format 'cid' has no fixed width"),
    list(quote(.Call(kavo:::kavo_c_check, 1, "uuid", NULL, 0, 0)),
         "kavo: `x` must be a character vector"),
    list(quote(.Call(kavo:::kavo_c_check, "a", "nope", NULL, 0, 0)), "kavo: `format` must be one of"),
    list(quote(.Call(kavo:::kavo_c_time, "a", "nope", NULL)), "kavo: `format` must be one of"),
    list(quote(.Call(kavo:::kavo_c_detect, 1, TRUE)), "kavo: `x` must be a character vector"),
    list(quote(.Call(kavo:::kavo_c_detect, "a", NA)), "kavo: `first` must be TRUE or FALSE")
  )
  for (case in cases) expect_error(eval(case[[1]]), case[[2]], fixed = TRUE)
})

test_that("zero-length input gives zero-length results", {
  expect_identical(parse(character()), list(character(), integer()))
  expect_identical(parse(character(), normalise = FALSE), list(NULL, integer()))
  expect_identical(id_convert(character(), "uuid", "words"), character())
})

test_that("conversion reads the form asked for and writes the asked one", {
  x <- c("C232AB00-9414-11EC-B3C8-9F6BDECED846", "urn:uuid:c232ab00-9414-11ec-b3c8-9f6bdeced846",
         NA, "c232ab00-9414-11ec-b3c8-9f6bdeced84\u00e9")
  expect_identical(id_convert(x, "uuid", "braced", from = NULL),
                   c("{c232ab00-9414-11ec-b3c8-9f6bdeced846}", NA, NA, NA))
  expect_identical(id_convert(x, "uuid", from = NULL),
                   c("c232ab00-9414-11ec-b3c8-9f6bdeced846", NA, NA, NA))
  expect_identical(id_convert(x, "uuid"), c(rep("c232ab00-9414-11ec-b3c8-9f6bdeced846", 2), NA, NA))
  expect_identical(id_convert(x[2], "uuid", "compact", from = "urn"),
                   "c232ab00941411ecb3c89f6bdeced846")
})
