# Arguments shared by the generators: times arrive as POSIXct or numeric
# seconds and leave as microseconds; the rollback allowance arrives in
# seconds and leaves in milliseconds.

# NULL stays NULL (the generator reads the clock); one time serves every
# element; otherwise one time per element.
time_us <- function(time, n) {
  if (is.null(time)) return(NULL)
  if (!(is.numeric(time) || inherits(time, "POSIXct")) || !all(is.finite(time))) {
    abort_argument("time", "NULL or finite times (POSIXct or seconds)", time)
  }
  us <- round(as.double(time) * 1e6)
  if (length(us) == 1L && is.numeric(n) && length(n) == 1L && !is.na(n) && n >= 0) {
    us <- rep(us, trunc(n))
  }
  us
}

allowance_ms <- function(allowance) {
  check_number(allowance, "allowance", "a single non-negative number of seconds", min = 0) * 1000
}
