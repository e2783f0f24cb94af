# Conditions. The native routines raise plain errors whose messages begin
# "kavo: "; the wrappers re-signal them as classed conditions so that callers
# can catch `kavo_error` and its subclasses.

kavo_abort <- function(message, subclass = "kavo_error_argument", call = NULL) {
  stop(structure(
    class = c(subclass, "kavo_error", "error", "condition"),
    list(message = message, call = call)
  ))
}

# Runs a native call and turns its argument errors into `kavo_error_argument`.
kavo_call <- function(routine, ...) {
  withCallingHandlers(
    # do.call keeps R CMD check from reading `routine` as a symbol name.
    do.call(.Call, list(routine, ...)),
    error = function(e) {
      if (!inherits(e, "kavo_error")) kavo_abort(conditionMessage(e))
    }
  )
}

# Generation results: a character vector, NULL when the system random source
# failed, or a stop code k (-k) naming the element at which generation
# stopped: positive for a clock rollback beyond the allowance, negative when
# the counter or timestamp space is spent.
kavo_generated <- function(result) {
  if (is.null(result)) {
    kavo_abort("kavo: the system random source failed", "kavo_error_entropy")
  }
  if (is.integer(result)) {
    k <- result[[1L]]
    if (k > 0L) {
      kavo_abort(sprintf("kavo: clock moved back more than `allowance` at element %d", k),
                 "kavo_error_clock")
    }
    kavo_abort(sprintf("kavo: no identifiers left in this timestamp at element %d", -k),
               "kavo_error_exhausted")
  }
  result
}

check_string <- function(x, name) {
  if (!is.character(x) || length(x) != 1L || is.na(x)) {
    kavo_abort(sprintf("kavo: `%s` must be a single string", name))
  }
  x
}
