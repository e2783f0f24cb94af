# UPID texts: the position table, its 4-bit positions, the version-gated
# time check and the fields.

# A text from its pieces: prefix, 8 time symbols, the version symbol, 12
# random symbols and the symbol of the last 4 random bits.
upid <- function(prefix, time, version, random = strrep("2", 12), last = "2") {
  paste0(prefix, "_", time, random, last, version)
}

test_that("parse then format reproduces the text position by position", {
  x <- c("user_2accvpp5guht4dts56je5a", upid("2222", "22222222", "a"),
         upid("zzzz", "zzzzzzzz", "j", "zzzzzzzzzzzz", "j"), "abcd_234567abcdefghijklmnj2")
  expect_identical(id_canonical(x, "upid"), x)
  bytes <- id_to_raw(x, "upid")
  expect_identical(id_from_raw(bytes, "upid"), x)
  expect_identical(raw_columns_hex(bytes)[2:3],
                   c("00000000000000000000000000000006", strrep("f", 32)))
})

test_that("invalid texts", {
  bad <- c("user-2accvpp5guht4dts56je5a", "User_2accvpp5guht4dts56je5a",
           "user_2accvpp5guht4dts56je5k", "user_2accvpp5guht4dts56je5z",
           "user_2accvpp5guht4dts56jeka", "user_0accvpp5guht4dts56je5a",
           "user_2accvpp5guht4dts56je5", "user_2accvpp5guht4dts56je5aa")
  expect_identical(id_status(bad, "upid"), rep(0L, length(bad)))
})

test_that("only version 6 has its time checked", {
  v6 <- upid("2222", "22222223", "a")  # time 256 ms
  v0 <- upid("2222", "22222223", "2")
  expect_identical(id_status(v6, "upid", now = 0.256), 3L)
  expect_identical(id_status(v6, "upid", now = 0.255), 2L)
  expect_identical(id_status(v6, "upid", now = NA), 2L)
  expect_identical(id_status(v0, "upid"), 1L)  # no time defined: nothing to check
  expect_identical(id_status(v0, "upid", now = NA), 1L)
})

test_that("fields give time, version, random bits and the four-letter prefix", {
  f <- id_fields(c(upid("2222", "22222227", "j", last = "3"), "user_2accvpp5guht4dts56je5a"), "upid")
  expect_equal(as.numeric(f$time[1]), 1.28)
  expect_identical(f$time_unit, c("256ms", "256ms"))
  expect_identical(f$version, c(15L, 6L))
  expect_identical(f$random[1], "0000000000000001")
  expect_identical(f$prefix, c("2222", "user"))
  expect_true(all(is.na(f$node) & is.na(f$sequence) & is.na(f$process)))
})
