# Every exported function, with each argument in turn replaced by a value of
# the wrong kind, either works (giving its documented NA or status) or stops
# with a `kavo_error`; never another error, never a crash.

uuid7 <- "01890a5d-ac96-774b-bcce-b302099a8057"
layout <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 7,
                           epoch = 1288834974.657, unit = 0.001)

valid_calls <- list(
  as_id = list(x = uuid7, format = "uuid", form = "any", prefix = NULL),
  id_in = list(x = uuid7, table = uuid7),
  id_match = list(x = uuid7, table = uuid7, nomatch = NA_integer_),
  charset_status = list(x = "abc", alphabet = "abc"),
  cid_format = list(x = as.raw(c(0x12, 0x20, rep(1, 32)))),
  cid_parse = list(x = "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU"),
  cuid2_generate = list(n = 2, length = 24, fingerprint = NULL),
  cuid2_status = list(x = "a1"),
  id_canonical = list(x = uuid7, format = "uuid", form = NULL),
  id_check = list(x = uuid7, format = "uuid", form = "any", now = Sys.time(), allowance = 0),
  id_convert = list(x = uuid7, format = "uuid", to = "base58", from = "any"),
  id_detect = list(x = uuid7, first = FALSE),
  id_fields = list(x = uuid7, format = "uuid"),
  id_lower_bound = list(time = Sys.time(), format = "uuid", layout = NULL, version = 7, as = "text"),
  id_from_raw = list(x = as.raw(1:16), format = "uuid", na = NULL),
  id_recode = list(x = uuid7, from = "uuid", to = "ulid"),
  id_sort_key = list(x = uuid7, format = "uuid"),
  id_status = list(x = uuid7, format = "uuid", form = NULL, now = Sys.time(), allowance = 0),
  id_time = list(x = uuid7, format = "uuid"),
  id_to_raw = list(x = uuid7, format = "uuid"),
  id_valid = list(x = uuid7, format = "uuid", form = NULL),
  ksuid_generate = list(n = 2, time = NULL, random = NULL),
  nanoid_generate = list(n = 2, size = 21, random = NULL),
  objectid_generate = list(n = 2, time = Sys.time(), random = NULL),
  raw_decode = list(x = "abc", form = "base58", alphabet = NULL, size = NULL),
  raw_encode = list(x = as.raw(1:4), form = "words", alphabet = NULL, sep = "-"),
  scru128_generate = list(n = 2, time = NULL, random = NULL, allowance = 10, reset = FALSE),
  scru64_generate = list(n = 2, node = 3, node_bits = 8, time = NULL, random = NULL,
                         allowance = 10, reset = FALSE),
  snowflake_generate = list(n = 2, layout = layout, time = NULL, allowance = 0, reset = FALSE),
  snowflake_layout = list(bits = c(41, 10, 12), kinds = c("time", "node", "sequence"), node = 7,
                          epoch = 0, unit = 1),
  snowflake_unpack = list(x = "1541815603606036480", layout = layout),
  sqids_decode = list(x = "86Rf07", simplify = FALSE),
  sqids_encode = list(x = list(c(1, 2, 3)), min_length = 0, blocklist = NULL),
  sqids_status = list(x = "86Rf07"),
  typeid_generate = list(n = 2, prefix = "user", time = NULL, random = NULL),
  ulid_generate = list(n = 2, time = NULL, random = NULL, allowance = 10),
  upid_generate = list(n = 2, prefix = "user", time = NULL, random = NULL),
  uuid_from_name = list(name = "a", namespace = "dns", version = 5),
  uuid_generate = list(n = 2, version = 7, time = NULL, random = NULL, node = NULL, allowance = 10),
  word_table = list(name = "sqids_blocklist"),
  xid_generate = list(n = 2, time = Sys.time(), pid = 1, random = NULL)
)

# A generator without a call above is called with `n = 2` and every other
# argument at its default, each default written out so that the test below
# replaces it too (defaults that are expressions, such as the choices of
# `as`, stay implicit). A generator with an argument that has no default
# needs a call of its own above.
generated_call <- function(name) {
  defaults <- formals(getExportedValue("kavo", name))
  constant <- vapply(defaults, function(value) is.null(value) || is.atomic(value), TRUE)
  c(list(n = 2), as.list(defaults[constant & names(defaults) != "n"]))
}
generators <- grep("_generate$", getNamespaceExports("kavo"), value = TRUE)
for (name in setdiff(generators, names(valid_calls))) valid_calls[[name]] <- generated_call(name)

wrong_values <- list(
  null = NULL, list = list(1, "a"), factor = factor("uuid"), integer = 3L,
  na = NA, zero_length = character(), double = 2.5, text = "zzz", negative = -1
)

test_that("every exported function has a valid call here, and it works", {
  functions <- Filter(function(name) is.function(getExportedValue("kavo", name)),
                      getNamespaceExports("kavo"))
  exported <- setdiff(functions, c("id_formats", "generator_state", "generator_reset"))
  expect_setequal(names(valid_calls), exported)
  for (name in names(valid_calls)) {
    expect_no_error(do.call(name, valid_calls[[name]]), message = name)
  }
})

