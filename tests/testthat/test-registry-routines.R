# The format registry's routines called directly: the messages, statuses
# and results they guarantee, whatever the R functions above them add.

routine <- function(name) getFromNamespace(name, "kavo")

test_that("each registry routine gives its argument messages", {
  parse <- function(...) .Call(routine("kavo_c_parse"), ...)
  cases <- list(
    list(quote(.Call(routine("kavo_c_bytes"), "a", "sqids")), "kavo: format 'sqids' has no fixed width"),
    list(quote(.Call(routine("kavo_c_bytes"), "a", "nope")), "kavo: unknown format 'nope'"),
    list(quote(.Call(routine("kavo_c_key"), 1, "nope")), "kavo: `x` must be a character vector"),
    list(quote(.Call(routine("kavo_c_key"), "a", "cuid2")), "kavo: format 'cuid2' has no fixed width"),
    list(quote(.Call(routine("kavo_c_key"), "a", "Uuid")), "kavo: unknown format 'Uuid'"),
    list(quote(.Call(routine("kavo_c_fields"), "a", "nanoid")), "kavo: format 'nanoid' has no fixed width"),
    list(quote(.Call(routine("kavo_c_fields"), "a", "nope")), "kavo: unknown format 'nope'"),
    list(quote(.Call(routine("kavo_c_from_bytes"), raw(16), "cid", FALSE)),
         "kavo: format 'cid' has no fixed width"),
    list(quote(.Call(routine("kavo_c_from_bytes"), list(raw(16)), "uuid", FALSE)),
         "kavo: `bytes` must be raw and `na` logical"),
    list(quote(.Call(routine("kavo_c_from_bytes"), raw(17), "uuid", FALSE)),
         "kavo: expected 16 bytes per element"),
    list(quote(.Call(routine("kavo_c_table"), c("a", "b"))), "kavo: `name` must be a single string"),
    list(quote(.Call(routine("kavo_c_table"), 1)), "kavo: `name` must be a single string"),
    list(quote(.Call(routine("kavo_c_table"), NA_character_)), "kavo: unknown table 'NA'"),
    list(quote(.Call(routine("kavo_c_table"), "Niceware_words")), "kavo: unknown table 'Niceware_words'"),
    list(quote(parse("a", "nope", "x", 0, 0, TRUE)), "kavo: unknown format 'nope'"),
    list(quote(parse("a", "sqids", NULL, 0, 0, TRUE)), "kavo: format 'sqids' has no fixed width")
  )
  for (case in cases) expect_error(eval(case[[1]]), case[[2]], fixed = TRUE, label = deparse(case[[1]]))
})

test_that("the parse routine reports the statuses of each format's time check", {
  parse_status <- function(x, format, base = NA_real_) {
    .Call(routine("kavo_c_parse"), x, format, NULL, base, 0, FALSE)[[2]]
  }
  with_version <- function(v) sprintf("919108f7-52d1-%x320-bbac-f847db4148a8", v)
  typeid_of <- function(uuid) id_recode(uuid, "uuid", "typeid")
  upid <- upid_generate(1, time = as.POSIXct("2020-01-01", tz = "UTC"), random = as.raw(1:8))
  upid_version_7 <- sub("a$", "b", upid)
  cases <- list(
    # text, format, limit, status
    list("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", "uuid", NA, 3L),
    list("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", "uuid", 0, 2L),
    list(with_version(0), "uuid", NA, 2L),
    list(with_version(9), "uuid", NA, 2L),
    list(with_version(15), "uuid", NA, 2L),
    list(with_version(4), "uuid", 0, 3L),
    list("919108f7-52d1-4320-7bac-f847db4148a8", "uuid", NA, 1L),  # ncs
    list("00000000-0000-0000-0000-000000000000", "uuid", 0, 3L),
    list("FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF", "uuid", 0, 3L),
    list("017f22e2-79b0-7cc3-98c4-dc0c0c07398\u00e9", "uuid", NA, 0L),
    list("{017f22e2-79b0-7cc3-98c4-dc0c0c07398f}", "uuid", NA, 0L),
    list(typeid_of(with_version(0)), "typeid", NA, 2L),
    list(typeid_of(with_version(4)), "typeid", 0, 3L),
    list(upid, "upid", 1e15, 3L),
    list(upid_version_7, "upid", 1e15, 2L),
    list("000000000000", "scru64", NA, 1L),
    list("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid", NA, 2L),
    list("18446744073709551615", "snowflake", NA, 3L),
    list(NA_character_, "uuid", NA, NA_integer_)
  )
  for (case in cases) {
    expect_identical(parse_status(case[[1]], case[[2]], case[[3]]), case[[4]],
                     label = paste(case[[2]], case[[1]]))
  }
  # The R functions tell the versions without a time apart as untimed.
  expect_identical(id_status(with_version(9), "uuid"), 1L)
  expect_identical(id_status(typeid_of(with_version(0)), "typeid"), 1L)
  expect_identical(id_status(upid_version_7, "upid"), 1L)
})

