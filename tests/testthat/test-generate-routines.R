# The generating routines called directly: their argument messages, their
# results, NULL for a failing random source and their stop codes (k for a
# clock that fell back too far or a spent ULID, -k for a spent time or
# counter space, including a time the format cannot hold). The R functions
# check most of these before the call; here the routines answer alone.

routine <- function(name) get(name, envir = asNamespace("kavo"))
call_routine <- function(name, ...) .Call(routine(name), ...)
fails_with <- function(message) structure(message, class = "routine_error")

check_cases <- function(cases) {
  for (case in cases) {
    .Call(kavo:::kavo_c_reset_state)
    label <- case[[1]]
    expected <- case[[3]]
    if (inherits(expected, "routine_error")) {
      expect_error(case[[2]](), unclass(expected), fixed = TRUE, label = label)
    } else if (is.function(expected)) {
      expect_true(expected(case[[2]]()), label = label)
    } else {
      expect_identical(case[[2]](), expected, label = label)
    }
  }
}

is_texts <- function(n) function(x) is.character(x) && length(x) == n && !anyNA(x)

test_that("kavo_c_uuid gives its messages, texts and stop codes", {
  uuid <- function(...) call_routine("kavo_c_uuid", ...)
  cases <- list(
    list("n -1", function() uuid(-1, 7, NULL, NULL, NULL, 0), fails_with("kavo: `n` must be non-negative")),
    list("n NA", function() uuid(NA, 7, NULL, NULL, NULL, 0), fails_with("kavo: `n` must be non-negative")),
    list("time too short", function() uuid(2, 7, 1, NULL, NULL, 0),
         fails_with("kavo: `time` must be one value per element")),
    list("time integer", function() uuid(1, 7, 1L, NULL, NULL, 0),
         fails_with("kavo: `time` must be one value per element")),
    list("version 2", function() uuid(1, 2, NULL, NULL, NULL, 0), fails_with("kavo: version 2 is not generated")),
    list("version 3", function() uuid(1, 3, NULL, NULL, NULL, 0), fails_with("kavo: version 3 is not generated")),
    list("version 5", function() uuid(1, 5, NULL, NULL, NULL, 0), fails_with("kavo: version 5 is not generated")),
    list("version 9", function() uuid(1, 9, NULL, NULL, NULL, 0), fails_with("kavo: version 9 is not generated")),
    list("version -1", function() uuid(1, -1, NULL, NULL, NULL, 0), fails_with("kavo: version -1 is not generated")),
    list("time checked before version", function() uuid(2, 5, 1, NULL, NULL, 0),
         fails_with("kavo: `time` must be one value per element")),
    list("node of 5 bytes", function() uuid(1, 1, NULL, NULL, raw(5), 0),
         fails_with("kavo: `node` must be 6 raw bytes")),
    list("v4 random", function() uuid(2, 4, NULL, raw(31), NULL, 0), fails_with("kavo: `random` must be 32 raw bytes")),
    list("v7 random", function() uuid(1, 7, NULL, raw(9), NULL, 0), fails_with("kavo: `random` must be 10 raw bytes")),
    list("v1 random without node", function() uuid(3, 1, NULL, raw(2), NULL, 0),
         fails_with("kavo: `random` must be 8 raw bytes")),
    list("v6 random with node", function() uuid(3, 6, NULL, raw(8), raw(6), 0),
         fails_with("kavo: `random` must be 2 raw bytes")),
    list("v4 of zero bytes", function() uuid(2, 4, NULL, raw(32), NULL, 0),
         rep("00000000-0000-4000-8000-000000000000", 2)),
    list("v8", function() uuid(1, 8, NULL, raw(16), NULL, 0), "00000000-0000-8000-8000-000000000000"),
    list("zero UUIDs", function() uuid(0, 7, NULL, NULL, NULL, 0), character()),
    # Versions 1 and 6 hold 60 bits of ticks since 1582-10-15: a time outside
    # stops at its element, whether before 1582 or past 5236.
    list("v1 before 1582", function() uuid(1, 1, -1.3e16, raw(8), NULL, 0), -1L),
    list("v6 before 1582", function() uuid(2, 6, c(0, -1.3e16), raw(8), NULL, 0), -2L),
    list("v1 past 60 bits", function() uuid(2, 1, c(0, 1.04e17), raw(2), as.raw(1:6), 0), -2L),
    list("v6 at the last tick", function() uuid(1, 6, 103072857660684688, raw(8), NULL, 0), is_texts(1)),
    # A version 7 time is refused rather than cut to 48 bits.
    list("v7 before 1970", function() uuid(2, 7, c(0, -1e3), NULL, NULL, 0),
         fails_with("kavo: `time` at element 2 is outside the range of UUIDv7 and TypeID")),
    list("v7 clock readings", function() uuid(3, 7, NULL, NULL, NULL, 10000), is_texts(3))
  )
  check_cases(cases)
})

