# Input as R users hold it: every function that reads texts reads factors,
# classed objects and all-NA vectors of any type as the texts they stand for,
# and gives per-element results the names of `x`. Whole-number arguments
# refuse fractions; the time limit of the checks refuses what the
# generators refuse.

uuid7 <- "01890a5d-ac96-774b-bcce-b302099a8057"
layout <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 7,
                           epoch = 1288834974.657, unit = 0.001)

# Every exported function whose `x` (or `name`) is text, called on one
# input; the texts mix a valid identifier, an invalid text and NA. Those
# that warn of invalid texts are quieted: the table compares results.
readers <- list(
  as_id = function(x) suppressWarnings(as_id(x, "uuid")),
  charset_status = function(x) charset_status(x, "0123456789abcdef-"),
  cid_parse = function(x) cid_parse(x),
  cuid2_status = function(x) cuid2_status(x),
  id_canonical = function(x) id_canonical(x, "uuid"),
  id_check = function(x) id_check(x, "uuid"),
  id_convert = function(x) id_convert(x, "uuid", to = "base58"),
  id_detect = function(x) id_detect(x),
  id_fields = function(x) id_fields(x, "uuid"),
  id_recode = function(x) suppressWarnings(id_recode(x, "uuid", "ulid")),
  id_sort_key = function(x) id_sort_key(x, "uuid"),
  id_status = function(x) id_status(x, "uuid"),
  id_time = function(x) id_time(x, "uuid"),
  id_to_raw = function(x) suppressWarnings(id_to_raw(x, "uuid")),
  id_valid = function(x) id_valid(x, "uuid"),
  raw_decode = function(x) suppressWarnings(raw_decode(x, "hex")),
  snowflake_unpack = function(x) snowflake_unpack(x, layout),
  sqids_decode = function(x) sqids_decode(x),
  sqids_status = function(x) sqids_status(x),
  uuid_from_name = function(x) uuid_from_name(x, "dns")
)

# The readers above that read identifiers of one format, there UUIDs: those
# that take the format (`from` for id_recode()).
uuid_readers <- Filter(function(name) {
  any(c("format", "from") %in% names(formals(getExportedValue("kavo", name))))
}, names(readers))

# The labels a result carries per element.
labels_of <- function(result) {
  if (is.data.frame(result)) {
    labels <- attr(result, "row.names")
    return(if (is.character(labels)) labels else NULL)
  }
  if (is.matrix(result)) colnames(result) else names(result)
}

test_that("every function that reads texts is in the table", {
  exported <- Filter(function(name) is.function(getExportedValue("kavo", name)),
                     getNamespaceExports("kavo"))
  reads_x <- Filter(function(name) identical(names(formals(getExportedValue("kavo", name)))[1], "x"),
                    exported)
  # These read bytes or numbers, or match any vectors as match() does.
  other_input <- c("cid_format", "id_from_raw", "raw_encode", "sqids_encode", "id_match", "id_in")
  expect_setequal(c(setdiff(reads_x, other_input), "uuid_from_name"), names(readers))
})

test_that("factors, classed objects and all-NA vectors read as the texts they hold", {
  texts <- c(uuid7, "0a0b", NA)
  all_na <- rep(NA_character_, 3)
  inputs <- list(
    factor = list(factor(texts), texts),
    factor_levels_unused = list(factor(texts, levels = c("zz", texts[1:2])), texts),
    logical_na = list(c(NA, NA, NA), all_na),
    double_na = list(rep(NA_real_, 3), all_na),
    integer_na = list(rep(NA_integer_, 3), all_na),
    empty_logical = list(logical(), character())
  )
  if (requireNamespace("uuid", quietly = TRUE)) {
    inputs$uuid_class <- list(uuid::as.UUID(c(uuid7, NA)), c(uuid7, NA))
  }
  if (requireNamespace("bit64", quietly = TRUE)) {
    inputs$integer64 <- list(bit64::as.integer64(c("1541815603606036480", NA)),
                             c("1541815603606036480", NA))
  }
  for (reader in names(readers)) {
    for (input in names(inputs)) {
      # Readers of one format read numbers as numbers, of the 64-bit
      # formats only (see the numbers' test below).
      if (reader %in% uuid_readers && input == "integer64") next
      expect_identical(readers[[reader]](inputs[[input]][[1]]),
                       readers[[reader]](inputs[[input]][[2]]),
                       info = sprintf("%s(<%s>)", reader, input))
    }
  }
})

