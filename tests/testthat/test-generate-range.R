# Times and values that a format cannot hold are refused or absent, never
# wrapped into other ones.

test_that("times outside a format's range are refused, naming the format and its range", {
  layout <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), epoch = 10)
  # generator, times before and after the range, one time inside, the range
  cases <- list(
    list(function(t) uuid_generate(1, 7, time = t), -0.001, 2^48 / 1000,
         "UUIDv7 and TypeID: 1970-01-01 00:00:00.000 to 10889-08-02 05:31:50.655 UTC"),
    list(function(t) typeid_generate(1, "user", time = t), -0.001, 2^48 / 1000,
         "UUIDv7 and TypeID: 1970-01-01 00:00:00.000 to 10889-08-02 05:31:50.655 UTC"),
    list(function(t) uuid_generate(1, 1, time = t), -12219379200, 103072867200,
         "UUID versions 1 and 6: 1582-10-15 00:00:00 to 5236-03-31 21:21:00.684697 UTC"),
    list(function(t) uuid_generate(1, 6, time = t), -12219379200, 103072867200,
         "UUID versions 1 and 6: 1582-10-15 00:00:00 to 5236-03-31 21:21:00.684697 UTC"),
    list(function(t) ulid_generate(1, time = t), -0.001, 2^48 / 1000,
         "ULID: 1970-01-01 00:00:00.000 to 10889-08-02 05:31:50.655 UTC"),
    list(function(t) upid_generate(1, time = t), -0.001, 2^48 / 1000,
         "UPID: 1970-01-01 00:00:00.000 to 10889-08-02 05:31:50.655 UTC"),
    list(function(t) scru128_generate(1, time = t, reset = TRUE), -0.001, (2^48 - 1) / 1000,
         "SCRU128: 1970-01-01 00:00:00.000 to 10889-08-02 05:31:50.654 UTC"),
    list(function(t) scru64_generate(1, node = 1, node_bits = 8, time = t, reset = TRUE), -0.001,
         282429536480 * 0.256, "SCRU64: 1970-01-01 00:00:00.000 to 4261-02-27 06:08:58.879 UTC"),
    list(function(t) ksuid_generate(1, time = t), 1.4e9 - 1, 1.4e9 + 2^32,
         "KSUID: 2014-05-13 16:53:20 to 2150-06-19 23:21:35 UTC"),
    list(function(t) xid_generate(1, time = t), -1, 2^32,
         "XID: 1970-01-01 00:00:00 to 2106-02-07 06:28:15 UTC"),
    list(function(t) objectid_generate(1, time = t), -1, 2^32,
         "ObjectID: 1970-01-01 00:00:00 to 2106-02-07 06:28:15 UTC"),
    list(function(t) snowflake_generate(1, layout, time = t, reset = TRUE), 9, 10 + 2^41,
         "this Snowflake layout: 1970-01-01 00:00:10.000 to 71654-04-10 01:12:41.000 UTC")
  )
  generator_reset()
  for (case in cases) {
    make <- case[[1]]
    for (t in case[2:3]) {
      expect_error(make(t), paste0("kavo: `time` at element 1 is outside the range of ", case[[4]]),
                   fixed = TRUE, class = "kavo_error_argument")
    }
    expect_length(make(as.POSIXct("2030-01-01", tz = "UTC")), 1L)
  }
  # The element named is the first one outside.
  expect_error(uuid_generate(3, time = c(1, 2, -1)), "element 3", class = "kavo_error_argument")
  expect_error(.Call(kavo:::kavo_c_uuid, 2, 7, c(0, -1e3), NULL, NULL, 0), "element 2")
})

test_that("the clock running past a range is exhaustion, not an argument", {
  # A time part of one bit holds only the epoch and the second after it.
  tiny <- snowflake_layout(c(1, 62), c("time", "sequence"))
  expect_error(snowflake_generate(1, tiny), class = "kavo_error_exhausted")
  expect_error(snowflake_generate(1, tiny, time = 2), class = "kavo_error_argument")
  generator_reset()
  expect_length(snowflake_generate(1, tiny, time = 1), 1L)
  # A clock before the epoch has no time to write either.
  future <- snowflake_layout(c(41, 22), c("time", "sequence"), epoch = Sys.time() + 3600, unit = 0.001)
  expect_error(snowflake_generate(1, future), "before the epoch", class = "kavo_error_exhausted")
})

test_that("SCRU64 bytes of 36^12 or more have no text", {
  cases <- list(
    list(c(0x41, 0xc2, 0x1c, 0xb8, 0xe0, 0xff, 0xff, 0xff), "zzzzzzzzzzzz"),  # 36^12 - 1
    list(c(0x41, 0xc2, 0x1c, 0xb8, 0xe1, 0, 0, 0), NA_character_),              # 36^12
    list(rep(0xff, 8), NA_character_),
    list(rep(0, 8), "000000000000")
  )
  bytes <- matrix(as.raw(unlist(lapply(cases, `[[`, 1L))), nrow = 8L)
  expected <- vapply(cases, `[[`, "", 2L)
  expect_identical(id_from_raw(bytes, "scru64"), expected)
  columns <- lapply(seq_len(ncol(bytes)), function(j) bytes[, j])
  expect_identical(id_from_raw(columns, "scru64"), expected)
  expect_identical(.Call(kavo:::kavo_c_from_bytes, as.vector(bytes), "scru64", rep(FALSE, 4)),
                   expected)
  # A Snowflake number past 36^12 - 1 has no SCRU64 text either.
  expect_identical(id_recode(c("18446744073709551615", "4738381338321616895"), "snowflake", "scru64"),
                   c(NA, "zzzzzzzzzzzz"))
})

test_that("zero TypeIDs are zero texts", {
  expect_identical(typeid_generate(0, "user"), character(0))
  expect_identical(typeid_generate(0), character(0))
})

test_that("alphabets given from R must be ASCII", {
  alphabet <- "\u00e9\u20acabc"
  message <- "`alphabet` must be ASCII, one byte per symbol"
  calls <- list(
    function() nanoid_generate(2, alphabet = alphabet),
    function() charset_status("abc", alphabet),
    function() sqids_encode(list(1), alphabet = paste0(alphabet, "defghij")),
    function() sqids_decode("abc", alphabet = paste0(alphabet, "defghij")),
    function() .Call(kavo:::kavo_c_nanoid, 1, 5, alphabet, NULL)
  )
  for (call in calls) expect_error(call(), message, fixed = TRUE)
  expect_identical(nchar(nanoid_generate(2, alphabet = "abc~"), "bytes"), c(21L, 21L))
})
