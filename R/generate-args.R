# Arguments of the generators whose routines take one time per element from
# the caller (XID, ObjectID, Snowflake) and so need the count in R. The
# others pass `n` on and use time_us() and allowance_ms() of generate.R.

count_arg <- function(n) {
  if (!is.numeric(n) || length(n) != 1L || is.na(n) || n < 0) {
    kavo_abort("kavo: `n` must be non-negative")
  }
  trunc(as.double(n))
}

# A POSIXct or numeric seconds since 1970-01-01 UTC, one value or one per
# element, as plain seconds.
seconds_arg <- function(time, n) {
  if (!(is.numeric(time) || inherits(time, "POSIXct")) || !all(is.finite(time)) ||
      !(length(time) == 1L || length(time) == n)) {
    kavo_abort("kavo: `time` must be finite times (POSIXct or seconds), one or one per element")
  }
  rep_len(as.double(time), n)
}

flag_arg <- function(x, name) {
  if (!is.logical(x) || length(x) != 1L || is.na(x)) {
    kavo_abort(sprintf("kavo: `%s` must be TRUE or FALSE", name))
  }
  x
}
