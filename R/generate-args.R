# Arguments of the generators whose routines take one time per element from
# the caller (XID, ObjectID, Snowflake) and so need the count in R. The
# others pass `n` on and use time_us() and allowance_ms() of generate.R.

# A POSIXct or numeric seconds since 1970-01-01 UTC, one value or one per
# element, as plain seconds.
seconds_arg <- function(time, n) {
  if (!(is.numeric(time) || inherits(time, "POSIXct")) || !all(is.finite(time)) ||
      !(length(time) == 1L || length(time) == n)) {
    abort_argument("time", "finite times (POSIXct or seconds), one or one per element", time)
  }
  rep_len(as.double(time), n)
}
