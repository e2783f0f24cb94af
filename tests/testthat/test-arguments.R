# Every exported function, with each argument in turn replaced by a value of
# the wrong kind, either works (giving its documented NA or status) or stops
# with a `kavo_error`; never another error, never a crash.

uuid7 <- "01890a5d-ac96-774b-bcce-b302099a8057"
layout <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 7,
                           epoch = 1288834974.657, unit = 0.001)

valid_calls <- list(
  charset_status = list(x = "abc", alphabet = "abc"),
  cid_format = list(x = as.raw(c(0x12, 0x20, rep(1, 32)))),
  cid_parse = list(x = "QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU"),
  cuid2_status = list(x = "a1"),
  id_canonical = list(x = uuid7, format = "uuid", form = NULL),
  id_convert = list(x = uuid7, format = "uuid", to = "base58"),
  id_detect = list(x = uuid7, first = FALSE),
  id_fields = list(x = uuid7, format = "uuid"),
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
  sqids_decode = list(x = "86Rf07"),
  sqids_encode = list(x = c(1, 2, 3), min_length = 0, blocklist = NULL),
  sqids_status = list(x = "86Rf07"),
  typeid_generate = list(n = 2, prefix = "user", time = NULL, random = NULL),
  ulid_generate = list(n = 2, time = NULL, random = NULL, allowance = 10),
  upid_generate = list(n = 2, prefix = "user", time = NULL, random = NULL),
  uuid_generate = list(n = 2, version = 7, time = NULL, random = NULL, node = NULL, allowance = 10),
  word_table = list(name = "sqids_blocklist"),
  xid_generate = list(n = 2, time = Sys.time(), pid = 1, random = NULL)
)

wrong_values <- list(
  null = NULL, list = list(1, "a"), factor = factor("uuid"), integer = 3L,
  na = NA, zero_length = character(), double = 2.5, text = "zzz", negative = -1
)

test_that("every exported function has a valid call here, and it works", {
  exported <- setdiff(getNamespaceExports("kavo"), c("id_formats", "generator_state", "generator_reset"))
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
        outcome <- tryCatch({
          do.call(name, bad)
          "result"
        }, kavo_error = function(e) "kavo_error", error = function(e) conditionMessage(e))
        expect(outcome %in% c("result", "kavo_error"),
               sprintf("%s(%s = <%s>) gave a plain error: %s", name, arg, kind, outcome))
      }
    }
  }
})
