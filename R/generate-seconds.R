#' Generate KSUID, XID and ObjectID identifiers
#'
#' Three formats whose time counts whole seconds. A KSUID holds the seconds
#' since 2014-05-13 16:53:20 UTC and 128 random bits. An XID holds the Unix
#' time, a 3-byte machine id, the low 16 bits of a process id and a 24-bit
#' counter; an ObjectID the Unix time, a 5-byte random value and a 24-bit
#' counter. The XID machine id, the ObjectID random value and both counters
#' are drawn once per session (see [generator_reset()]); the counters then
#' run on from call to call and wrap at 2^24.
#'
#' XIDs and ObjectIDs made in one session sort in the order made, by their
#' counter within one second, except where the counter wraps; KSUIDs, which have no counter, sort only by
#' their second, and those made within one second come in random order.
#' KSUID texts mix upper and lower case: sort them with `method = "radix"`
#' or by [id_sort_key()], since a locale's collation does not follow their
#' bytes.
#'
#' @section Uniqueness across processes and machines:
#' A KSUID holds 128 random bits. An ObjectID's random value and an XID's
#' machine id are drawn in every process (the XID's `pid` also differs
#' between processes); a `machine` or `random` you give is yours to keep
#' distinct.
#' A forked R process draws its own ObjectID value, XID machine id and
#' counters at its first call (see [generator_state()]).
#'
#' @param n Number of KSUIDs, XIDs or ObjectIDs to make.
#' @param time `NULL` to read the clock once, or the times as POSIXct,
#'   POSIXlt, Date (midnight UTC, not local midnight), ISO 8601 text (UTC unless it has an offset, not local time)
#'   or seconds since 1970-01-01 UTC: one for all, or one per identifier.
#'   Fractions of a second are dropped. A time outside the 32-bit seconds of
#'   the format
#'   (\Sexpr[results=text,stage=render]{kavo:::doc_time_ranges(c("ksuid", "xid", "objectid"))})
#'   is refused with an error of class `kavo_error_argument`.
#' @param random `NULL` for the system's random source and the session's
#'   values, or a raw vector: 16 bytes per identifier for KSUID; for XID 6
#'   bytes (machine id, then the starting counter), for ObjectID 8 bytes (the
#'   5-byte value, then the starting counter), which then serve this call
#'   only.
#' @param machine `NULL`, or 3 raw bytes that replace the machine id for
#'   this call.
#' @param pid The process id; only its low 16 bits are kept.
#' @inheritParams uuid_generate
#' @return A character vector of `n` identifiers, or with `as = "raw"` a raw
#'   matrix with one column per identifier (20 rows for KSUID, 12 for XID and
#'   ObjectID).
#' @seealso [id_fields()] for the time, machine, process and counter fields;
#'   [generator_reset()] to draw new process values.
#' @export
#' @examples
#' ksuid_generate(2)
#' xid_generate(2)
#' xid_generate(2, time = as.POSIXct("2024-01-01", tz = "UTC"), random = as.raw(c(1:3, 255, 255, 255)))
#' objectid_generate(2)
ksuid_generate <- function(n = 1, time = NULL, random = NULL, as = c("text", "raw", "id")) {
  n <- check_count(n)
  shape <- check_as(as)
  kavo_generated(kavo_call(kavo_c_timed_as, "ksuid", n, time_us(time, n), random, NULL, shape))
}

#' @name formats
#' @order 60
#' @section `"ksuid"`:
#' 27 base62 digits (`0-9A-Za-z`), case-sensitive, for 20 bytes: a 32-bit
#' count of seconds since 2014-05-13T16:53:20Z (Unix time 1,400,000,000) and
#' a 128-bit payload. Values above 2^160 - 1 are invalid. Fields: `time`
#' (`"s"`) and `random` (the payload, 32 hex digits).
NULL

#' @rdname ksuid_generate
#' @export
xid_generate <- function(n = 1, time = NULL, machine = NULL, pid = Sys.getpid(), random = NULL,
                         as = c("text", "raw", "id")) {
  n <- check_count(n)
  pid <- check_number(pid, "pid", "a single finite whole number", -2^53, 2^53, whole = TRUE)
  check_raw_length(machine, "machine", 3L, "the machine id")
  check_raw_length(random, "random", 6L, "the machine id, then the starting counter")
  shape <- check_as(as)
  kavo_generated(kavo_call(kavo_c_xid_as, whole_seconds(time, n), machine, trunc(pid) %% 65536,
                           random, shape))
}

#' @name formats
#' @order 70
#' @section `"xid"`:
#' 20 characters of RFC 4648 base32hex (`0-9a-v`), lower case only, for 12
#' bytes: a 32-bit Unix time in seconds, a 24-bit machine identifier, a
#' 16-bit process identifier and a 24-bit counter. The last character is
#' always `0` or `g`. Fields: `time` (`"s"`), `node` (machine, 6 hex
#' digits), `process` and `sequence` (the counter).
NULL

#' @rdname ksuid_generate
#' @export
objectid_generate <- function(n = 1, time = NULL, random = NULL, as = c("text", "raw", "id")) {
  n <- check_count(n)
  check_raw_length(random, "random", 8L, "the 5-byte value, then the starting counter")
  shape <- check_as(as)
  kavo_generated(kavo_call(kavo_c_objectid_as, whole_seconds(time, n), random, shape))
}

#' @name formats
#' @order 80
#' @section `"objectid"`:
#' 24 hex digits, written in lower case and read in either, for 12 bytes: a
#' 32-bit Unix time in seconds, a 40-bit random value and a 24-bit counter.
#' Fields: `time` (`"s"`), `random` (10 hex digits) and `sequence`.
NULL

# Whole seconds since 1970 for XID and ObjectID, one per identifier; NULL
# reads the clock.
whole_seconds <- function(time, n) {
  if (is.null(time)) time <- Sys.time()
  time_units(time_per_element(time, n))
}

# NULL, or exactly `bytes` raw bytes holding `what`.
check_raw_length <- function(x, name, bytes, what) {
  if (!is.null(x) && (!is.raw(x) || length(x) != bytes)) {
    abort_argument(name, sprintf("NULL or %d raw bytes (%s)", bytes, what), x)
  }
  invisible(x)
}