test_that("input that holds no texts is refused, naming `x`", {
  refused <- list(1, 1:3, c(1, NA), TRUE, as.raw(1), list("a"), NULL,
                  data.frame(x = uuid7), structure(1, class = "no_text_method"))
  # as_id() and snowflake_unpack() also read numbers, and as_id() bytes.
  for (reader in setdiff(names(readers), c("uuid_from_name", "as_id", "snowflake_unpack"))) {
    for (x in refused) {
      expect_error(readers[[reader]](x), "kavo: `x` must be a character vector",
                   class = "kavo_error_argument", info = sprintf("%s(%s)", reader, deparse(x)[1]))
    }
  }
})

test_that("per-element results keep the names of `x`", {
  x <- c(first = uuid7, second = "0a0b", third = NA)
  # An identifier vector holds no names.
  for (reader in setdiff(names(readers), "as_id")) {
    result <- readers[[reader]](x)
    expect_identical(labels_of(result), names(x), info = reader)
    expect_identical(labels_of(readers[[reader]](factor(x))), names(x), info = reader)
    expect_identical(labels_of(readers[[reader]](unname(x))), NULL, info = reader)
  }
  # Names that cannot be row names leave a data frame's rows numbered.
  for (names in list(c("a", "a", "b"), c("a", "", "b"), c("a", NA, "b"))) {
    expect_identical(labels_of(id_check(setNames(x, names), "uuid")), NULL)
    expect_identical(names(id_valid(setNames(x, names), "uuid")), names)
  }
  # Inputs that are not texts keep their names too.
  expect_identical(names(sqids_encode(c(a = 1, b = 2))), c("a", "b"))
  expect_identical(names(sqids_encode(list(a = 1, b = 2:3))), c("a", "b"))
  expect_identical(names(raw_encode(list(a = as.raw(1), b = NULL), "hex")), c("a", "b"))
  expect_identical(names(cid_format(list(a = NULL))), "a")
  bytes <- id_to_raw(c(a = uuid7, b = NA), "uuid")
  expect_identical(names(id_from_raw(bytes, "uuid")), c("a", "b"))
  expect_identical(names(raw_encode(bytes, "hex")), c("a", "b"))
  expect_identical(names(id_from_raw(id_to_raw(c(a = uuid7), "uuid", as = "list"), "uuid")), "a")
})

test_that("white space at either end of a text is named as the reason, with the remedy", {
  cases <- c(" " = "it begins with white space; trimws() removes it",
             "\n" = "it ends with white space; trimws() removes it")
  for (format in names(id_widths)) {
    valid <- as.character(id_edges(format)[1])
    check <- id_check(c(paste0(" ", valid), paste0(valid, "\n"), paste0("\t", valid, " ")), format)
    expect_identical(check$reason, c("it begins with white space; trimws() removes it",
                                     "it ends with white space; trimws() removes it",
                                     "it begins and ends with white space; trimws() removes it"),
                     info = format)
    expect_true(id_valid(trimws(paste0(" ", valid, "\n")), format))
  }
})

test_that("whole-number arguments refuse fractions, naming the argument and the value", {
  cases <- list(
    list(quote(uuid_generate(2.9)), "n", "2.9"),
    list(quote(ulid_generate(0.5)), "n", "0.5"),
    list(quote(raw_decode("0a", "hex", size = 1.5)), "size", "1.5"),
    list(quote(sqids_encode(1, min_length = 5.5)), "min_length", "5.5"),
    list(quote(sqids_decode("a", min_length = 5.5)), "min_length", "5.5"),
    list(quote(scru64_generate(1, node = 1.5, node_bits = 8)), "node", "1.5"),
    list(quote(nanoid_generate(1, size = 2.5)), "size", "2.5"),
    list(quote(cuid2_generate(1, length = 10.5)), "length", "10.5"),
    list(quote(xid_generate(1, pid = 1.5)), "pid", "1.5"),
    list(quote(snowflake_layout(c(41, 10, 12), 0:2, node = 1.5)), "node", "1.5")
  )
  # Every generator; those that need more than `n` follow.
  generators <- setdiff(grep("_generate$", getNamespaceExports("kavo"), value = TRUE),
                        c("scru64_generate", "snowflake_generate"))
  for (generator in generators) {
    cases[[length(cases) + 1L]] <- list(call(generator, 1.5), "n", "1.5")
  }
  cases[[length(cases) + 1L]] <- list(quote(scru64_generate(1.5, node = 1, node_bits = 8)), "n", "1.5")
  cases[[length(cases) + 1L]] <- list(quote(snowflake_generate(1.5, layout)), "n", "1.5")
  for (case in cases) {
    error <- tryCatch(eval(case[[1]]), kavo_error_argument = identity)
    expect_s3_class(error, "kavo_error_argument")
    expect_match(conditionMessage(error), sprintf("^kavo: `%s` must .*whole.*, not %s$", case[[2]],
                                                  case[[3]]),
                 label = deparse(case[[1]]))
  }
  # Whole numbers given as doubles or integers still work.
  expect_length(uuid_generate(2), 2L)
  expect_length(ulid_generate(2L), 2L)
  expect_identical(raw_decode("0a", "hex", size = 1), list(as.raw(10)))
})

