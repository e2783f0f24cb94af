# Identifier vectors with vctrs, tibble and dplyr, integer64, and a database.

test_that("vctrs combines, casts and orders vectors; tibbles show the type", {
  skip_if_not_installed("vctrs")
  skip_if_not_installed("tibble")
  x <- as_id(c("01ARZ3NDEKTSV4RRFFQ69G5FAV", NA, "01BX5ZZKBKACTAV9WEVGEMMVRZ"), "ulid")
  expect_identical(vctrs::vec_c(x, x[1]), c(x, x[1]))
  # A plain text meets an identifier as a text.
  expect_identical(vctrs::vec_c(x[1], "01bx5zzkbkactav9wevgemmvrz"),
                   c("01ARZ3NDEKTSV4RRFFQ69G5FAV", "01bx5zzkbkactav9wevgemmvrz"))
  expect_identical(vctrs::vec_cast(x, character()), as.character(x))
  expect_identical(vctrs::vec_cast(as.character(x), x[0]), x)
  expect_identical(vctrs::vec_cast(tolower(as.character(x)), x[0]), x)
  expect_error(vctrs::vec_cast("nope", x[0]), "element 1 is not")
  expect_error(vctrs::vec_c(x, as_id(uuid_generate(1), "uuid")), class = "vctrs_error_incompatible_type")
  expect_identical(vctrs::vec_slice(x, c(3, 1)), x[c(3, 1)])
  expect_identical(vctrs::vec_order(x), c(1L, 3L, 2L))
  expect_identical(vctrs::vec_detect_missing(x), is.na(x))
  expect_identical(vctrs::vec_equal(x, rev(x)), x == rev(x))
  expect_identical(vctrs::vec_ptype_abbr(x), "ulid")
  expect_output(print(tibble::tibble(id = x)), "<ulid>")
  expect_output(print(tibble::tibble(id = typeid_generate(1, prefix = "user", as = "id"))), "<typeid>")
})

test_that("dplyr arranges, groups, joins and keeps distinct rows by bytes", {
  skip_if_not_installed("dplyr")
  times <- as.POSIXct("2024-01-01", tz = "UTC") + c(3, 1, 2) * 1e5
  id <- ksuid_generate(3, time = times, as = "id")
  rows <- data.frame(id = c(id, id[2], NA), n = 1:5)
  arranged <- dplyr::arrange(rows, id)
  expect_identical(arranged$n, c(2L, 4L, 3L, 1L, 5L))
  expect_identical(dplyr::arrange(rows, dplyr::desc(id))$n, c(1L, 3L, 2L, 4L, 5L))
  expect_identical(nrow(dplyr::distinct(rows, id)), 4L)
  counts <- dplyr::count(dplyr::group_by(rows, id))
  expect_identical(counts$n, c(2L, 1L, 1L, 1L))
  expect_identical(counts$id, c(id[c(2, 3, 1)], NA))
  names <- data.frame(id = id[c(1, 2)], name = c("a", "b"))
  joined <- dplyr::left_join(rows, names, by = "id")
  expect_identical(joined$name, c("a", "b", NA, "b", NA))
  # A text column joins by texts: the canonical text is the value.
  by_text <- dplyr::left_join(rows, data.frame(id = as.character(id[1]), name = "a"), by = "id")
  expect_identical(by_text$name, c("a", NA, NA, NA, NA))
  expect_identical(by_text$id, as.character(rows$id))
})

test_that("SCRU64 and Snowflake vectors go to integer64 and back exactly", {
  skip_if_not_installed("bit64")
  texts <- c("0", "1", "9007199254740993", "9223372036854775807", NA)
  x <- as_id(texts, "snowflake")
  big <- bit64::as.integer64(x)
  expect_s3_class(big, "integer64")
  expect_identical(as.character(big), texts)
  expect_identical(as_id(big, "snowflake"), x)
  expect_identical(as_id(bit64::as.integer64(texts), "snowflake"), x)
  # Past the largest integer64, and negative numbers, are no Snowflakes.
  expect_warning(b <- bit64::as.integer64(as_id("18446744073709551615", "snowflake")),
                 "past the largest integer64", class = "kavo_warning_range")
  expect_true(is.na(b))
  expect_warning(as_id(bit64::as.integer64(-5), "snowflake"), "element 1", class = "kavo_warning_invalid")
  s <- scru64_generate(3, node = 1, node_bits = 8, as = "id")
  expect_identical(as_id(bit64::as.integer64(s), "scru64"), s)
  layout <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 7)
  made <- snowflake_generate(2, layout, as = "id")
  expect_identical(snowflake_unpack(bit64::as.integer64(made), layout),
                   snowflake_unpack(as.character(made), layout))
  expect_identical(snowflake_unpack(made, layout), snowflake_unpack(as.character(made), layout))
})

test_that("doubles are read exactly up to 2^53 and refused above", {
  expect_identical(as.character(as_id(c(0, 2^53, NA), "snowflake")), c("0", "9007199254740992", NA))
  expect_error(as_id(2^53 + 2, "snowflake"), "already lost.*::text.*integer64", class = "kavo_error")
  expect_error(as_id(1.5, "snowflake"), "whole non-negative", class = "kavo_error")
  expect_error(as_id(1, "uuid"), paste(number_formats_named(), "only"), fixed = TRUE,
               class = "kavo_error")
})

test_that("a vector goes into SQLite as BLOB or text and comes back in generation order", {
  con <- sqlite_connect()
  on.exit(DBI::dbDisconnect(con))
  for (format in c("uuid", "ksuid", "scru128")) {
    made <- switch(format, uuid = uuid_generate(300, as = "id"), ksuid = c(
      ksuid_generate(2, time = as.POSIXct("2024-01-01", tz = "UTC"), as = "id"),
      ksuid_generate(2, time = as.POSIXct("2024-02-01", tz = "UTC"), as = "id")),
      scru128 = scru128_generate(300, as = "id"))
    made <- c(made, NA)
    generation <- seq_along(made)
    DBI::dbWriteTable(con, "ids", data.frame(generation = generation,
                                             bytes = I(id_to_raw(made, as = "list")), text = made),
                      overwrite = TRUE)
    ordered <- DBI::dbGetQuery(con, "SELECT generation FROM ids WHERE bytes IS NOT NULL ORDER BY bytes")
    if (format != "ksuid") expect_identical(ordered$generation, generation[-length(made)], label = format)
    back <- DBI::dbGetQuery(con, "SELECT bytes, text FROM ids ORDER BY generation")
    expect_identical(as_id(back$bytes, format), made, label = format)
    expect_identical(as_id(back$text, format), made, label = format)
    if (requireNamespace("blob", quietly = TRUE)) {
      expect_identical(as_id(blob::as_blob(made), format), made, label = format)
    }
  }
})
