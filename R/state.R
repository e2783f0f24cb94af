#' Generator state
#'
#' Time-ordered generators keep a little process-wide state (the last
#' timestamp and counters) so that identifiers made in one R session sort in
#' the order made. `generator_state()` shows the part of it that belongs to
#' the UUID and ULID generators; `generator_reset()` returns every generator
#' to its state when the package was loaded. A forked R process starts
#' that state afresh at its first call (Snowflake layouts, which belong to
#' the caller, excepted), so that parent and children never count on from
#' one record.
#'
#' @return `generator_state()`: a list with `entropy` (the name of the system
#'   random source), `uuid7_last_time` (the last time of a version 7 UUID, a
#'   POSIXct to the millisecond), `uuid7_counter`, `uuid1_last_time` (the
#'   last time of a version 1 or 6 UUID, from its count of 100-ns ticks),
#'   `uuid1_clock_seq` and `ulid_last_time`, each `NA` until its generator
#'   has run. The times are the generators' own, which run ahead of the
#'   clock when many identifiers fall into one tick. `generator_reset()`: `NULL`,
#'   invisibly.
#' @seealso [uuid_generate()] and [ulid_generate()], whose state this is.
#' @export
#' @examples
#' invisible(uuid_generate())
#' generator_state()$uuid7_counter
#' generator_reset()
#' generator_state()$uuid7_counter
generator_state <- function() {
  state <- kavo_call(kavo_c_state)
  utc <- function(seconds) .POSIXct(seconds, tz = "UTC")
  list(entropy = state$entropy,
       uuid7_last_time = utc(state$uuid7_last_ms / 1000),
       uuid7_counter = state$uuid7_counter,
       uuid1_last_time = utc(state$uuid1_last_ticks / 1e7 + format_facts()$epoch[["uuid6"]]),
       uuid1_clock_seq = state$uuid1_clock_seq,
       ulid_last_time = utc(state$ulid_last_ms / 1000))
}

#' @rdname generator_state
#' @export
generator_reset <- function() {
  kavo_call(kavo_c_reset_state)
  invisible(NULL)
}

# Makes every request to the system random source fail (or succeed again),
# so that tests can reach the entropy-failure paths.
entropy_fail <- function(on) {
  invisible(kavo_call(kavo_c_entropy_fail, on))
}
