# Registration, the shared argument steps and the catalogue.

test_that("only registered routines are reachable, and only by symbol", {
  routines <- getDLLRegisteredRoutines("kavo")
  expect_length(routines$.C, 0)
  expect_length(routines$.Fortran, 0)
  expect_length(routines$.External, 0)
  expect_true(all(startsWith(names(routines$.Call), "kavo_c_")))
  expect_error(.Call("kavo_c_formats", PACKAGE = "kavo"))
  expect_error(.Call("kavo_fields_clear", PACKAGE = "kavo"))
})

test_that("the routine table holds the thirty fixed routines first, in order, then the later ones", {
  fixed <- c(
    kavo_c_table = 1, kavo_c_parse = 6, kavo_c_format = 3, kavo_c_bytes = 2,
    kavo_c_from_bytes = 3, kavo_c_fields = 2, kavo_c_formats = 0, kavo_c_key = 2,
    kavo_c_uuid = 6, kavo_c_state = 0, kavo_c_reset_state = 0, kavo_c_entropy_fail = 1,
    kavo_c_ulid = 4, kavo_c_upid = 4, kavo_c_scru128 = 5, kavo_c_scru64 = 7, kavo_c_ksuid = 3,
    kavo_c_layout_unpack = 3, kavo_c_snowflake = 8, kavo_c_xid = 4, kavo_c_objectid = 2,
    kavo_c_charset = 2, kavo_c_cuid2 = 1, kavo_c_nanoid = 4, kavo_c_sqids_encode = 4,
    kavo_c_sqids_parse = 4, kavo_c_cid_parse = 1, kavo_c_cid_text = 1, kavo_c_encode = 4,
    kavo_c_decode = 4
  )
  routines <- getDLLRegisteredRoutines("kavo")$.Call
  counts <- vapply(routines, function(r) as.numeric(r$numParameters), 1)
  expect_identical(head(counts, length(fixed)), fixed)
  later <- names(counts)[-seq_along(fixed)]
  expect_false(any(later %in% names(fixed)))
  expect_false(anyDuplicated(later) > 0)
})

test_that("the format argument gives its messages in order", {
  fields <- function(x, format) .Call(kavo:::kavo_c_bytes, x, format)
  cases <- list(
    list(1, "nope", "kavo: `x` must be a character vector"),
    list(factor("a"), "uuid", "kavo: `x` must be a character vector"),
    list(list("a"), "uuid", "kavo: `x` must be a character vector"),
    list(NULL, "uuid", "kavo: `x` must be a character vector"),
    list("a", c("uuid", "ulid"), "kavo: `format` must be a single string"),
    list("a", list("uuid"), "kavo: `format` must be a single string"),
    list("a", NA_character_, "kavo: `format` must be a single string"),
    list("a", character(), "kavo: `format` must be a single string"),
    list("a", "NANOID", "kavo: unknown format 'NANOID'"),
    list("a", "uuid ", "kavo: unknown format 'uuid '"),
    list("a", "nanoid", "kavo: format 'nanoid' has no fixed width"),
    list("a", "cid", "kavo: format 'cid' has no fixed width")
  )
  for (case in cases) {
    expect_error(fields(case[[1]], case[[2]]), case[[3]], fixed = TRUE)
  }
})

test_that("argument errors reach users as classed conditions", {
  expect_error(id_fields(1, "uuid"), class = "kavo_error_argument")
  expect_error(id_fields("a", "NANOID"), class = "kavo_error")
})

test_that("fields of nothing are ten typed empty columns", {
  cols <- .Call(kavo:::kavo_c_fields, character(), "uuid")
  expect_identical(names(cols), c("time_s", "time_ns", "time_unit", "version", "variant",
                                  "node", "sequence", "random", "prefix", "process"))
  expect_identical(unname(vapply(cols, typeof, "")),
                   c("double", "double", "character", "integer", "character",
                     "character", "integer", "character", "character", "integer"))
  expect_true(all(lengths(cols) == 0))
})

