# Identifiers as raw matrices and as sort keys.

test_that("bytes and text round-trip, with zero columns for NA and invalid text", {
  x <- c(random_uuid_texts(20, seed = 7), NA, "not a uuid", "0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6g")
  expect_warning(m <- id_to_raw(x, "uuid"),
                 "2 texts of `x` are no valid uuid identifiers and became zero columns marked in attribute \"na\" (elements 22, 23)",
                 fixed = TRUE, class = "kavo_warning_invalid")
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

test_that("absent stays absent through bytes: matrix, list and raw vector", {
  x <- c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", NA, "not a uuid",
         "00000000-0000-0000-0000-000000000000")
  expected <- c(x[1], NA, NA, x[4])
  bytes <- suppressWarnings(id_to_raw(x, "uuid"))
  expect_identical(attr(bytes, "na"), c(FALSE, TRUE, TRUE, FALSE))
  expect_warning(blobs <- id_to_raw(x, "uuid", as = "list"), "became NULL (element 3)", fixed = TRUE)
  expect_identical(blobs[c(2, 3)], list(NULL, NULL))
  expect_identical(blobs[[1]], as.vector(bytes[, 1]))
  cases <- list(
    list(bytes, NULL, expected),
    list(blobs, NULL, expected),
    list(c(blobs[-2], list(NA)), NULL, c(expected[-2], NA)),
    list(unclass(bytes)[, 1:4], NULL, c(x[1], "00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000", x[4])),
    list(as.vector(bytes), c(FALSE, TRUE, TRUE, FALSE), expected),
    list(bytes, c(FALSE, FALSE, FALSE, TRUE), c(x[1], NA, NA, NA)),
    list(list(), NULL, character())
  )
  for (case in cases) expect_identical(id_from_raw(case[[1]], "uuid", na = case[[2]]), case[[3]])
  expect_identical(raw_encode(bytes, "hex"), c("017f22e279b07cc398c4dc0c0c07398f", NA, NA, strrep("0", 32)))
  expect_identical(id_recode(x, "uuid", "ulid")[2:4], c(NA, NA, "00000000000000000000000000"))
})

test_that("bytes in the wrong shape are refused with the element named", {
  cases <- list(
    list(list(as.raw(1:16), as.raw(1:15)), "uuid", "kavo: element 2 of `x` has 15 bytes, not 16 (each element must be a raw vector of 16 bytes or NULL)"),
    list(list(as.raw(1:16), "a"), "uuid", "kavo: element 2 of `x` is a character vector, not a raw vector of 16 bytes or NULL"),
    list(as.raw(1:17), "uuid", "kavo: `x` has 17 bytes, not a whole number of identifiers of 16 bytes"),
    list(matrix(raw(32), 8), "uuid", "`x` must be a raw matrix of 16 rows (one column per identifier), not 8 rows"),
    list(list(as.raw(1:8)), "nanoid", "format 'nanoid' has no fixed width"),
    list(1:3, "uuid", "`x` must be a raw matrix, a raw vector, a list of raw vectors or bytea texts, not"),
    list("a", "uuid", "element 1 of `x` is not bytea text"),
    list(as.raw(1:16), "uuid", "`na` must be NULL or a logical vector of one entry per identifier (1)")
  )
  for (case in cases) {
    na <- if (grepl("`na`", case[[3]])) c(TRUE, FALSE) else NULL
    expect_error(id_from_raw(case[[1]], case[[2]], na = na), case[[3]], fixed = TRUE,
                 class = "kavo_error_argument")
  }
  expect_error(id_to_raw("a", "uuid", as = "text"),
               "`as` must be one of \"matrix\", \"list\", \"blob\", \"bytea\", not \"text\"", fixed = TRUE)
})

test_that("generators give with as = \"raw\" the bytes of the texts they would give", {
  t0 <- as.POSIXct("2024-05-06 07:08:09.123", tz = "UTC")
  layout <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 7,
                             epoch = 1288834974.657, unit = 0.001)
  cases <- list(
    list("uuid", function(as) uuid_generate(3, time = t0, random = as.raw(1:30), as = as)),
    list("uuid", function(as) uuid_generate(3, 4, random = as.raw(1:48), as = as)),
    list("uuid", function(as) uuid_generate(3, 6, time = t0, random = as.raw(1:8), as = as)),
    list("ulid", function(as) ulid_generate(3, time = t0, random = as.raw(1:30), as = as)),
    list("typeid", function(as) typeid_generate(3, "user", time = t0, random = as.raw(1:30), as = as)),
    list("upid", function(as) upid_generate(3, "user", time = t0, random = as.raw(1:24), as = as)),
    list("scru128", function(as) scru128_generate(3, time = t0, random = as.raw(1:30), as = as)),
    list("scru64", function(as) scru64_generate(3, 5, 8, time = t0, random = as.raw(1:9), as = as)),
    list("ksuid", function(as) ksuid_generate(3, time = t0, random = as.raw(1:48), as = as)),
    list("xid", function(as) xid_generate(3, time = t0, pid = 9, random = as.raw(1:6), as = as)),
    list("objectid", function(as) objectid_generate(3, time = t0, random = as.raw(1:8), as = as)),
    list("snowflake", function(as) {
      generator_reset()
      snowflake_generate(3, layout, time = t0, as = as)
    })
  )
  for (case in cases) {
    texts <- case[[2]]("text")
    bytes <- case[[2]]("raw")
    expect_identical(bytes, unclass(id_to_raw(texts, case[[1]]))[, seq_along(texts)], label = case[[1]])
  }
  expect_identical(dim(uuid_generate(0, as = "raw")), c(16L, 0L))
  expect_identical(typeid_generate(0, "user"), character())
  expect_error(uuid_generate(1, as = "bytes"), "`as` must be one of \"text\", \"raw\", \"id\", not \"bytes\"",
               fixed = TRUE, class = "kavo_error_argument")
})

