# Identifiers as raw matrices and as sort keys.

test_that("bytes and text round-trip, with zero columns for NA and invalid text", {
  x <- c(random_uuid_texts(20, seed = 7), NA, "not a uuid", "0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6g")
  m <- id_to_raw(x, "uuid")
  expect_identical(dim(m), c(16L, 23L))
  expect_identical(m[, 1], as.raw(strtoi(substring(gsub("-", "", x[1]), seq(1, 31, 2),
                                                   seq(2, 32, 2)), 16L)))
  expect_true(all(m[, 21:23] == as.raw(0)))
  expect_identical(id_from_raw(m, "uuid", na = is.na(x) | !id_valid(x, "uuid")),
                   c(x[1:20], NA, NA, NA))
  expect_identical(id_from_raw(as.vector(m[, 1:3]), "uuid"), x[1:3])
  expect_identical(dim(id_to_raw(character(), "uuid")), c(16L, 0L))
  expect_identical(id_from_raw(raw(), "uuid"), character())
})

test_that("from-bytes checks its arguments", {
  from <- function(bytes, format, na) .Call(kavo:::kavo_c_from_bytes, bytes, format, na)
  expect_identical(from(raw(48), "uuid", c(FALSE, NA, TRUE)),
                   c(rep("00000000-0000-0000-0000-000000000000", 2), NA))
  expect_error(from(raw(47), "uuid", logical(3)), "kavo: expected 16 bytes per element", fixed = TRUE)
  expect_error(from(raw(48), "nanoid", logical(3)), "kavo: format 'nanoid' has no fixed width",
               fixed = TRUE)
  expect_error(from(1:48, "uuid", logical(3)), "kavo: `bytes` must be raw and `na` logical",
               fixed = TRUE)
  expect_error(from(raw(48), "uuid", 0:2), "kavo: `bytes` must be raw and `na` logical", fixed = TRUE)
  expect_error(id_to_raw(1, "uuid"), class = "kavo_error_argument")
  expect_error(id_to_raw("a", "sqids"), "no fixed width", class = "kavo_error_argument")
})

test_that("sort keys order like the bytes", {
  x <- c(random_uuid_texts(200, seed = 3), "00000000-0000-0000-0000-000000000000",
         "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF")
  key <- id_sort_key(x, "uuid")
  expect_identical(key[202], strrep("f", 32))
  by_key <- order(key, method = "radix")
  m <- id_to_raw(x, "uuid")
  by_bytes <- do.call(order, c(lapply(1:16, function(r) as.integer(m[r, ])), method = "radix"))
  expect_identical(by_key, by_bytes)
  expect_identical(id_sort_key(c(NA, "nope"), "uuid"), c(NA_character_, NA))
  expect_error(id_sort_key("a", "cid"), "kavo: format 'cid' has no fixed width", fixed = TRUE)
})

test_that("TypeID keys carry the prefix and the separator only when there is a prefix", {
  x <- c("prefix_01h455vb4pex5vsknk084sn02q", "01h455vb4pex5vsknk084sn02q",
         "Prefix_01h455vb4pex5vsknk084sn02q")
  expect_identical(id_sort_key(x, "typeid"),
                   c("prefix_01890a5dac96774bbcceb302099a8057", "01890a5dac96774bbcceb302099a8057", NA))
})
