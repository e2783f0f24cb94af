# The uuid format: status codes, forms and fields.

rfc_v1 <- "c232ab00-9414-11ec-b3c8-9f6bdeced846"
rfc_v6 <- "1ec9414c-232a-6b00-b3c8-9f6bdeced846"
rfc_v7 <- "017f22e2-79b0-7cc3-98c4-dc0c0c07398f"
rfc_time <- as.POSIXct("2022-02-22 19:22:22", tz = "UTC")

test_that("status codes follow validity, variant, version and time", {
  with_version <- function(v) sprintf("919108f7-52d1-%x320-9bac-f847db4148a8", v)
  cases <- list(
    list(NA_character_, NA_integer_),
    list("00000000-0000-0000-0000-000000000000", 3L),
    list("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", 3L),
    list(with_version(0), 1L),
    list(with_version(2), 3L), list(with_version(3), 3L), list(with_version(4), 3L),
    list(with_version(5), 3L), list(with_version(8), 3L),
    list(with_version(9), 1L), list(with_version(15), 1L),
    list("919108f7-52d1-4320-7bac-f847db4148a8", 1L),  # ncs
    list("919108f7-52d1-4320-dbac-f847db4148a8", 1L),  # microsoft
    list("919108f7-52d1-4320-fbac-f847db4148a8", 1L),  # future
    list("919108f7-52d1-4320-9bac-f847db4148a\u00e9", 0L),
    list("919108f7-52d1-4320-9bac-f847db4148a8\u00e9", 0L),
    list("919108f7-52d14-320-9bac-f847db4148a8", 0L),
    list("919108f7-52d1-4320-9bac-f847db4148a8a", 0L),
    list("919108f7-52d1-4320-9bac-f847db4148a", 0L),
    list("919108f752d143209bacf847db4148a8", 0L),
    list("urn:uuid:919108f7-52d1-4320-9bac-f847db4148a8", 0L),
    list("{919108f7-52d1-4320-9bac-f847db4148a8}", 0L),
    list("", 0L)
  )
  x <- vapply(cases, `[[`, "", 1)
  expect_identical(id_status(x, "uuid", form = NULL), vapply(cases, `[[`, 0L, 2))
  # "any" also reads the compact, URN and braced texts.
  any <- vapply(cases, `[[`, 0L, 2)
  any[x %in% c("919108f752d143209bacf847db4148a8", "urn:uuid:919108f7-52d1-4320-9bac-f847db4148a8",
               "{919108f7-52d1-4320-9bac-f847db4148a8}")] <- 3L
  expect_identical(id_status(x, "uuid"), any)
})

test_that("versions 1, 6 and 7 are checked against now plus allowance", {
  x <- c(rfc_v1, rfc_v6, rfc_v7)
  expect_identical(id_status(x, "uuid", now = rfc_time), c(3L, 3L, 3L))
  expect_identical(id_status(x, "uuid", now = rfc_time - 1), c(2L, 2L, 2L))
  expect_identical(id_status(x, "uuid", now = rfc_time - 1, allowance = 1), c(3L, 3L, 3L))
  expect_identical(id_status(x, "uuid", now = as.numeric(rfc_time) - 0.001), c(2L, 2L, 2L))
  expect_identical(id_status(x, "uuid", now = NA), c(3L, 3L, 3L))
  expect_identical(id_status(x, "uuid", now = "2022-02-22"),
                   id_status(x, "uuid", now = as.POSIXct("2022-02-22", tz = "UTC")))
  expect_error(id_status(x, "uuid", now = "22/02/2022"), class = "kavo_error_argument")
  expect_error(id_status(x, "uuid", allowance = 1:2), class = "kavo_error_argument")
})

test_that("valid and canonical follow the status", {
  x <- c(rfc_v7, toupper(rfc_v1), "nope", NA, "919108f7-52d1-4320-7bac-f847db4148a8")
  expect_identical(id_valid(x, "uuid"), c(TRUE, TRUE, FALSE, NA, TRUE))
  expect_identical(id_canonical(x, "uuid"), c(rfc_v7, rfc_v1, NA, NA, x[5]))
  expect_identical(id_canonical(paste0("URN:UUID:", toupper(rfc_v7)), "uuid", form = "urn"), rfc_v7)
  expect_identical(id_valid(rfc_v7, "uuid", form = "compact"), FALSE)
})

test_that("every form round-trips random UUIDs, in either case where allowed", {
  forms <- id_formats()$forms[[1]]
  expect_length(forms, 19)
  x <- c(random_uuid_texts(50), "00000000-0000-0000-0000-000000000000",
         "ffffffff-ffff-ffff-ffff-ffffffffffff")
  either_case <- c("hex", "compact", "urn", "braced", "uppercase", "base32", "base32rfc",
                   "base32pad", "base32hex", "base36", "proquint", "words")
  for (form in forms) {
    text <- id_convert(x, "uuid", to = form)
    expect_false(anyNA(text))
    expect_identical(id_canonical(text, "uuid", form = form), x, info = form)
    if (form %in% either_case) {
      expect_identical(id_canonical(toupper(text), "uuid", form = form), x, info = form)
      expect_identical(id_canonical(tolower(text), "uuid", form = form), x, info = form)
    }
  }
  expect_identical(id_convert(x[1:2], "uuid", "uppercase"), toupper(x[1:2]))
  expect_match(id_convert(x[1:2], "uuid", "proquint"), "^([a-z]{5}-){7}[a-z]{5}$")
})

test_that("the published RFC 9562 examples give their times, sequences and nodes", {
  f <- id_fields(c(rfc_v1, rfc_v6, rfc_v7), "uuid")
  expect_identical(f$time, rep(rfc_time, 3))
  expect_identical(f$time_unit, c("100ns", "100ns", "ms"))
  expect_identical(f$version, c(1L, 6L, 7L))
  expect_identical(f$sequence, c(0x33C8L, 0x33C8L, NA))
  expect_identical(f$node, c("9f6bdeced846", "9f6bdeced846", NA))
  expect_identical(f$random, c(NA, NA, "330d8c4dc0c0c07398f"))
  expect_true(all(is.na(f$prefix)) && all(is.na(f$process)))
})

test_that("fields agree with Python's uuid module for every version and variant", {
  ref <- utils::read.csv(test_path("fixtures", "uuid_fields.csv"), colClasses = "character",
                         na.strings = "NA")
  f <- .Call(kavo:::kavo_c_fields, toupper(ref$uuid), "uuid")
  expect_identical(f$version, as.integer(ref$version))
  expect_identical(f$variant, ref$variant)
  expect_identical(f$time_s, as.numeric(ref$time_s))
  expect_identical(f$time_ns, as.numeric(ref$time_ns))
  expect_identical(f$sequence, as.integer(ref$sequence))
  expect_identical(f$node, ref$node)
  expect_true(any(f$time_s < 0, na.rm = TRUE))
})

test_that("nil and max carry only a version", {
  f <- id_fields(c("00000000-0000-0000-0000-000000000000",
                   "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"), "uuid")
  expect_identical(f$version, c(0L, 15L))
  f$version <- NULL
  expect_true(all(vapply(f, function(col) all(is.na(col)), TRUE)))
})