test_that("the parse routine reads the form given and writes the default form", {
  urn <- "URN:UUID:017F22E2-79B0-7CC3-98C4-DC0C0C07398F"
  expect_identical(.Call(routine("kavo_c_parse"), urn, "uuid", "urn", NA_real_, 0, TRUE),
                   list("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", 3L))
  words <- id_convert("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", "uuid", "words")
  expect_identical(.Call(routine("kavo_c_parse"), words, "uuid", "words", NA_real_, 0, TRUE)[[1]],
                   "017f22e2-79b0-7cc3-98c4-dc0c0c07398f")
})

test_that("the format routine reads the default form only", {
  x <- c("C232AB00-9414-11EC-B3C8-9F6BDECED846", "urn:uuid:c232ab00-9414-11ec-b3c8-9f6bdeced846", NA)
  expect_identical(.Call(routine("kavo_c_format"), x, "uuid", "braced"),
                   c("{c232ab00-9414-11ec-b3c8-9f6bdeced846}", NA, NA))
  expect_identical(.Call(routine("kavo_c_format"), x, "uuid", NULL),
                   c("c232ab00-9414-11ec-b3c8-9f6bdeced846", NA, NA))
})

test_that("the bytes routine gives a plain matrix holding what each parse left", {
  good <- "0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6f"
  x <- c(good, NA, "0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6g", "{0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6f}")
  m <- .Call(routine("kavo_c_bytes"), x, "uuid")
  expect_identical(attributes(m), list(dim = c(16L, 4L)))
  expect_true(all(m[, c(2, 4)] == as.raw(0)))
  # The last digit is refused after fifteen bytes were written.
  expect_identical(m[1:15, 3], m[1:15, 1])
  expect_identical(dim(.Call(routine("kavo_c_bytes"), character(), "uuid")), c(16L, 0L))
})

test_that("the from-bytes routine gives NA for the marks and for bytes without a text", {
  from <- function(bytes, format, na) .Call(routine("kavo_c_from_bytes"), bytes, format, na)
  expect_identical(from(raw(48), "uuid", c(FALSE, NA, TRUE)),
                   c(rep("00000000-0000-0000-0000-000000000000", 2), NA))
  # 36^12 and 2^64 - 1 need thirteen base-36 digits.
  beyond <- c(as.raw(c(0x41, 0xc2, 0x1c, 0xb8, 0xe1, 0, 0, 0)), as.raw(rep(0xff, 8)))
  expect_identical(from(beyond, "scru64", c(FALSE, FALSE)), c(NA_character_, NA))
})

test_that("the key routine writes prefix, separator and lower-case digits", {
  key <- function(x, format) .Call(routine("kavo_c_key"), x, format)
  typeid <- key(c("user_01h455vb4pex5vsknk084sn02q", "01h455vb4pex5vsknk084sn02q", "User_x"), "typeid")
  expect_match(typeid[1], "^user_[0-9a-f]{32}$")
  expect_identical(typeid[2], sub("user_", "", typeid[1]))
  expect_identical(typeid[3], NA_character_)
  expect_identical(key(c("C232AB00-9414-11EC-B3C8-9F6BDECED846", "{c232ab00-9414-11ec-b3c8-9f6bdeced846}"), "uuid"),
                   c("c232ab00941411ecb3c89f6bdeced846", NA))
})

test_that("the fields routine reads the default form of fixed-width formats", {
  cols <- .Call(routine("kavo_c_fields"), c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f",
                                            "{017f22e2-79b0-7cc3-98c4-dc0c0c07398f}"), "uuid")
  expect_identical(cols$version, c(7L, NA))
  cols <- .Call(routine("kavo_c_fields"), "12345", "snowflake")
  expect_true(all(vapply(cols, is.na, TRUE)))
})

test_that("the catalogue routine lists the record's own forms", {
  f <- .Call(routine("kavo_c_formats"))
  expect_identical(f$forms[1], paste("hex,compact,urn,braced,uppercase,base32,base32rfc,base32hex,base36",
                                     "base58,base62,base62sort,base64url,base64sort,alphabet,proquint,words",
                                     sep = ","))
  expect_true(all(is.na(f$forms[-1])))
  expect_identical(.Call(routine("kavo_c_forms")),
                   c(paste(f$forms[1], "base32pad,base64", sep = ","), rep(NA, length(f$forms) - 1)))
})

test_that("the table routine gives the whole lists", {
  expect_length(.Call(routine("kavo_c_table"), "sqids_blocklist"), 560)
  expect_length(.Call(routine("kavo_c_table"), "niceware_words"), 65536)
})
