# The 64-bit formats (SCRU64, Snowflake) as numbers: bit64's integer64, which
# DBI drivers return for BIGINT, both ways, and whole doubles up to 2^53.
# An integer64 is a double vector holding the bits of a signed 64-bit
# integer; writeBin() and readBin() move those bits exactly, big-endian as
# the identifiers' bytes are. Its NA is the smallest integer, 0x8000...0.

number_formats <- c("scru64", "snowflake")

check_number_format <- function(format) {
  if (!(format %in% number_formats)) {
    kavo_abort(sprintf("kavo: numbers are identifiers of format \"scru64\" or \"snowflake\" only, not \"%s\"; give texts or bytes",
                       format))
  }
}

id_from_number <- function(x, format) {
  check_number_format(format)
  n <- length(x)
  if (inherits(x, "integer64")) {
    bytes <- matrix(writeBin(unclass(x), raw(), size = 8L, endian = "big"), nrow = 8L)
    absent <- bytes[1L, ] == as.raw(0x80) & colSums(bytes[-1L, , drop = FALSE] != as.raw(0L)) == 0L
    negative <- !absent & bytes[1L, ] >= as.raw(0x80)
    bytes[, negative] <- as.raw(0L)
    out <- id_from_bytes(bytes, format, na = absent | negative, check = TRUE)
    return(warn_refused(!absent, out, format))
  }
  x <- as.double(x)
  given <- !is.na(x)
  if (any(given & (x < 0 | x != trunc(x) | !is.finite(x)))) {
    abort_argument("x", "whole non-negative numbers", x)
  }
  if (any(given & x > 2^53)) {
    kavo_abort(paste("kavo: `x` holds numbers above 2^53, which a double cannot hold exactly:",
                     "their last digits are already lost. Read BIGINT columns as text",
                     "(`::text`) or as integer64 (bit64)"))
  }
  x[!given] <- 0
  high <- x %/% 2^32
  low <- x - high * 2^32
  shifts <- 2^c(24, 16, 8, 0)
  bytes <- as.raw(c(outer(shifts, high, function(s, v) (v %/% s) %% 256),
                    outer(shifts, low, function(s, v) (v %/% s) %% 256)))
  bytes <- rbind(matrix(bytes[seq_len(4L * n)], nrow = 4L), matrix(bytes[4L * n + seq_len(4L * n)], nrow = 4L))
  warn_refused(given, id_from_bytes(bytes, format, na = !given, check = TRUE), format)
}

id_to_integer64 <- function(x) {
  check_number_format(id_format(x))
  bytes <- kavo_call(kavo_c_id_to_raw, id_planes(x), FALSE)
  absent <- attr(bytes, "na")
  beyond <- !absent & bytes[1L, ] >= as.raw(0x80)
  if (any(beyond)) {
    kavo_warn(sprintf("kavo: %d identifier%s of `x` past the largest integer64 became NA",
                      sum(beyond), if (sum(beyond) == 1L) "" else "s"), "range")
  }
  missing <- absent | beyond
  bytes[, missing] <- as.raw(c(0x80, 0, 0, 0, 0, 0, 0, 0))
  structure(readBin(as.vector(bytes), "double", length(x), size = 8L, endian = "big"),
            class = "integer64")
}