test_that("missing and invalid identifiers give rows of NA", {
  cols <- .Call(kavo:::kavo_c_fields, c(NA, "", "not an identifier", "\u00e9"), "ulid")
  expect_true(all(lengths(cols) == 4))
  expect_true(all(vapply(cols, function(col) all(is.na(col)), TRUE)))
  df <- id_fields(c(NA, "zz"), "snowflake")
  expect_s3_class(df$time, "POSIXct")
  expect_identical(nrow(df), 2L)
})

test_that("the catalogue lists the fourteen formats first, in their order", {
  f <- id_formats()
  # A format added later comes after them.
  expect_identical(head(f$format, 14), c("uuid", "ulid", "typeid", "upid", "scru128", "scru64",
                                         "ksuid", "xid", "objectid", "snowflake", "nanoid", "cuid2",
                                         "sqids", "cid"))
  expect_identical(head(f$width, 14), c(128L, 128L, 128L, 128L, 128L, 64L, 160L, 96L, 96L, 64L,
                                        NA, NA, NA, NA))
  expect_identical(f$class[c(1, 11, 13)], c("structured", "syntactic", "encoding"))
  expect_identical(f$text_min[f$format == "sqids"], 0L)
  expect_true(is.na(f$text_max[f$format == "nanoid"]))
  expect_identical(is.na(f$time_unit), f$format %in% c("nanoid", "cuid2", "sqids", "cid"))
  expect_type(f$forms, "list")
  expect_identical(lengths(f$forms) > 0L, f$format == "uuid")
  expect_length(f$forms[[1]], 19)
  expect_identical(f$forms[[1]][1:5], c("hex", "compact", "urn", "braced", "uppercase"))
})

test_that("the rules R checks before a call agree with the catalogue and the statuses", {
  rules <- kavo:::rules()
  formats <- id_formats()
  expect_identical(unname(rules$bytes), formats$width %/% 8L)
  expect_identical(names(rules$bytes), formats$format)
  expect_identical(rules$number_formats, formats$format[formats$width %in% 64L])
  cuid2 <- formats[formats$format == "cuid2", ]
  expect_identical(rules$cuid2_length, c(cuid2$text_min, cuid2$text_max))
  expect_identical(rules$status_labels, levels(id_check("x", "uuid")$status))
  # Sqids' limits: the edges pass R's checks and the routine's, one past
  # them fails both.
  encode <- function(alphabet, min_length) {
    .Call(kavo:::kavo_c_sqids_encode, list(1), alphabet, as.integer(min_length), NULL)
  }
  symbols <- rawToChar(as.raw(seq_len(rules$sqids_alphabet[[2]])))
  fewest <- substr(symbols, 80, 79 + rules$sqids_alphabet[[1]])
  longest <- rules$sqids_min_length[[2]]
  expect_identical(nchar(sqids_encode(1, alphabet = fewest, min_length = longest)), longest)
  expect_identical(nchar(encode(symbols, longest)), longest)
  expect_error(sqids_encode(1, alphabet = substring(fewest, 2)), "`alphabet` must be 3 to 127",
               class = "kavo_error_argument")
  expect_error(encode(substring(fewest, 2), 0), "bad Sqids alphabet")
  expect_error(sqids_encode(1, min_length = longest + 1), "`min_length` must be a whole number from 0 to 255",
               class = "kavo_error_argument")
  expect_error(encode(fewest, longest + 1), "bad Sqids alphabet or `min_length`")
  for (version in as.integer(names(rules$uuid_versions))) {
    if (rules$uuid_versions[[as.character(version)]] == "name") {
      expect_error(uuid_generate(1, version), "uuid_from_name")
    } else {
      expect_identical(substr(uuid_generate(1, version), 15L, 15L), as.character(version))
    }
  }
})