test_that("UUID bytes in GUID order agree with Python's UUID.bytes_le", {
  ref <- utils::read.csv(test_path("fixtures", "uuid_guid.csv"), colClasses = "character")
  hex_bytes <- function(hex) lapply(hex, function(h) as.raw(strtoi(substring(h, seq(1, 31, 2), seq(2, 32, 2)), 16L)))
  guid <- hex_bytes(ref$guid)
  expect_identical(raw_columns_hex(id_to_raw(ref$uuid, "uuid", byte_order = "guid")), ref$guid)
  expect_identical(raw_columns_hex(id_to_raw(ref$uuid, "uuid")), ref$big)
  expect_identical(id_to_raw(toupper(ref$uuid), "uuid", as = "list", byte_order = "guid"), guid)
  expect_identical(id_to_raw(ref$uuid, "uuid", as = "bytea", byte_order = "guid"), paste0("\\x", ref$guid))
  # Every shape id_from_raw() reads, in GUID order.
  shapes <- list(list = guid, matrix = matrix(unlist(guid), nrow = 16L), vector = unlist(guid),
                 bytea = paste0("\\x", ref$guid))
  for (shape in names(shapes)) {
    expect_identical(id_from_raw(shapes[[shape]], "uuid", byte_order = "guid"), ref$uuid, info = shape)
  }
  expect_identical(as.character(id_from_raw(guid, "uuid", byte_order = "guid", as = "id")), ref$uuid)
  # NA, its marks and NULL stay absent; names stay.
  x <- c(a = ref$uuid[3], b = NA)
  m <- id_to_raw(x, "uuid", byte_order = "guid")
  expect_identical(attr(m, "na"), c(FALSE, TRUE))
  expect_identical(id_from_raw(m, "uuid", byte_order = "guid"), x)
  expect_identical(id_from_raw(id_to_raw(x, "uuid", as = "list", byte_order = "guid"), "uuid",
                               byte_order = "guid"), x)
  # Read in the other order, the same bytes are another UUID.
  expect_identical(id_from_raw(guid[3], "uuid"), "03020100-0504-0706-0809-0a0b0c0d0e0f")
})

test_that("the GUID byte order is for UUIDs only, and byte_order is checked", {
  expect_error(id_to_raw("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid", byte_order = "guid"),
               "kavo: `byte_order = \"guid\"` is the byte order of UUIDs only, not of format \"ulid\"",
               fixed = TRUE, class = "kavo_error_argument")
  expect_error(id_from_raw(raw(16), "typeid", byte_order = "guid"), "of UUIDs only",
               class = "kavo_error_argument")
  expect_error(id_to_raw("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid", byte_order = "little"),
               "kavo: `byte_order` must be one of \"big\", \"guid\", not \"little\"", fixed = TRUE,
               class = "kavo_error_argument")
  # Bytes of no UUID are refused as in big-endian order.
  expect_error(id_from_raw(list(raw(15)), "uuid", byte_order = "guid"), class = "kavo_error_argument")
  expect_identical(id_to_raw("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid", byte_order = "big"),
                   id_to_raw("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid"))
})