test_that("the time limit of the checks takes the times the generators take, and refuses the rest", {
  t <- as.POSIXct("2023-01-01", tz = "UTC")
  limits <- list(t, as.POSIXlt(t), as.Date("2023-01-01"), as.numeric(t), "2023-01-01",
                 "2023-01-01T02:00+02:00")
  x <- c(uuid7, "01ARZ3NDEKTSV4RRFFQ69G5FAV")
  for (now in limits) {
    expect_identical(id_status(uuid7, "uuid", now = now), 2L)
    expect_identical(id_check(uuid7, "uuid", now = now)$status, factor("future", levels(id_check(uuid7, "uuid")$status)))
  }
  for (now in list(NA, NA_real_, NaN, NA_character_, as.POSIXct(NA), as.Date(NA))) {
    expect_identical(id_status(uuid7, "uuid", now = now), id_status(uuid7, "uuid", now = NA))
  }
  refused <- list(
    list(list(allowance = -5), "kavo: `allowance` must be a single non-negative number of seconds, not -5"),
    list(list(allowance = "1"), "kavo: `allowance` must be a single non-negative number of seconds, not \"1\""),
    list(list(allowance = c(1, 2)), "kavo: `allowance` must be a single non-negative number of seconds, not c(1, 2)"),
    list(list(allowance = NA), "kavo: `allowance` is missing (NA)"),
    list(list(now = as.difftime(1, units = "secs")), "kavo: `now` must be a single time"),
    list(list(now = "today"), "kavo: `now` must be a single time (POSIXct, POSIXlt, Date, ISO 8601 text or seconds since 1970-01-01 UTC) or NA, not \"today\""),
    list(list(now = c(t, t)), "kavo: `now` must be a single time"),
    list(list(now = list(t)), "kavo: `now` must be a single time"),
    list(list(now = TRUE), "kavo: `now` must be a single time"),
    list(list(now = Inf), "kavo: `now` must be a single time (POSIXct, POSIXlt, Date, ISO 8601 text or seconds since 1970-01-01 UTC) or NA, not Inf"),
    list(list(now = .POSIXct(-Inf)), "kavo: `now` must be a single time")
  )
  for (case in refused) {
    for (f in list(id_status, id_check)) {
      expect_error(do.call(f, c(list(x, "uuid"), case[[1]])), case[[2]], fixed = TRUE,
                   class = "kavo_error_argument")
    }
  }
})

test_that("a time is refused as identifier text by every function that reads identifiers", {
  t <- as.POSIXct("2024-01-02 03:04:05", tz = "UTC")
  times <- list(posixct = c(t, NA), date = as.Date(c("2024-01-02", NA)),
                difftime = as.difftime(c(1, 2), units = "secs"), posixlt = as.POSIXlt(t))
  shown <- c(posixct = "times from the time 2024-01-02 03:04:05.000 UTC (length 2)",
             date = "times from the date 2024-01-02 (length 2)",
             difftime = "times from the length of time 1 secs (length 2)",
             posixlt = "the time 2024-01-02 03:04:05.000 UTC")
  for (reader in setdiff(names(readers), "uuid_from_name")) {
    for (kind in names(times)) {
      # as_id() reads a list (a POSIXlt is one) as bytes.
      if (reader == "as_id" && kind == "posixlt") next
      expect_error(readers[[reader]](times[[kind]]),
                   sprintf("kavo: `x` must be identifier texts, not %s: a time is no identifier", shown[[kind]]),
                   fixed = TRUE, class = "kavo_error_argument", info = sprintf("%s(<%s>)", reader, kind))
    }
  }
  # The same holds for the 64-bit formats, which read numbers.
  expect_error(id_status(Sys.time(), "snowflake"), "a time is no identifier", class = "kavo_error_argument")
  expect_error(id_status(as.Date("2024-01-01"), "uuid"), "a time is no identifier", class = "kavo_error_argument")
  # A time as the name of a name-based UUID is no identifier read: its text.
  expect_identical(uuid_from_name(as.Date("2024-01-02"), "dns"), uuid_from_name("2024-01-02", "dns"))
})

