# Detection across formats, creation times and recoding between formats.

uuid7 <- "01890a5d-ac96-774b-bcce-b302099a8057"

test_that("id_detect lists every format a text is valid in, in catalogue order", {
  x <- c(uuid7, "01ARZ3NDEKTSV4RRFFQ69G5FAV", "12345", "abc", "!!", NA)
  found <- id_detect(x)
  expect_length(found, length(x))
  expect_identical(found[[1]], "uuid")
  expect_true("ulid" %in% found[[2]])
  expect_identical(found[[3]], "snowflake")
  expect_identical(found[[4]], "cuid2")
  expect_identical(found[[5]], character())
  expect_identical(found[[6]], NA_character_)
  expect_identical(id_detect(x, first = TRUE),
                   c("uuid", "ulid", "snowflake", "cuid2", NA, NA))
  expect_identical(id_detect(character(), first = TRUE), character())
})

test_that("id_detect finds every fixed-width format in the texts of its generator", {
  f <- id_formats()
  generated <- f$format[!is.na(f$width) & paste0(f$format, "_generate") %in% getNamespaceExports("kavo")]
  for (format in generated) {
    x <- as.character(id_generated(format))
    expect_true(all(vapply(id_detect(x), function(found) format %in% found, TRUE)), label = format)
    expect_false(anyNA(id_detect(x, first = TRUE)), label = format)
  }
})

test_that("id_detect gives each text its own formats when the kinds alternate", {
  # Texts valid in the same formats share one vector of names; these kinds
  # (SCRU64 and Snowflake, ObjectID, UUID, SCRU128 and CUID2, none)
  # alternate so that each one's vector is made again after another's.
  kinds <- c("155134705737", "91ac42e3fd8d1c28b20b176a", "17035308020193383519116332105279",
             "d746b4961353cf10dea62a74d", NA)
  x <- rep(kinds, 4)[c(1, 2, 1, 2, 3, 4, 3, 4, 5, 1:20)]
  expect_identical(id_detect(x), lapply(x, function(t) id_detect(t)[[1]]))
})

test_that("id_detect finds CIDs, and never NanoID or Sqids", {
  cids <- c("QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU",
            "bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli")
  expect_identical(id_detect(cids, first = TRUE), c("cid", "cid"))
  expect_identical(id_detect(c("V1StGXR8_Z5jdHi6B-myT", "86Rf07"), first = TRUE), c(NA_character_, NA))
  # Equal sets of formats come back equal, whatever the order of the texts.
  found <- id_detect(c("12345", uuid7, "67890"))
  expect_identical(found[[1]], found[[3]])
})

test_that("id_detect checks its arguments", {
  expect_error(id_detect(1), class = "kavo_error_argument")
  expect_error(id_detect("a", first = NA), class = "kavo_error_argument")
})

test_that("id_time reads the creation time, NA where there is none", {
  t <- id_time(c(uuid7, NA, "bad", "6ba7b810-9dad-41d1-80b4-00c04fd430c8"), "uuid")
  expect_s3_class(t, "POSIXct")
  expect_lt(abs(as.numeric(t[1]) - 1688096058.518), 1e-6)
  expect_true(all(is.na(t[2:4])))
  expect_lt(abs(as.numeric(id_time("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid")) - 1469922850.259), 1e-6)
})

test_that("id_recode writes the same bytes as another format and back", {
  t <- id_recode(c(uuid7, NA, "bad"), "uuid", "typeid")
  expect_identical(t[2:3], c(NA_character_, NA_character_))
  expect_identical(id_recode(t[1], "typeid", "uuid"), uuid7)
  u <- id_recode(uuid7, "uuid", "ulid")
  expect_identical(id_to_raw(u, "ulid"), id_to_raw(uuid7, "uuid"))
  expect_identical(id_recode(u, "ulid", "uuid"), uuid7)
  # The largest ULID, 2^128 - 1, has a TypeID too: both write 128 bits in
  # 26 symbols whose first is at most 7.
  expect_identical(id_recode("7ZZZZZZZZZZZZZZZZZZZZZZZZZ", "ulid", "typeid"), "7zzzzzzzzzzzzzzzzzzzzzzzzz")
  expect_error(id_recode(uuid7, "uuid", "ksuid"), "must be formats of equal width, not \"uuid\" (16 bytes) and \"ksuid\" (20 bytes)",
               fixed = TRUE, class = "kavo_error_argument")
  expect_error(id_recode(uuid7, "uuid", NA), class = "kavo_error_argument")
})

test_that("id_detect reads an identifier vector's format, not its texts", {
  x <- as_id(c(a = "123", b = NA), "snowflake")
  expect_identical(id_detect(x, first = TRUE), c(a = "snowflake", b = NA))
  expect_identical(id_detect(x), list(a = "snowflake", b = NA_character_))
})
