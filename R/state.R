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
#'   random source), `uuid7_last_ms`, `uuid7_counter`, `uuid1_last_ticks`
#'   (100-ns units since 1582-10-15), `uuid1_clock_seq` and `ulid_last_ms`,
#'   each `NA` until its generator has run. `generator_reset()`: `NULL`,
#'   invisibly.
#' @seealso [uuid_generate()] and [ulid_generate()], whose state this is.
#' @export
#' @examples
#' invisible(uuid_generate())
#' generator_state()$uuid7_counter
#' generator_reset()
#' generator_state()$uuid7_counter
generator_state <- function() {
  kavo_call(kavo_c_state)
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
