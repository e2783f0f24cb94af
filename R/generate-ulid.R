#' Generate ULIDs
#'
#' Makes ULIDs: a 48-bit Unix time in milliseconds and 80 random bits, as 26
#' characters of Crockford base32. Within one millisecond, or while the clock
#' stands back by no more than `allowance`, each ULID is the last one plus
#' one, so ULIDs made in one R session sort in the order made.
#'
#' @section Uniqueness across processes and machines:
#' A ULID starts its random part from 80 bits of the system's secure random
#' source in every process, so different processes and machines do not
#' meet by more than chance. A UPID holds 64 random bits.
#' In a forked R process the first call draws a fresh random part rather
#' than counting on from the parent's last ULID (see [generator_state()]).
#'
#' @inheritParams uuid_generate
#' @param n Number of ULIDs to make.
#' @param time `NULL` for the current time, or the times as POSIXct, POSIXlt,
#'   Date (midnight UTC, not local midnight), ISO 8601 text (UTC unless it has an offset, not local time) or
#'   seconds since 1970-01-01 UTC: one for all, or one per ULID. A time
#'   outside the format's range
#'   (\Sexpr[results=text,stage=render]{kavo:::doc_time_ranges("ulid")}) is
#'   refused with an error of class `kavo_error_argument`; the clock running
#'   past it raises `kavo_error_exhausted`.
#' @param random `NULL` for the system's secure random source, or 10 raw
#'   bytes per ULID.
#' @return A character vector of `n` ULIDs, or with `as = "raw"` a raw matrix
#'   of 16 rows and `n` columns. Errors of class
#'   `kavo_error_exhausted` when the random part of one millisecond is spent.
#' @seealso [id_time()] for the time a ULID carries; [id_recode()] to write it as a
#'   UUID; [id_sort_key()] and [id_to_raw()] to store it.
#' @export
#' @examples
#' ulid_generate(3)
ulid_generate <- function(n = 1, time = NULL, random = NULL, allowance = 10, as = c("text", "raw", "id")) {
  n <- check_count(n)
  shape <- check_as(as)
  result <- kavo_call(kavo_c_timed_as, "ulid", n, time_us(time, n), random, allowance_ms(allowance),
                      shape)
  # The one stop a ULID knows, a spent random part, comes as a positive
  # element number.
  if (is.numeric(result)) result <- -abs(result)
  kavo_generated(result)
}

#' @name formats
#' @order 10
#' @section `"ulid"`:
#' 26 characters of Crockford's base32 (`0-9`, `A-Z` without `I`, `L`, `O`,
#' `U`) for 16 bytes: a 48-bit Unix time in milliseconds, then 80 random
#' bits. Written in upper case, read in either case; look-alike letters are
#' not substituted. The first character is `0` to `7` (the value has 128
#' bits). Fields: `time` (unit `"ms"`) and `random` (20 hex digits). The time
#' check fails when `now` is `NA`.
NULL

#' Generate UPIDs
#'
#' Makes UPIDs: a type prefix of four characters, an underscore, and 22
#' characters carrying a 40-bit time in units of 256 ms, 64 random bits and
#' the version. UPIDs keep no session state; those made within one 256-ms
#' unit are not ordered among themselves.
#'
#' @inheritParams uuid_generate
#' @param n Number of UPIDs to make.
#' @param time `NULL` for the current time, or the times as POSIXct, POSIXlt,
#'   Date (midnight UTC, not local midnight), ISO 8601 text (UTC unless it has an offset, not local time) or
#'   seconds since 1970-01-01 UTC: one for all, or one per UPID. A time
#'   outside the format's range
#'   (\Sexpr[results=text,stage=render]{kavo:::doc_time_ranges("upid")}) is
#'   refused with an error of class `kavo_error_argument`.
#' @param prefix Up to four characters of `2-7` and `a-z`; shorter prefixes
#'   are padded with `z`.
#' @param random `NULL` for the system's secure random source, or 8 raw bytes
#'   per UPID.
#' @return A character vector of `n` UPIDs, or with `as = "raw"` a raw matrix
#'   of 16 rows and `n` columns.
#' @seealso [id_fields()] for the prefix, version and time of a UPID;
#'   [ulid_generate()], the 128-bit format without a prefix.
#' @export
#' @examples
#' upid_generate(2, prefix = "user")
upid_generate <- function(n = 1, prefix = "", time = NULL, random = NULL, as = c("text", "raw", "id")) {
  n <- check_count(n)
  shape <- check_as(as)
  kavo_generated(kavo_call(kavo_c_upid_as, n, time_us(time, n), random, tail_of_upid(prefix), shape))
}

#' @name formats
#' @order 30
#' @section `"upid"`:
#' 27 characters: a four-letter prefix, `_`, and 22 characters of the
#' alphabet `234567a-z`, lower case only. The 16 bytes hold a 40-bit time in
#' units of 256 ms, 64 random bits, the prefix (four 5-bit letters) and a
#' 4-bit version; the text places the prefix first. The last two characters
#' carry 4 bits each (`2-7`, `a-j`). Fields: `time` (unit `"256ms"`),
#' `version`, `random` (16 hex digits) and `prefix` (always four letters).
#' Only version 6 (last character `a`) has a time to check; the other
#' versions have status 1 (no time to check).
NULL

# The last three bytes of a UPID: four 5-bit prefix letters, then the
# 4-bit version, laid out by C.
tail_of_upid <- function(prefix) {
  check_string(prefix, "prefix")
  tail <- .Call(kavo_c_upid_tail, prefix)
  if (is.null(tail)) abort_argument("prefix", "up to 4 characters of 2-7 and a-z", prefix)
  tail
}
