# id_check(): status labels, reasons for failures, and the forms and formats
# the checking functions read.

uuid7 <- "017f22e2-79b0-7cc3-98c4-dc0c0c07398f"
uuid7_time <- 1645557742  # its creation time, in whole seconds

test_that("id_check gives one row per element with the documented columns", {
  x <- c(uuid7, "nope", NA, "919108f7-52d1-0320-bbac-f847db4148a8")
  df <- id_check(x, "uuid", now = as.POSIXct(uuid7_time - 90, origin = "1970-01-01"))
  expect_s3_class(df, "data.frame")
  expect_named(df, c("valid", "status", "reason", "canonical"))
  expect_identical(df$valid, c(TRUE, FALSE, NA, TRUE))
  expect_identical(levels(df$status), c("invalid", "untimed", "future", "valid"))
  expect_identical(as.character(df$status), c("future", "invalid", NA, "untimed"))
  expect_identical(as.integer(df$status) - 1L,
                   id_status(x, "uuid", now = as.POSIXct(uuid7_time - 90, origin = "1970-01-01")))
  expect_identical(df$reason[c(1, 3, 4)],
                   c("the time is past the limit by 1.5 mins", NA, NA))
  expect_identical(df$canonical, id_canonical(x, "uuid"))
  expect_identical(nrow(id_check(character(), "uuid")), 0L)
})

test_that("a reason is given for every invalid text, and only for those", {
  cases <- list(
    list("uuid", "", "the text is empty"),
    list("uuid", substr(uuid7, 2, 36), "its length is 35 where 32, 36, 38 or 45 characters are expected"),
    list("uuid", sub("f$", "g", uuid7), "character 'g' at position 36 is not part of the alphabet"),
    list("uuid", "\u00e917f22e2-79b0-7cc3-98c4-dc0c0c07398f", "character at position 1 is not ASCII"),
    list("ulid", "81ARZ3NDEKTSV4RRFFQ69G5FAV", "the value is past the largest the format holds"),
    list("typeid", "User_01h455vb4pex5vsknk084sn02q",
         "the prefix breaks the rule of a-z and _ only, at position 1"),
    list("upid", "user_2accvpp5guht4dts56je5k", "the version is not one the format allows"),
    list("scru64", "0u375nxqh5c", "its length is 11 where 12 characters are expected"),
    list("xid", "9m4e2mr0ui3e8a215n41", "the unused bits of the last character are not zero"),
    list("snowflake", "18446744073709551616", "the value is past the largest the format holds"),
    list("nanoid", "V1StGXR8 Z5jdHi6B-myT", "character ' ' at position 9 is not part of the alphabet"),
    list("cuid2", "1z4a98xxat96iws9zmbrgj3a", "the first character is not a letter, as every CUID2's is"),
    list("sqids", "86RF07", "the text is not the one Sqids text of its numbers"),
    list("cid", "!abc", "'!' is not a multibase prefix that CIDs are read in")
  )
  for (case in cases) {
    df <- id_check(c(case[[2]], NA), case[[1]])
    expect_identical(df$reason, c(case[[3]], NA), info = case[[1]])
    expect_identical(as.character(df$status), c("invalid", NA), info = case[[1]])
  }
})

test_that("unassigned UUID and TypeID versions and UPID versions but 6 are untimed", {
  x <- c("919108f7-52d1-0320-bbac-f847db4148a8", "919108f7-52d1-9320-bbac-f847db4148a8",
         "919108f7-52d1-f320-bbac-f847db4148a8")
  expect_identical(id_status(x, "uuid", now = 0), rep(1L, 3))
  expect_identical(id_status(id_recode(x, "uuid", "typeid"), "typeid", now = 0), rep(1L, 3))
  expect_identical(id_status(c("user_2accvpp5guht4dts56je52", "user_2accvpp5guht4dts56je5a"),
                             "upid", now = 1e12), c(1L, 3L))
})

