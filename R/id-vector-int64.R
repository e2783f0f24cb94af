# The 64-bit formats (SCRU64, Snowflake) as numbers: bit64's integer64, which
# DBI drivers return for BIGINT, both ways, and whole doubles up to 2^53.
# An integer64 is a double vector holding the bits of a signed 64-bit
# integer; writeBin() and readBin() move those bits exactly, big-endian as
# the identifiers' bytes are. Its NA is the smallest integer, 0x8000...0.

check_number_format <- function(format) {
  if (!(format %in% number_formats())) {
    kavo_abort(sprintf("kavo: numbers are identifiers of format %s only, not \"%s\"; give texts or bytes",
                       number_formats_text(), format))
  }
}

vector_from_number <- function(x, format) {
  check_number_format(format)
  if (inherits(x, "integer64")) {
    bytes <- matrix(writeBin(unclass(x), raw(), size = 8L, endian = "big"), nrow = 8L)
    absent <- bytes[1L, ] == as.raw(0x80) & colSums(bytes[-1L, , drop = FALSE] != as.raw(0L)) == 0L
    negative <- !absent & bytes[1L, ] >= as.raw(0x80)
    bytes[, negative] <- as.raw(0L)
    out <- vector_from_bytes(bytes, format, na = absent | negative, check = TRUE)
    return(warn_refused(!absent, out, format))
  }
  bytes <- number_bytes(x)
  given <- !attr(bytes, "na")
  warn_refused(given, vector_from_bytes(bytes, format, na = !given, check = TRUE), format)
}

to_integer64 <- function(x) {
  check_number_format(format_of(x))
  bytes <- kavo_call(kavo_c_id_to_raw, planes_of(x), FALSE)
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