test_that("kavo_c_ulid and kavo_c_upid give their messages, texts and stop codes", {
  ulid <- function(...) call_routine("kavo_c_ulid", ...)
  upid <- function(...) call_routine("kavo_c_upid", ...)
  cases <- list(
    list("ulid n -1", function() ulid(-1, NULL, NULL, 0), fails_with("kavo: `n` must be non-negative")),
    list("ulid time", function() ulid(2, c(1, 2, 3), NULL, 0), fails_with("kavo: `time` must be one value per element")),
    list("ulid random", function() ulid(2, NULL, raw(19), 0), fails_with("kavo: `random` must be 20 raw bytes")),
    # Element 1's random part is all ones: element 2 has nothing to count to.
    list("ulid spent", function() ulid(2, c(1e6, 1e6), as.raw(rep(255, 20)), 0), 2L),
    list("ulid texts", function() ulid(2, c(1e6, 1e6), as.raw(1:20), 0),
         c("00000000Z8041061050R3GG28A", "00000000Z8041061050R3GG28B")),
    list("upid tail before n is used", function() upid(0, NULL, NULL, raw(2)),
         fails_with("kavo: `tail` must be 3 raw bytes")),
    list("upid tail of 4", function() upid(1, 1:3, NULL, raw(4)), fails_with("kavo: `tail` must be 3 raw bytes")),
    list("upid n NA", function() upid(NA, NULL, NULL, raw(3)), fails_with("kavo: `n` must be non-negative")),
    list("upid random", function() upid(1, NULL, raw(7), raw(3)), fails_with("kavo: `random` must be 8 raw bytes")),
    list("upid texts", function() upid(2, c(1e6, 2e6), raw(16), as.raw(c(0, 0, 6))), is_texts(2))
  )
  check_cases(cases)
})

test_that("kavo_c_scru128 and kavo_c_scru64 give their messages, texts and stop codes", {
  scru128 <- function(...) call_routine("kavo_c_scru128", ...)
  scru64 <- function(...) call_routine("kavo_c_scru64", ...)
  node_fault <- fails_with("kavo: `node` must fit `node_bits`, 1 to 23")
  cases <- list(
    list("scru128 n", function() scru128(-1, NULL, NULL, 0, FALSE), fails_with("kavo: `n` must be non-negative")),
    list("scru128 time", function() scru128(1, 1L, NULL, 0, FALSE), fails_with("kavo: `time` must be one value per element")),
    list("scru128 random", function() scru128(2, NULL, raw(19), 0, FALSE), fails_with("kavo: `random` must be 20 raw bytes")),
    # 2^48 - 1 ms is the format's special largest value, and a time before
    # 1970 read as an unsigned number lies past it.
    list("scru128 at 2^48 - 1 ms", function() scru128(1, (2^48 - 1) * 1000, raw(10), 0, FALSE), -1L),
    list("scru128 at 2^48 - 2 ms", function() scru128(1, (2^48 - 2) * 1000, raw(10), 0, FALSE), is_texts(1)),
    list("scru128 before 1970", function() scru128(2, c(0, -1000), raw(20), 0, TRUE), -2L),
    list("scru128 rollback", function() scru128(2, c(5e6, 3e6), raw(20), 1000, FALSE), 2L),
    list("scru128 rollback, reset", function() scru128(2, c(5e6, 3e6), raw(20), 1000, TRUE), is_texts(2)),
    list("scru64 node_bits 0", function() scru64(1, NULL, NULL, 0, 0L, 0, FALSE), node_fault),
    list("scru64 node_bits 24", function() scru64(1, NULL, NULL, 0, 24L, 0, FALSE), node_fault),
    list("scru64 node 2^bits", function() scru64(1, NULL, NULL, 256, 8L, 0, FALSE), node_fault),
    list("scru64 node -1", function() scru64(1, NULL, NULL, -1, 8L, 0, FALSE), node_fault),
    list("scru64 node NA", function() scru64(1, NULL, NULL, NA, 8L, 0, FALSE), node_fault),
    list("scru64 node before time", function() scru64(1, 1L, NULL, NA, 8L, 0, FALSE), node_fault),
    list("scru64 time", function() scru64(1, 1L, NULL, 1, 8L, 0, FALSE), fails_with("kavo: `time` must be one value per element")),
    list("scru64 random", function() scru64(2, NULL, raw(5), 1, 8L, 0, FALSE), fails_with("kavo: `random` must be 6 raw bytes")),
    # The 256-ms unit 3^24 - 1 is past the last one written.
    list("scru64 past its range", function() scru64(1, (3^24 - 1) * 256000, raw(3), 1, 8L, 0, FALSE), -1L),
    list("scru64 at its last unit", function() scru64(1, (3^24 - 2) * 256000, raw(3), 1, 8L, 0, FALSE), is_texts(1)),
    list("scru64 before 1970", function() scru64(1, -1000, raw(3), 1, 8L, 0, FALSE), -1L),
    list("scru64 rollback", function() scru64(2, c(5e6, 3e6), raw(6), 1, 8L, 1000, FALSE), 2L)
  )
  check_cases(cases)
})

