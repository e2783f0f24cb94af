# Every function that reads identifier texts reads the same forms: a UUID
# that id_valid() accepts in any of its forms gives the same answer
# everywhere as its canonical text.

canonical <- "017f22e2-79b0-7cc3-98c4-dc0c0c07398f"
forms <- c(
  hyphenated = canonical,
  upper = toupper(canonical),
  braced = sprintf("{%s}", canonical),
  compact = gsub("-", "", canonical),
  urn = paste0("urn:uuid:", canonical),
  urn_upper = toupper(paste0("urn:uuid:", canonical))
)

test_that("every form of a UUID reads the same in every function", {
  readers <- list(
    id_valid = function(x) id_valid(x, "uuid"),
    id_status = function(x) id_status(x, "uuid", now = NA),
    id_canonical = function(x) id_canonical(x, "uuid"),
    id_check = function(x) id_check(x, "uuid", now = NA)$canonical,
    id_convert = function(x) id_convert(x, "uuid", "base58"),
    id_time = function(x) id_time(x, "uuid"),
    id_fields = function(x) id_fields(x, "uuid"),
    id_to_raw = function(x) id_to_raw(x, "uuid"),
    id_to_raw_list = function(x) id_to_raw(x, "uuid", as = "list"),
    id_sort_key = function(x) id_sort_key(x, "uuid"),
    id_recode = function(x) id_recode(x, "uuid", "ulid"),
    id_detect = function(x) id_detect(x, first = TRUE)
  )
  for (reader in names(readers)) {
    expected <- readers[[reader]](canonical)
    expect_false(all(is.na(unlist(expected))), label = reader)
    for (form in names(forms)) {
      expect_identical(readers[[reader]](forms[[form]]), expected,
                       label = sprintf("%s of the %s form", reader, form))
    }
  }
})

test_that("form NULL reads the default form only, and a named form only itself", {
  # Results keep the names of `forms`.
  expect_identical(id_sort_key(forms, "uuid", form = NULL),
                   setNames(ifelse(names(forms) %in% c("hyphenated", "upper"),
                                   id_sort_key(canonical, "uuid"), NA), names(forms)))
  expect_identical(is.na(id_time(forms, "uuid", form = "braced")),
                   setNames(names(forms) != "braced", names(forms)))
  expect_identical(id_fields(forms[["compact"]], "uuid", form = "compact")$version, 7L)
  expect_identical(id_to_raw(forms[["urn"]], "uuid", form = "urn"), id_to_raw(canonical, "uuid"))
  words <- id_convert(canonical, "uuid", "words")
  expect_identical(id_sort_key(words, "uuid", form = "words"), id_sort_key(canonical, "uuid"))
  base64 <- id_convert(canonical, "uuid", "base64")
  expect_identical(id_recode(base64, "uuid", "ulid", form = "base64"), id_recode(canonical, "uuid", "ulid"))
})

test_that("a Snowflake's time is asked of snowflake_unpack()", {
  expect_error(id_time("1541815603606036480", "snowflake"), "snowflake_unpack(x, layout)",
               fixed = TRUE, class = "kavo_error_argument")
})

test_that("invalid texts that become bytes are named in a warning, NA is not", {
  x <- c(canonical, NA, "nope", "", forms[["braced"]])
  expect_warning(m <- id_to_raw(x, "uuid"),
                 "kavo: 2 texts of `x` are no valid uuid identifiers and became zero columns marked in attribute \"na\" (elements 3, 4)",
                 fixed = TRUE, class = "kavo_warning_invalid")
  expect_identical(attr(m, "na"), c(FALSE, TRUE, TRUE, TRUE, FALSE))
  expect_warning(id_to_raw(c("a", "b", "c", "d", "e", "f"), "ulid", as = "list"),
                 "6 texts of `x` are no valid ulid identifiers and became NULL (elements 1, 2, 3, 4, 5, ...)",
                 fixed = TRUE)
  expect_no_warning(id_to_raw(c(canonical, NA), "uuid"))
  expect_no_warning(id_to_raw(c(canonical, NA), "uuid", as = "list"))
})

test_that("the catalogue lists every form, the later ones after the others", {
  forms_of_uuid <- id_formats()$forms[[1]]
  expect_identical(tail(forms_of_uuid, 2), c("base32pad", "base64"))
  expect_identical(forms_of_uuid[6:17], c("base32", "base32rfc", "base32hex", "base36", "base58",
                                          "base62", "base62sort", "base64url", "base64sort",
                                          "alphabet", "proquint", "words"))
})
