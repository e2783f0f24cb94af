# Name-based UUIDs, versions 3 and 5.

hex_to_raw <- function(hex) {
  if (!nzchar(hex)) return(raw())
  as.raw(strtoi(substring(hex, seq(1, nchar(hex), 2), seq(2, nchar(hex), 2)), 16L))
}
utf8_text <- function(bytes) {
  text <- rawToChar(bytes)
  Encoding(text) <- "UTF-8"
  text
}

test_that("the RFC 9562 appendix examples come out", {
  expect_identical(uuid_from_name("www.example.com", "dns", version = 3),
                   "5df41881-3aed-3515-88a7-2f4a814cf09e")
  expect_identical(uuid_from_name("www.example.com", "dns"),
                   "2ed6657d-e927-568b-95e1-2665a8aea6a2")
  expect_identical(id_fields(c("5df41881-3aed-3515-88a7-2f4a814cf09e",
                               uuid_from_name("a", "url")), "uuid")$version, c(3L, 5L))
})

test_that("Python's uuid3 and uuid5 agree for every name and namespace", {
  v <- utils::read.csv(test_path("fixtures", "uuid_names.csv"), colClasses = "character")
  expect_identical(nrow(v), 60L)
  bytes <- lapply(v$name_hex, hex_to_raw)
  texts <- vapply(bytes, utf8_text, "")
  # One namespace per name, as text and as bytes.
  expect_identical(uuid_from_name(texts, v$namespace, 3), v$v3)
  expect_identical(uuid_from_name(texts, v$namespace, 5), v$v5)
  expect_identical(uuid_from_name(bytes, v$namespace, 3), v$v3)
  expect_identical(uuid_from_name(bytes, v$namespace, 5), v$v5)
  # One namespace for all.
  for (space in unique(v$namespace)) {
    rows <- v$namespace == space
    expect_identical(uuid_from_name(texts[rows], space, 5), v$v5[rows], label = space)
    expect_identical(uuid_from_name(bytes[rows], space, 3), v$v3[rows], label = space)
  }
})

test_that("strings are hashed as UTF-8 whatever their declared encoding", {
  utf8 <- "caf\u00e9"
  latin1 <- iconv(utf8, "UTF-8", "latin1")
  expect_identical(Encoding(latin1), "latin1")
  expected <- uuid_from_name(list(charToRaw(enc2utf8(utf8))), "dns")
  expect_identical(uuid_from_name(c(utf8, latin1), "dns"), rep(expected, 2))
  expect_false(uuid_from_name("cafe\u0301", "dns") == expected)
  expect_error(uuid_from_name(`Encoding<-`("caf\xe9", "bytes"), "dns"), class = "kavo_error")
})

test_that("NA in either argument gives NA in its place", {
  space <- uuid_from_name("example.org", "dns")
  expect_identical(uuid_from_name(c("a", NA, "b"), "url"),
                   c(uuid_from_name("a", "url"), NA, uuid_from_name("b", "url")))
  expect_identical(uuid_from_name(list(NULL, NA, charToRaw("a"), raw()), "url"),
                   c(NA, NA, uuid_from_name(c("a", ""), "url")))
  expect_identical(uuid_from_name(c("a", "b"), NA_character_), c(NA_character_, NA))
  expect_identical(uuid_from_name(c("a", "a", "a"), c("url", NA, space)),
                   c(uuid_from_name("a", "url"), NA, uuid_from_name("a", space)))
  expect_identical(uuid_from_name(character(), "dns"), character())
  expect_identical(uuid_from_name(list(), character()), character())
  expect_identical(uuid_from_name(as.raw(1:3), "oid"), uuid_from_name(list(as.raw(1:3)), "oid"))
})

test_that("namespaces are read as names or as hyphenated UUIDs of either case", {
  dns <- "6ba7b810-9dad-11d1-80b4-00c04fd430c8"
  expect_identical(uuid_from_name(c("x", "x"), c(dns, toupper(dns))), rep(uuid_from_name("x", "dns"), 2))
  # Distinct namespaces, and distinct versions, give distinct UUIDs.
  made <- c(uuid_from_name(rep("x", 4), c("dns", "url", "oid", "x500")),
            uuid_from_name("x", "dns", 3))
  expect_false(anyDuplicated(made) > 0)
})

test_that("bad arguments are refused with their names", {
  cases <- list(
    list(1, "dns", 5, "kavo: `name` must be a character vector or a list of raw vectors"),
    list(TRUE, "dns", 5, "kavo: `name` must be a character vector or a list of raw vectors"),
    list(list(1L), "dns", 5, "kavo: `name` must be a character vector or a list of raw vectors"),
    list(c("a", "b", "c"), c("dns", "url"), 5, "kavo: `namespace` must be one string or one per name"),
    list("a", 1, 5, "kavo: `namespace` must be one string or one per name"),
    list("a", character(), 5, "kavo: `namespace` must be one string or one per name"),
    list("a", "DNS", 5, "kavo: `namespace` 'DNS' is neither a UUID nor one of \"dns\", \"url\", \"oid\", \"x500\""),
    list("a", "{6ba7b810-9dad-11d1-80b4-00c04fd430c8}", 5, "is neither a UUID"),
    list("a", "dns", 4, "kavo: `version` must be one of 3, 5, not 4"),
    list("a", "dns", c(3, 5), "kavo: `version` must be one of 3, 5, not c(3, 5)"),
    list("a", "dns", "5", "kavo: `version` must be one of 3, 5, not \"5\""),
    list("a", "dns", NA, "kavo: `version` is missing (NA); it must be one of 3, 5")
  )
  for (case in cases) {
    expect_error(uuid_from_name(case[[1]], case[[2]], case[[3]]), case[[4]], fixed = TRUE,
                 class = "kavo_error_argument")
  }
  expect_error(uuid_from_name(namespace = "dns"), "kavo: `name` is missing", class = "kavo_error_argument")
  expect_error(uuid_from_name("a"), "kavo: `namespace` is missing", class = "kavo_error_argument")
  # The routine makes the same checks for callers that bypass the wrapper.
  expect_error(.Call(kavo:::kavo_c_uuid_name, "a", "dns", 4L), "version 4 is not name-based")
  expect_error(.Call(kavo:::kavo_c_uuid_name, list(1), "dns", 5), "`name` must be")
  expect_error(.Call(kavo:::kavo_c_uuid_name, 1, "dns", 5), "`name` must be")
  expect_error(.Call(kavo:::kavo_c_uuid_name, "a", c("dns", "url"), 5), "`namespace` must be")
})
