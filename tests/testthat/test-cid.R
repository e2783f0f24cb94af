# Content identifiers: reading texts in every multibase, writing canonical text.

cid_vectors <- function() {
  path <- test_path("fixtures", "cid.csv")
  read.csv(path, colClasses = "character", na.strings = "NA", encoding = "UTF-8")
}

hex_raw <- function(hex) {
  if (is.na(hex)) return(NULL)
  as.raw(strtoi(substring(hex, seq(1, nchar(hex), 2), seq(2, nchar(hex), 2)), 16L))
}

test_that("CIDs from the reference library read back in every multibase", {
  v <- cid_vectors()
  got <- cid_parse(v$text)
  expect_identical(got$level, as.integer(v$level))
  expect_identical(got$version, as.integer(v$version))
  expect_identical(got$codec, v$codec)
  expect_identical(got$hash, v$hash)
  expect_identical(got$digest, v$digest)
  expect_identical(got$bytes, lapply(v$bytes, hex_raw))
  expect_identical(cid_format(got$bytes), v$canonical)
})

test_that("case and padding must be exact", {
  b <- "bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli"
  body <- substring(b, 2)
  cases <- c(
    paste0("b", toupper(body)),       # upper-case symbols after "b"
    paste0("B", body),                # lower-case symbols after "B"
    paste0("c", body),                # 58 symbols, padding missing
    paste0("c", body, "====="),       # one "=" short
    paste0("c", body, "======", "========"),
    paste0(b, "======"),              # padding where none is allowed
    "c========", "M====", "U="
  )
  expect_identical(cid_parse(cases)$level, rep(0L, length(cases)))
  expect_identical(cid_parse(paste0("c", body, "======"))$level, 2L)
})

test_that("version 0 has its Qm text only", {
  qm <- "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU"
  got <- cid_parse(qm)
  expect_identical(got$level, 2L)
  expect_identical(got$version, 0L)
  expect_identical(c(got$codec, got$hash), c("dag-pb", "sha2-256"))
  expect_identical(nchar(got$digest), 64L)
  expect_length(got$bytes[[1]], 34L)
  expect_identical(cid_format(got$bytes), qm)
  # The same 34 bytes as multibase texts, and near-miss Q texts.
  near <- c(paste0("z", qm), "bciqjcomdtzs7vpvj57jdbcmk3c2xiueri7si27a6q6rt23nhb7jo7py",
            sub("^Qm", "Qn", qm), substring(qm, 1, 45), paste0(qm, "1"))
  expect_identical(cid_parse(near)$level, rep(0L, 5))
})

test_that("texts that are no CID give level 0 and NA columns", {
  x <- c("", "b", "0101", "9123", "hyes", "pabc", "Z7Pznk19XTTzBtx", "f0155", "k", NA, "\u00e9t\u00e9")
  got <- cid_parse(x)
  expect_identical(got$level, c(rep(0L, 9), NA, 0L))
  for (column in c("version", "codec", "hash", "digest")) expect_true(all(is.na(got[[column]])))
  expect_true(all(vapply(got$bytes, is.null, TRUE)))
})

test_that("codes outside the table show as hexadecimal", {
  # raw / sha2-256 with a 20-byte digest, and codec 0x1234 / hash 0x42.
  short <- cid_format(list(c(as.raw(c(1, 0x55, 0x12, 0x14)), as.raw(1:20))))
  got <- cid_parse(c(short, "bag2ciqqfjb24bxcb"))
  expect_identical(got$level, c(1L, 2L))
  expect_identical(got$codec, c("raw", "0x1234"))
  expect_identical(got$hash, c("sha2-256", "0x42"))
  expect_identical(got$digest, c(paste(sprintf("%02x", 1:20), collapse = ""), "4875c0dc41"))
})

test_that("cid_format writes NA for what is no binary CID", {
  v0 <- cid_parse("QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU")$bytes[[1]]
  x <- list(NULL, raw(), as.raw(1), "QmY7", v0, 1:3)
  expect_identical(cid_format(x),
                   c(NA, NA, NA, NA, "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU", NA))
  expect_identical(cid_format(v0), "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU")
  expect_identical(cid_format(list()), character())
})

test_that("arguments of the wrong type are errors", {
  expect_error(.Call(kavo:::kavo_c_cid_parse, 1), "kavo: `x` must be character", fixed = TRUE)
  expect_error(cid_parse(list("b")), class = "kavo_error_argument")
  expect_error(.Call(kavo:::kavo_c_cid_text, "b"))
  expect_error(cid_format("bafy"), class = "kavo_error_argument")
  empty <- cid_parse(character())
  expect_identical(nrow(empty), 0L)
  expect_identical(names(empty), c("level", "version", "codec", "hash", "digest", "bytes"))
})
