# Times as the generators and id_lower_bound() read them: they arrive as
# POSIXct, POSIXlt, Date, ISO 8601 texts or numeric seconds and leave as
# microseconds (or in the unit of a format); the rollback allowance arrives
# in seconds and leaves in milliseconds.

time_kinds <- "POSIXct, POSIXlt, Date, ISO 8601 text or seconds since 1970-01-01 UTC"

# Times as seconds since 1970-01-01 UTC, a double vector. A Date is its
# midnight UTC; a text is read as ISO 8601 (time_from_iso8601()). Errors
# name the argument `name`, the element at fault of several, and say what
# it `must` be. A difftime is a length of time without an origin, and is
# refused. `keep_na` lets NA through as NA.
time_seconds <- function(time, name = "time", must = paste("NULL or times:", time_kinds),
                         keep_na = FALSE) {
  seconds <- if (inherits(time, "POSIXt")) {
    as.double(as.POSIXct(time))
  } else if (inherits(time, "Date")) {
    as.double(unclass(time)) * 86400
  } else if (is.character(time)) {
    time_from_iso8601(time)
  } else if (is.numeric(time) && !inherits(time, "difftime")) {
    as.double(time)
  }
  if (is.null(seconds)) abort_argument(name, must, time)
  bad <- which(!is.finite(seconds))
  if (keep_na) bad <- bad[!is.na(time[bad])]
  if (length(bad) && length(seconds) == 1L) abort_argument(name, must, time)
  if (length(bad)) {
    at <- bad[[1L]]
    value <- time[at]
    if (is.na(value)) {
      kavo_abort(sprintf("kavo: `%s` is missing (NA) at element %d; it must be %s", name, at, must))
    }
    kavo_abort(sprintf("kavo: `%s` must be %s, not %s (element %d)", name, must, show_value(value), at))
  }
  seconds
}

# ISO 8601 dates and times: "2024-01-01", "2024-01-01T12:30",
# "2024-01-01 12:30:45.123Z", "2024-01-01T12:30:45+02:00". A time without
# an offset is UTC. Texts that are none of these give NA.
time_from_iso8601 <- function(text) {
  pattern <- paste0("^([0-9]{4}-[0-9]{2}-[0-9]{2})",
                    "(?:[Tt ]([0-9]{2}):([0-9]{2})(?::([0-9]{2})([.,][0-9]+)?)?)?",
                    "(?:([Zz])|([+-])([0-9]{2})(?::?([0-9]{2}))?)?$")
  # One pass of the pattern; perl = TRUE gives where each group matched.
  match <- regexpr(pattern, text, perl = TRUE)
  read <- !is.na(match) & match > 0L
  seconds <- rep(NA_real_, length(text))
  if (!any(read)) return(seconds)
  first <- attr(match, "capture.start")[read, , drop = FALSE]
  size <- attr(match, "capture.length")[read, , drop = FALSE]
  # One row per text read, one column per group of the pattern ("" where a
  # group did not take part).
  p <- substring(text[read], first, first + size - 1L)
  dim(p) <- dim(first)
  number <- function(x) {
    value <- suppressWarnings(as.numeric(sub(",", ".", x, fixed = TRUE)))
    value[!nzchar(x)] <- 0
    value
  }
  day <- as.double(as.Date(p[, 1L], format = "%Y-%m-%d"))
  hour <- number(p[, 2L])
  minute <- number(p[, 3L])
  second <- number(p[, 4L])
  offset <- (number(p[, 8L]) * 60 + number(p[, 9L])) * 60
  offset[p[, 7L] == "-"] <- -offset[p[, 7L] == "-"]
  valid <- !is.na(day) & hour <= 23 & minute <= 59 & second <= 59 & abs(offset) < 86400
  # The fraction is added last, so that a whole second stays whole.
  value <- day * 86400 + hour * 3600 + minute * 60 + second - offset + number(p[, 5L])
  seconds[read] <- ifelse(valid, value, NA_real_)
  seconds
}

# One time for all `n` elements or one per element, as seconds; NULL stays
# NULL (the generator reads the clock).
time_per_element <- function(time, n) {
  if (is.null(time)) return(NULL)
  seconds <- time_seconds(time)
  if (length(seconds) == 1L) return(rep(seconds, n))
  if (length(seconds) != n) {
    kavo_abort(sprintf(paste("kavo: `time` has %.0f values for %.0f identifiers; give one time",
                             "for all or one per identifier"), length(seconds), n))
  }
  seconds
}

# Times as microseconds for the routines that read them so. Formats that
# hold milliseconds (or coarser units made from them) get the middle of the
# millisecond a time falls in (time_units()): past 2^53 microseconds (the
# year 2255) a double no longer holds every microsecond, and the rounding
# of a millisecond's first one could fall into the millisecond before.
# UUID versions 1 and 6 (`us = TRUE`) get the time to the nearest
# microsecond. With `range` (a format of format_facts()), a time its
# format cannot hold is refused here: the routines of UUID versions 1 and
# 6, SCRU128 and SCRU64 stop at such a time, and a caller's time outside is
# an argument error naming `time`, as the other formats' routines raise it;
# only the clock running past a range stops generation as exhausted.
time_us <- function(time, n, range = NULL, us = FALSE) {
  seconds <- time_per_element(time, n)
  if (is.null(seconds)) return(NULL)
  us <- if (us) round(seconds * 1e6) else time_units(seconds, 0, 0.001) * 1000 + 500
  if (!is.null(range)) kavo_call(kavo_c_time_range, range, us)
  us
}

# Whole units of `unit` seconds since `epoch` (seconds since 1970), for the
# formats whose routines take times in their own unit. A time given at the
# format's resolution must become its own unit, while (t - epoch) / unit
# in floating point lands a hair beside it (2024-01-01 with the epoch
# 1288834974.657 and unit 0.001 gives 415232225342.99994): a quotient
# within the rounding error of its operands of a whole number is that
# number; any other is floored.
time_units <- function(seconds, epoch = 0, unit = 1) {
  difference <- seconds - epoch
  units <- difference / unit
  nearest <- round(units)
  slack <- (ulp(seconds) + ulp(epoch) + ulp(difference)) / unit + ulp(units)
  on_unit <- abs(units - nearest) <= slack
  units <- floor(units)
  units[on_unit] <- nearest[on_unit]
  units
}

# The spacing of doubles at x (0 at 0).
ulp <- function(x) 2^(floor(log2(abs(x))) - 52)

allowance_ms <- function(allowance) {
  check_number(allowance, "allowance", "a single non-negative number of seconds", min = 0) * 1000
}