test_that("canonical texts are right wherever the first non-canonical one stands", {
  # The result is the input itself until a text differs; the texts before
  # it are then carried over.
  upper <- toupper(uuid7)
  ulid <- "01ARZ3NDEKTSV4RRFFQ69G5FAV"
  cases <- list(
    list(c(uuid7, uuid7, NA, uuid7), "uuid", c(uuid7, uuid7, NA, uuid7)),
    list(c(upper, uuid7, uuid7), "uuid", rep(uuid7, 3)),
    list(c(uuid7, NA, uuid7, upper), "uuid", c(uuid7, NA, uuid7, uuid7)),
    list(c(uuid7, "nope", uuid7), "uuid", c(uuid7, NA, uuid7)),
    list(c(a = uuid7, b = uuid7), "uuid", c(uuid7, uuid7)),
    list(c(ulid, ulid, tolower(ulid)), "ulid", rep(ulid, 3))
  )
  for (case in cases) {
    expect_identical(id_canonical(case[[1]], case[[2]]), setNames(case[[3]], names(case[[1]])))
    expect_identical(id_check(case[[1]], case[[2]])$canonical, case[[3]])
  }
  x <- c(uuid7, uuid7)
  y <- id_canonical(x, "uuid")
  y[[1]] <- upper
  expect_identical(x, c(uuid7, uuid7))
})

test_that("form = \"any\" reads every unambiguous UUID form, and only those", {
  forms <- c(uuid7, toupper(uuid7), gsub("-", "", uuid7), paste0("{", uuid7, "}"),
             paste0("URN:uuid:", uuid7))
  expect_identical(id_canonical(forms, "uuid"), rep(uuid7, 5))
  expect_identical(id_status(forms, "uuid", form = NULL), c(3L, 3L, 0L, 0L, 0L))
  expect_identical(id_convert(forms, "uuid", to = "braced"), rep(paste0("{", uuid7, "}"), 5))
  b58 <- id_convert(uuid7, "uuid", to = "base58")
  expect_false(id_valid(b58, "uuid"))
  expect_identical(id_convert(b58, "uuid", from = "base58"), uuid7)
  # Other formats read their default form, in either case where allowed.
  expect_identical(id_canonical("01arz3ndektsv4rrffq69g5fav", "ulid"), "01ARZ3NDEKTSV4RRFFQ69G5FAV")
  expect_identical(id_valid(c("9m4e2mr0ui3e8a215n4g", "9M4E2MR0UI3E8A215N4G"), "xid"), c(TRUE, FALSE))
})

test_that("every catalogued format is read by the checking functions", {
  cases <- list(
    list("nanoid", c("V1StGXR8_Z5jdHi6B-myT", "a", "", "a+b")),
    list("cuid2", c("tz4a98xxat96iws9zmbrgj3a", "ab", "1b", "A")),
    list("sqids", c("86Rf07", "", "86RF07", "86Rf0!")),
    list("cid", c("QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU",
                  "bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli", "zzz", "b"))
  )
  for (case in cases) {
    x <- c(case[[2]], NA)
    expect_identical(id_status(x, case[[1]]), c(3L, 3L, 0L, 0L, NA), info = case[[1]])
    expect_identical(id_valid(x, case[[1]]), c(TRUE, TRUE, FALSE, FALSE, NA), info = case[[1]])
    expect_identical(id_canonical(x, case[[1]]), c(case[[2]][1:2], NA, NA, NA), info = case[[1]])
    expect_true(all(is.na(id_fields(x, case[[1]])$time)), info = case[[1]])
    expect_true(all(is.na(id_time(x, case[[1]]))), info = case[[1]])
  }
  # A CID in another multibase comes back in its canonical base32 text.
  expect_identical(id_canonical("BAFKREIGGEFVBNAIXBNW4PJDASBDO67PKR22AZRX3WFSCBJGA3X4RNZKXLI", "cid"),
                   "bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli")
  expect_error(id_sort_key("a", "nanoid"), class = "kavo_error_argument")
})

test_that("a time past a missing limit says so", {
  df <- id_check("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid", now = NA)
  expect_identical(as.character(df$status), "future")
  expect_identical(df$reason, "the time cannot be checked against a missing limit")
})
