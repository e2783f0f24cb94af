#' Generate SCRU128 and SCRU64 identifiers
#'
#' SCRU128 identifiers carry a millisecond timestamp, two 24-bit counters
#' and 32 random bits; SCRU64 identifiers a timestamp in units of 256 ms and
#' a 24-bit field shared by a node number (`node_bits` wide) and a counter.
#' Identifiers made in one session are strictly increasing: within one clock
#' tick the counters count up, and a counter that runs out moves the
#' timestamp on by one unit. When the clock falls back by more than
#' `allowance`, generation stops with an error of class `kavo_error_clock`,
#' or, with `reset = TRUE`, starts afresh from the earlier time.
#'
#' Given both `time` and `random`, a call runs on state of its own, so equal
#' arguments give equal identifiers and the session's generator is left
#' alone.
#'
#' @section Uniqueness across processes and machines:
#' SCRU128 identifiers of different processes differ by their random
#' counter seeds and 32 random bits. SCRU64 has too few bits for chance to
#' keep processes apart: each process (or machine) that makes SCRU64
#' identifiers at the same time needs a `node` of its own, which the caller
#' chooses and owns.
#' A forked R process draws fresh SCRU128 counters and SCRU64 state at its
#' first call (see [generator_state()]); the SCRU64 `node` stays the
#' caller's.
#'
#' @param n Number of SCRU128 or SCRU64 identifiers to make.
#' @param time `NULL` to read the clock once for all identifiers, or the times
#'   as POSIXct, POSIXlt, Date (midnight UTC, not local midnight), ISO 8601 text (UTC unless it
#'   has an offset, not local time) or seconds since 1970-01-01 UTC: one for all, or one per
#'   identifier. A time outside the format's range
#'   (\Sexpr[results=text,stage=render]{kavo:::doc_time_ranges(c("scru128", "scru64"))})
#'   is refused with an error of class `kavo_error_argument` naming the
#'   format's range; the clock running past it raises `kavo_error_exhausted`.
#' @param random `NULL` for the system's random source, or a raw vector of 10
#'   (SCRU128) or 3 (SCRU64) bytes per identifier.
#' @param allowance Seconds the clock may fall back before the generator
#'   stops (or restarts); SCRU64 rounds it down to whole 256-ms units.
#' @param reset Whether a larger rollback restarts the generator instead of
#'   raising an error.
#' @param node The node number, at least 0 and below `2^node_bits`.
#' @param node_bits Bits of the 24-bit field given to the node, 1 to 23; the
#'   rest count identifiers within one 256-ms unit.
#'
#' @section How fast SCRU64 identifiers can be made:
#' The counter of `24 - node_bits` bits counts the identifiers of one
#' 256-ms unit from a random start, so a node makes at most
#' `2^(24 - node_bits)` identifiers a unit (half as many on average),
#' `2^(24 - node_bits) / 0.256` a second: 16,000 a second with
#' `node_bits = 12`, 4 million with `node_bits = 4`, and 15 with
#' `node_bits = 22`. Made faster (a tight
#' loop), the identifiers move their timestamp on ahead of the clock, one
#' unit per spent counter; this keeps them in order and is no rollback
#' (`allowance` is measured from the clock, not from that lead), but their
#' times lie in the future, and [id_status()] gives them status 2 until the
#' clock catches up.
#' @inheritParams uuid_generate
#' @return A character vector of `n` identifiers in lower case, or with
#'   `as = "raw"` a raw matrix with one column per identifier (16 rows for
#'   SCRU128, 8 for SCRU64).
#' @seealso [id_fields()] for the counters and time; [snowflake_layout()] for
#'   64-bit identifiers whose fields you choose.
#' @export
#' @examples
#' scru128_generate(3)
#' scru128_generate(2, time = as.POSIXct("2024-01-01", tz = "UTC"), random = as.raw(1:20))
#' scru64_generate(3, node = 5, node_bits = 8)
scru128_generate <- function(n = 1, time = NULL, random = NULL, allowance = 10, reset = FALSE,
                             as = c("text", "raw", "id")) {
  n <- check_count(n)
  shape <- check_as(as)
  kavo_generated(kavo_call(kavo_c_scru128_as, n, time_us(time, n, "scru128"), random,
                           allowance_ms(allowance), check_flag(reset, "reset"), shape),
                 time_given = !is.null(time))
}

#' @name formats
#' @order 40
#' @section `"scru128"`:
#' 25 base36 digits (`0-9a-z`) for 16 bytes: a 48-bit Unix time in
#' milliseconds, a 24-bit `counter_hi`, a 24-bit `counter_lo` and 32 bits of
#' entropy. Written in lower case, read in either case; values above
#' 2^128 - 1 are invalid. Timestamps of 0 and 2^48 - 1 have no time to check
#' (status 1). Fields: `time` (`"ms"`), `node` (`counter_hi`, 6 hex digits),
#' `sequence` (`counter_lo`) and `random` (the entropy, 8 hex digits).
NULL

#' @rdname scru128_generate
#' @export
scru64_generate <- function(n = 1, node, node_bits, time = NULL, random = NULL, allowance = 10,
                            reset = FALSE, as = c("text", "raw", "id")) {
  n <- check_count(n)
  shape <- check_as(as)
  if (missing(node)) abort_missing("node", "the number of this process among its peers")
  bits_range <- rules()$scru64_node_bits
  if (missing(node_bits)) {
    abort_missing("node_bits", paste("the bits given to the node,", range_text(bits_range)))
  }
  node_bits <- check_number(node_bits, "node_bits",
                            paste("a single whole number from", range_text(bits_range)),
                            bits_range[[1L]], bits_range[[2L]], whole = TRUE)
  check_number(node, "node", sprintf("a single whole number from 0 to 2^node_bits - 1 = %.0f",
                                     2^node_bits - 1), 0, 2^node_bits - 1, whole = TRUE)
  kavo_generated(kavo_call(kavo_c_scru64_as, n, time_us(time, n, "scru64"), random, node,
                           node_bits, allowance_ms(allowance), check_flag(reset, "reset"), shape),
                 time_given = !is.null(time))
}

#' @name formats
#' @order 50
#' @section `"scru64"`:
#' 12 base36 digits for 8 bytes whose top 40 bits are a time in units of
#' 256 ms; the node and counter bits below are not taken apart. Written in
#' lower case, read in either case. Timestamps of 0 and of the largest
#' value (`zzzzzzzzzzzz`) have no time to check. Fields: `time` (`"256ms"`).
NULL