test_that("numbers are SCRU64 and Snowflake identifiers in every function that reads identifiers", {
  layout <- snowflake_63()
  numbers <- c(a = 0, b = 12345, c = NA, d = 2^53)
  # The formats 8 bytes wide, as the catalogue gives them.
  formats_64 <- names(id_widths)[id_widths == 8]
  expect_true(all(c("scru64", "snowflake") %in% formats_64))
  readers_64 <- list(
    id_canonical = function(x, format) id_canonical(x, format),
    id_check = function(x, format) id_check(x, format),
    id_convert = function(x, format) id_convert(x, format),
    id_fields = function(x, format) id_fields(x, format),
    id_recode = function(x, format) id_recode(x, format, setdiff(formats_64, format)[[1]]),
    id_sort_key = function(x, format) id_sort_key(x, format),
    id_status = function(x, format) id_status(x, format, now = NA),
    id_time = function(x, format) if (format == "snowflake") snowflake_unpack(x, layout) else id_time(x, format),
    id_to_raw = function(x, format) id_to_raw(x, format),
    id_valid = function(x, format) id_valid(x, format)
  )
  for (format in formats_64) {
    # A Snowflake's text is the number in decimal; the other 64-bit formats
    # have the same bytes.
    decimal <- ifelse(is.na(numbers), NA, format(numbers, scientific = FALSE, trim = TRUE))
    texts <- if (format == "snowflake") decimal else id_recode(decimal, "snowflake", format)
    inputs <- list(double = numbers, integer = setNames(c(0L, 12345L, NA, NA), names(numbers)))
    if (requireNamespace("bit64", quietly = TRUE)) {
      inputs$integer64 <- setNames(bit64::as.integer64(c("0", "12345", NA, "9007199254740992")), names(numbers))
    }
    for (reader in names(readers_64)) {
      for (input in names(inputs)) {
        expected <- texts
        if (input == "integer") expected[4] <- NA
        expect_identical(suppressWarnings(readers_64[[reader]](inputs[[input]], format)),
                         suppressWarnings(readers_64[[reader]](expected, format)),
                         info = sprintf("%s(<%s>, \"%s\")", reader, input, format))
      }
    }
  }
  expect_identical(id_status(12345, "snowflake"), 3L)
  expect_identical(id_canonical(12345, "scru64"), "0000000009ix")
  # Past the largest SCRU64: no identifier of it, as its decimal text.
  if (requireNamespace("bit64", quietly = TRUE)) {
    big <- bit64::as.integer64("9223372036854775807")
    expect_identical(id_status(big, "scru64"), 0L)
    expect_identical(id_canonical(big, "snowflake"), "9223372036854775807")
    expect_error(id_status(bit64::as.integer64("-5"), "snowflake"),
                 "kavo: `x` must hold non-negative numbers, but element 1 is negative", fixed = TRUE,
                 class = "kavo_error_argument")
  }

  # Other formats refuse numbers, and no number is read with digits lost.
  refused <- list(
    list(quote(id_status(12345, "uuid")), sprintf("kavo: `x` must be a character vector of identifier texts, not 12345: numbers are identifiers of format %s only, not \"uuid\"", number_formats_named())),
    list(quote(id_to_raw(1:2, "ulid")), sprintf("numbers are identifiers of format %s only, not \"ulid\"", number_formats_named())),
    list(quote(id_time(7, "ksuid")), "only, not \"ksuid\""),
    list(quote(id_status(c(1, -1), "snowflake")), "kavo: `x` must hold whole non-negative numbers, but element 2 is -1"),
    list(quote(id_status(1.5, "scru64")), "kavo: `x` must hold whole non-negative numbers, but element 1 is 1.5"),
    list(quote(id_check(Inf, "scru64")), "but element 1 is Inf"),
    list(quote(id_valid(2^53 + 2, "snowflake")), "kavo: `x` holds numbers above 2^53, which a double cannot hold exactly")
  )
  for (case in refused) {
    error <- tryCatch(eval(case[[1]]), kavo_error_argument = identity)
    expect_s3_class(error, "kavo_error_argument")
    expect_true(grepl(case[[2]], conditionMessage(error), fixed = TRUE),
                label = paste(deparse(case[[1]]), "->", conditionMessage(error)))
  }
})
