# TypeID texts: reference vectors with prefixes, lower case only, and the
# UUID's time check and fields.

test_that("TypeIDs of the reference library give their prefix and UUID", {
  v <- codec_vectors("typeid")
  hex <- gsub("-", "", v$uuid, fixed = TRUE)
  expect_canonical_round_trip(v$text, "typeid", hex)
  f <- id_fields(v$text, "typeid")
  expect_identical(f$prefix, v$prefix)
  expect_identical(f$version, id_fields(v$uuid, "uuid")$version)
  # Bytes alone carry no prefix: they come back as the bare suffix.
  bare <- sub(".*_", "", v$text)
  expect_identical(id_from_raw(id_to_raw(v$text, "typeid"), "typeid"), bare)
  expect_identical(id_sort_key(v$text, "typeid"),
                   ifelse(v$prefix == "", hex, paste0(v$prefix, "_", hex)))
})

test_that("prefix and suffix rules", {
  s <- "01h455vb4pex5vsknk084sn02q"
  valid <- c(s, paste0("user_", s), paste0("my_type_", s), paste0(strrep("x", 63), "_", s))
  invalid <- c(paste0("_", s), paste0("user__", s), paste0("_user_", s), paste0("User_", s),
               paste0("user_", toupper(s)), toupper(s), paste0(strrep("x", 64), "_", s),
               paste0("user_", "81h455vb4pex5vsknk084sn02q"), "user_", paste0("us3r_", s))
  expect_true(all(id_valid(valid, "typeid")))
  expect_identical(id_canonical(valid, "typeid"), valid)
  expect_identical(id_status(invalid, "typeid"), rep(0L, length(invalid)))
  expect_identical(id_fields(valid, "typeid")$prefix,
                   c("", "user", "my_type", strrep("x", 63)))
})

test_that("the time check is the UUID's", {
  v7 <- "user_01h455vb4pex5vsknk084sn02q"  # 2023-07-01T18:46:38.486Z
  t <- 0x01890a5dac96 / 1000
  expect_identical(id_status(v7, "typeid", now = t), 3L)
  expect_identical(id_status(v7, "typeid", now = t - 1), 2L)
  expect_identical(id_status(v7, "typeid", now = NA), 3L)
  v4 <- id_from_raw(id_to_raw("f47ac10b-58cc-4372-a567-0e02b2c3d479", "uuid"), "typeid")
  expect_identical(id_status(v4, "typeid", now = 0), 3L)
  v0 <- id_from_raw(id_to_raw("f47ac10b-58cc-0372-a567-0e02b2c3d479", "uuid"), "typeid")
  expect_identical(id_status(v0, "typeid"), 1L)  # an unassigned version: no time to check
})