test_that("a wrong argument gives a result or a kavo_error, nothing else", {
  for (name in names(valid_calls)) {
    call <- valid_calls[[name]]
    for (arg in names(call)) {
      for (kind in names(wrong_values)) {
        bad <- call
        bad[arg] <- list(wrong_values[[kind]])
        # A warning of invalid input comes with a result, which is fine here.
        outcome <- tryCatch({
          suppressWarnings(do.call(name, bad))
          "result"
        }, kavo_error = function(e) "kavo_error", error = function(e) conditionMessage(e),
        # Invalid input that becomes NA with a warning is the documented result.
        kavo_warning_invalid = function(w) "result")
        expect(outcome %in% c("result", "kavo_error"),
               sprintf("%s(%s = <%s>) gave a plain error: %s", name, arg, kind, outcome))
      }
    }
  }
})

test_that("argument errors name the argument, show the value and name the user's call", {
  # Formats as a message lists them; the lists come from the catalogue.
  listed <- function(formats) paste(sprintf("\"%s\"", formats), collapse = ", ")
  cases <- list(
    list(quote(uuid_generate(NA)), "kavo: `n` is missing (NA); it must be a single non-negative whole number"),
    list(quote(uuid_generate(-1)), "kavo: `n` must be a single non-negative whole number, not -1"),
    list(quote(uuid_generate(1:9)), "kavo: `n` must be a single non-negative whole number, not c(1, 2, 3, 4, ...) (length 9)"),
    list(quote(uuid_generate(version = "4")), "kavo: `version` must be one of 1, 4, 6, 7, 8, not \"4\""),
    list(quote(uuid_generate(version = 5)), "kavo: `version` 5 UUIDs are made from a name, not generated: use uuid_from_name()"),
    list(quote(uuid_generate(version = 3)), "kavo: `version` 3 UUIDs are made from a name, not generated: use uuid_from_name()"),
    list(quote(ulid_generate(time = "2020")), "kavo: `time` must be NULL or times: POSIXct, POSIXlt, Date, ISO 8601 text or seconds since 1970-01-01 UTC, not \"2020\""),
    list(quote(ulid_generate(time = c("2024-01-01", "2024-02-30"))), "ISO 8601 text or seconds since 1970-01-01 UTC, not \"2024-02-30\""),
    list(quote(ksuid_generate(time = list(1))), "seconds since 1970-01-01 UTC, not a list of length 1"),
    list(quote(xid_generate(1, machine = as.raw(1:2))), "kavo: `machine` must be NULL or 3 raw bytes (the machine id), not 2 raw bytes"),
    list(quote(xid_generate(1, random = raw(5))), "kavo: `random` must be NULL or 6 raw bytes (the machine id, then the starting counter), not 5 raw bytes"),
    list(quote(objectid_generate(1, random = as.raw(1:7))), "kavo: `random` must be NULL or 8 raw bytes (the 5-byte value, then the starting counter), not 7 raw bytes"),
    list(quote(uuid_generate(2, time = Sys.time() + 0:2)), "kavo: `time` has 3 values for 2 identifiers; give one time for all or one per identifier"),
    list(quote(snowflake_layout(c(41, 10, 12), 0:2, node = 2000)), "kavo: `node` must be a whole number from 0 to 1023 to fit the 10-bit node part, not 2000"),
    list(quote(snowflake_layout(c(41, 10, 12), 0:2, node = -1)), "to fit the 10-bit node part, not -1"),
    list(quote(snowflake_layout(c(20, 21, 10, 12), c(0, 0, 1, 2))), "kavo: `kinds` must be a layout with at most one \"time\" part, not c(0, 0, 1, 2)"),
    list(quote(ulid_generate(allowance = list(1))), "kavo: `allowance` must be a single non-negative number of seconds, not a list of length 1"),
    list(quote(scru128_generate(reset = factor("a"))), "kavo: `reset` must be TRUE or FALSE, not a factor (\"a\")"),
    list(quote(scru64_generate(1)), "kavo: `node` is missing; give"),
    list(quote(scru64_generate(1, node = 1)), "kavo: `node_bits` is missing; give"),
    list(quote(snowflake_layout()), "kavo: `bits` is missing; give"),
    list(quote(snowflake_layout(c(41, 10, 12))), "kavo: `kinds` is missing; give"),
    list(quote(snowflake_layout(c(41.5, 10, 12), 0:2)), "kavo: `bits` must be 1 to 8 whole numbers of 1 to 63 bits that add up to 63 or 64, not c(41.5, 10, 12)"),
    list(quote(snowflake_layout(c(41, 10, 11), 0:2)), "add up to 63 or 64, not c(41, 10, 11)"),
    list(quote(snowflake_layout(c(41, 10, 12), c(0, 1, 3))), "kavo: `kinds` must be 3 of \"time\", \"node\", \"sequence\" (or 0, 1, 2), one per part of `bits`, not c(0, 1, 3)"),
    list(quote(snowflake_layout(c(41, 10, 12), 0:2, unit = 0)), "kavo: `unit` must be a single positive number of seconds, not 0"),
    list(quote(snowflake_generate(1, layout = list())), "kavo: `layout` must be a layout made by snowflake_layout(), not a list of length 0"),
    list(quote(raw_encode(as.raw(1), "base6")), "kavo: `form` must be one of \"hex\", \"base32\""),
    list(quote(raw_decode(1, "hex")), "kavo: `x` must be a character vector, not 1"),
    list(quote(id_status("a", "uid")), sprintf("one of %s, not \"uid\"", listed(id_formats()$format))),
    list(quote(id_status("a", "ulid", form = "urn")), "kavo: `form` must be NULL or \"any\", since format 'ulid' has no other forms, not \"urn\""),
    list(quote(id_convert("a", "uuid", to = "URN")), "kavo: `to` must be one of \"hex\", \"compact\", \"urn\""),
    list(quote(id_detect("a", first = NA)), "kavo: `first` is missing (NA); it must be TRUE or FALSE"),
    list(quote(word_table(strrep("x", 60))), "not \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""),
    list(quote(nanoid_generate(1, size = 2.5)), "kavo: `size` must be a single non-negative whole number, not 2.5"),
    list(quote(xid_generate(1, pid = "1")), "kavo: `pid` must be a single finite whole number, not \"1\""),
    list(quote(id_status("a", "uuid", now = "today")), "kavo: `now` must be a single time (POSIXct, POSIXlt, Date, ISO 8601 text or seconds since 1970-01-01 UTC) or NA, not \"today\""),
    # Messages of the routines gain the value as the user gave it.
    list(quote(scru128_generate(2, random = as.raw(1:19))), "kavo: `random` must be 20 raw bytes, not 19 raw bytes"),
    list(quote(uuid_generate(1, 6, node = raw(5))), "kavo: `node` must be 6 raw bytes, not 5 raw bytes"),
    list(quote(id_status("a", 3)), "kavo: `format` must be a single string, not 3"),
    list(quote(id_convert("a", "uuid", to = 3)), "kavo: `to` must be NULL or a single string, not 3"),
    list(quote(ulid_generate(2, time = 1:3)), "kavo: `time` has 3 values for 2 identifiers"),
    list(quote(uuid_generate(3, time = c(Sys.time(), NA, Sys.time()))), "kavo: `time` is missing (NA) at element 2; it must be NULL or times"),
    list(quote(raw_decode("Zm9v", "base64", size = 1e10)), "kavo: `size` must be NULL or a byte count: a single whole number from 0 to 2147483647, not 1e+10"),
    # A missing format names the formats and the way to find one.
    list(quote(id_time("01ARZ3NDEKTSV4RRFFQ69G5FAV")), "kavo: `format` is missing; give the format of the identifiers, one of \"uuid\", \"ulid\""),
    list(quote(id_lower_bound(Sys.time())), sprintf("kavo: `format` is missing; give the format of the identifiers, one of %s. id_detect(x) tells which formats a text is valid in", listed(kavo:::bound_formats()))),
    list(quote(id_status("a")), sprintf("one of %s. id_detect(x) tells which formats a text is valid in", listed(id_formats()$format))),
    list(quote(id_valid("a")), "kavo: `format` is missing"),
    list(quote(id_canonical("a")), "kavo: `format` is missing"),
    list(quote(id_check("a")), "kavo: `format` is missing"),
    list(quote(id_fields("a")), "kavo: `format` is missing"),
    list(quote(id_convert("a")), "kavo: `format` is missing"),
    list(quote(id_to_raw("a")), "kavo: `format` is missing"),
    list(quote(id_from_raw(raw(16))), "kavo: `format` is missing"),
    list(quote(id_sort_key("a")), "kavo: `format` is missing"),
    list(quote(id_recode("a", to = "ulid")), "kavo: `from` is missing")
  )
  for (case in cases) {
    error <- tryCatch(eval(case[[1]]), kavo_error_argument = identity)
    expect_s3_class(error, "kavo_error_argument")
    expect_true(startsWith(conditionMessage(error), case[[2]]) || grepl(case[[2]], conditionMessage(error), fixed = TRUE),
                label = paste(deparse(case[[1]]), "->", conditionMessage(error)))
    expect_identical(conditionCall(error)[[1]], case[[1]][[1]])
  }
})

test_that("an error reached through another function names the outer call", {
  wrapper <- function(x) id_time(x, "nope")
  error <- tryCatch(wrapper("a"), kavo_error = identity)
  expect_identical(conditionCall(error), quote(id_time(x, "nope")))
})

test_that("a result too large for memory is a kavo error, and n past R's longest vector is refused", {
  expect_error(uuid_generate(2^53), "`n` must be a single non-negative whole number, not 9",
               fixed = TRUE, class = "kavo_error_argument")
  expect_error(nanoid_generate(2^45), "kavo: the result is too large for memory", fixed = TRUE,
               class = "kavo_error_argument")
})