test_that("kavo_c_ksuid, kavo_c_xid and kavo_c_objectid give their messages and texts", {
  ksuid <- function(...) call_routine("kavo_c_ksuid", ...)
  xid <- function(...) call_routine("kavo_c_xid", ...)
  objectid <- function(...) call_routine("kavo_c_objectid", ...)
  one_time <- fails_with("kavo: expected one time value per element")
  cases <- list(
    list("ksuid n", function() ksuid(-1, NULL, NULL), fails_with("kavo: `n` must be non-negative")),
    list("ksuid time", function() ksuid(2, 1.5e15, NULL), fails_with("kavo: `time` must be one value per element")),
    list("ksuid random", function() ksuid(1, NULL, raw(15)), fails_with("kavo: `random` must be 16 raw bytes")),
    list("ksuid at its epoch", function() ksuid(1, 1.4e15, raw(16)), "000000000000000000000000000"),
    list("xid time integer", function() xid(1L, NULL, 1L, NULL), one_time),
    list("xid time NULL", function() xid(NULL, NULL, 1L, NULL), one_time),
    list("xid random", function() xid(1, NULL, 1L, raw(5)), fails_with("kavo: expected 6 raw bytes")),
    list("xid machine", function() xid(1, raw(2), 1L, raw(6)), fails_with("kavo: expected 3 raw bytes")),
    # Counters FF FF FF and 00 00 00; bytes 7 and 8 hold 70000's low 16 bits.
    list("xid counters wrap", function() xid(c(0, 0), NULL, 70000L, as.raw(c(1:3, 255, 255, 255))),
         c("00000001081h2s7vvvvg", "00000001081h2s000000")),
    list("xid no times", function() xid(double(), NULL, 1L, NULL), character()),
    list("objectid time", function() objectid("1", NULL), one_time),
    list("objectid random", function() objectid(1, raw(7)), fails_with("kavo: expected 8 raw bytes")),
    list("objectid counters", function() objectid(c(1, 1), as.raw(c(1:5, 0, 0, 9))),
         c("000000010102030405000009", "00000001010203040500000a")),
    list("objectid no times", function() objectid(double(), NULL), character())
  )
  check_cases(cases)
})

test_that("kavo_c_snowflake and kavo_c_layout_unpack give their messages, texts and stop codes", {
  snowflake <- function(time, bits = c(41L, 10L, 12L), kinds = 0:2, node = c(0, 5, 0),
                        allowance = 0, reset = FALSE) {
    call_routine("kavo_c_snowflake", time, bits, kinds, node, 0, 1, allowance, reset)
  }
  unpack <- function(...) call_routine("kavo_c_layout_unpack", ...)
  parts <- fails_with("kavo: a layout is 1 to 8 parts")
  cases <- list(
    list("bits double", function() snowflake(1, bits = c(41, 10, 12)), parts),
    list("nine parts", function() snowflake(1, bits = rep(7L, 9), kinds = rep(0L, 9), node = double(9)), parts),
    list("lengths differ", function() snowflake(1, kinds = 0:1), parts),
    list("width 64", function() snowflake(1, bits = 64L, kinds = 0L, node = 0), fails_with("kavo: bad layout part")),
    list("kind 3", function() snowflake(1, kinds = c(0L, 1L, 3L)), fails_with("kavo: bad layout part")),
    list("62 bits", function() snowflake(1, bits = c(40L, 10L, 12L)), fails_with("kavo: a layout is 63 or 64 bits")),
    list("node length", function() snowflake(1, node = c(0, 5)), fails_with("kavo: `node` must have one value per part")),
    list("time integer", function() snowflake(1L), fails_with("kavo: expected one time value per element")),
    list("packing", function() snowflake(c(3, 3)), format(c(3 * 2^22 + 5 * 2^12, 3 * 2^22 + 5 * 2^12 + 1))),
    # Before the epoch, or past what 41 bits hold: no identifier.
    list("time 2^41", function() snowflake(c(1, 2^41)), -2L),
    list("time before the epoch", function() snowflake(-1), -1L),
    # Behind the largest time it is a rollback like any other.
    list("before the epoch, a rollback", function() snowflake(c(10, -5)), 2L),
    list("before the epoch, restarted", function() snowflake(c(10, -5), reset = TRUE), -2L),
    list("before the epoch, allowed", function() snowflake(c(10, -5), allowance = 20),
         format(c(10 * 2^22 + 5 * 2^12, 10 * 2^22 + 5 * 2^12 + 1))),
    list("rollback", function() snowflake(c(10, 7), allowance = 2), 2L),
    list("rollback within the allowance", function() snowflake(c(10, 7), allowance = 5),
         format(c(10 * 2^22 + 5 * 2^12, 10 * 2^22 + 5 * 2^12 + 1))),
    list("unpack 12 bytes", function() unpack(raw(12), c(41L, 10L, 12L), 0:2),
         fails_with("kavo: `bytes` must be raw, 8 per value")),
    list("unpack layout first", function() unpack(raw(12), c(41, 10, 12), 0:2), parts),
    list("unpack", function() unpack(as.raw(c(0, 0, 0, 0, 0, 0xc0, 0x50, 0)), c(41L, 10L, 12L), 0:2),
         list(3, 5, 0))
  )
  check_cases(cases)
})

test_that("the state routines show and reset the state, the switch stays", {
  fail <- function(on) call_routine("kavo_c_entropy_fail", on)
  .Call(kavo:::kavo_c_reset_state)
  state <- call_routine("kavo_c_state")
  expect_identical(names(state), c("entropy", "uuid7_last_ms", "uuid7_counter", "uuid1_last_ticks",
                                   "uuid1_clock_seq", "ulid_last_ms"))
  expect_identical(unname(unlist(state[-1])), rep(NA_real_, 5))
  on.exit(fail(FALSE))
  fail(TRUE)
  call_routine("kavo_c_reset_state")
  for (call in list(function() call_routine("kavo_c_uuid", 0, 4, NULL, NULL, NULL, 0),
                    function() call_routine("kavo_c_ulid", 0, NULL, NULL, 0),
                    function() call_routine("kavo_c_upid", 0, NULL, NULL, raw(3)),
                    function() call_routine("kavo_c_scru128", 0, NULL, NULL, 0, FALSE),
                    function() call_routine("kavo_c_scru64", 0, NULL, NULL, 1, 8L, 0, FALSE),
                    function() call_routine("kavo_c_ksuid", 0, NULL, NULL),
                    function() call_routine("kavo_c_xid", double(), NULL, 1L, NULL),
                    function() call_routine("kavo_c_objectid", double(), NULL))) {
    expect_null(call())
  }
  # Caller's bytes never reach the source.
  expect_identical(call_routine("kavo_c_ulid", 0, double(), raw(), 0), character())
  fail(NA)
  expect_identical(call_routine("kavo_c_ulid", 0, NULL, NULL, 0), character())
})

test_that("each _as routine is the routine without _as, with the shape of the result", {
  .Call(kavo:::kavo_c_reset_state)
  t <- c(1.7e15, 1.7e15)
  pairs <- list(
    list("kavo_c_uuid", list(2, 7, t, as.raw(1:20), NULL, 0), 16L),
    list("kavo_c_uuid", list(2, 1, t, as.raw(1:8), NULL, 0), 16L),
    list("kavo_c_ulid", list(2, t, as.raw(1:20), 0), 16L),
    list("kavo_c_upid", list(2, t, as.raw(1:16), as.raw(c(0, 0, 6))), 16L),
    list("kavo_c_scru128", list(2, t, as.raw(1:20), 0, FALSE), 16L),
    list("kavo_c_scru64", list(2, t, as.raw(1:6), 3, 8L, 0, FALSE), 8L),
    list("kavo_c_ksuid", list(2, t, as.raw(1:32)), 20L),
    list("kavo_c_xid", list(c(1, 2), NULL, 7L, as.raw(1:6)), 12L),
    list("kavo_c_objectid", list(c(1, 2), as.raw(1:8)), 12L)
  )
  for (pair in pairs) {
    name <- pair[[1]]
    texts <- do.call(call_routine, c(name, pair[[2]]))
    expect_identical(do.call(call_routine, c(paste0(name, "_as"), pair[[2]], "text")), texts, label = name)
    bytes <- do.call(call_routine, c(paste0(name, "_as"), pair[[2]], "raw"))
    expect_identical(dim(bytes), c(pair[[3]], 2L), label = name)
    format <- sub("kavo_c_", "", name)
    expect_identical(id_from_raw(bytes, format), texts, label = name)
  }
  # Snowflake keeps state for every call: the same layout at a later time.
  snowflake_as <- function(time, as) {
    call_routine("kavo_c_snowflake_as", time, c(41L, 10L, 12L), 0:2, c(0, 5, 0), 0, 1, 0, FALSE, as)
  }
  expect_identical(snowflake_as(7, "text"), format(7 * 2^22 + 5 * 2^12))
  expect_identical(snowflake_as(8, "raw")[, 1], as.raw(c(0, 0, 0, 0, 2, 0, 0x50, 0)))
  # The shape is checked first, and stop codes and NULL come as they are.
  expect_error(call_routine("kavo_c_ulid_as", -1, NULL, NULL, 0, "bytes"),
               "kavo: `as` must be \"text\", \"raw\" or \"id\"", fixed = TRUE)
  expect_error(call_routine("kavo_c_uuid_as", 1, 7, NULL, NULL, NULL, 0, NA_character_),
               "kavo: `as` must be \"text\", \"raw\" or \"id\"", fixed = TRUE)
  expect_s3_class(call_routine("kavo_c_ulid_as", 2, NULL, NULL, 0, "id"), "kavo_id")
  expect_identical(call_routine("kavo_c_scru128_as", 1, (2^48 - 1) * 1000, raw(10), 0, FALSE, "raw"), -1L)
})

test_that("kavo_c_timed_as is each plain routine, by the format's name", {
  t <- c(1.7e15, 1.7e15)
  timed <- function(format, ...) call_routine("kavo_c_timed_as", format, ...)
  # A spent ULID random part stops with a positive element number, as
  # kavo_c_ulid gives it.
  cases <- list(
    list("ulid", list(2, t, as.raw(1:20), 0)),
    list("ulid", list(2, t, as.raw(rep(255, 20)), 0)),
    list("ksuid", list(2, t, as.raw(1:32)))
  )
  for (case in cases) {
    .Call(kavo:::kavo_c_reset_state)
    routine_args <- case[[2]]
    plain <- do.call(call_routine, c(paste0("kavo_c_", case[[1]]), routine_args))
    if (case[[1]] == "ksuid") routine_args <- c(routine_args, list(NULL))
    .Call(kavo:::kavo_c_reset_state)
    expect_identical(do.call(timed, c(case[[1]], routine_args, "text")), plain, label = case[[1]])
  }
  expect_identical(timed("ulid", 2, t, as.raw(1:20), 0, "raw"),
                   call_routine("kavo_c_ulid_as", 2, t, as.raw(1:20), 0, "raw"))
  expect_error(timed("ksuid", 2, c(1.7e15, 1e15), as.raw(1:32), NULL, "text"),
               "kavo: `time` at element 2 is outside the range of KSUID: ", fixed = TRUE)
  # The shape first, then the format: only the generators of times and
  # random bytes, listed by name.
  expect_error(timed("xid", -1, NULL, NULL, NULL, "bytes"),
               "kavo: `as` must be \"text\", \"raw\" or \"id\"", fixed = TRUE)
  # Formats added to the list after these two are named after them.
  expect_error(timed("upid", 1, NULL, NULL, NULL, "text"),
               "^kavo: `format` must be one of \"ulid\", \"ksuid\"(, \"[a-z0-9]+\")*, not \"upid\"$")
  expect_error(timed(NA_character_, 1, NULL, NULL, NULL, "text"),
               "kavo: `format` must be a single string", fixed = TRUE)
})
