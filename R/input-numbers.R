# Numbers as identifiers of the 64-bit formats (SCRU64, Snowflake): bit64's
# integer64, which DBI drivers return for BIGINT, and whole doubles up to
# 2^53, which hold every such number exactly. Every function that reads
# identifiers reads them through texts_arg(); number_bytes() gives the
# bytes themselves.

# The formats whose identifiers are 64-bit numbers: those 8 bytes wide.
number_formats <- function() rules()$number_formats

# The same formats as a message names them: "scru64" or "snowflake".
number_formats_text <- function() word_list(sprintf("\"%s\"", number_formats()), "or")

# A vector of numbers, not a vector of nothing but NA (which holds no
# numbers and reads as NA texts).
is_number_input <- function(x) {
  inherits(x, "integer64") || (is.numeric(x) && !is.object(x) && !all(is.na(x)))
}

# The numbers as 8 bytes each, most significant first: a raw matrix with
# one column per number, the NA ones zero and marked in the attribute "na"
# as id_to_raw() marks them. Negative numbers, fractions and doubles past
# 2^53 (whose last digits are already lost) are refused.
number_bytes <- function(x, name = "x") {
  if (inherits(x, "integer64")) {
    # An integer64 is a double vector holding the bits of a signed 64-bit
    # integer; writeBin() moves those bits exactly, big-endian. Its NA is
    # the smallest integer, 0x8000...0.
    bytes <- matrix(writeBin(unclass(x), raw(), size = 8L, endian = "big"), nrow = 8L)
    absent <- bytes[1L, ] == as.raw(0x80) & colSums(bytes[-1L, , drop = FALSE] != as.raw(0L)) == 0L
    negative <- which(!absent & bytes[1L, ] >= as.raw(0x80))
    if (length(negative)) {
      kavo_abort(sprintf("kavo: `%s` must hold non-negative numbers, but element %d is negative",
                         name, negative[[1L]]))
    }
    bytes[, absent] <- as.raw(0L)
  } else {
    x <- as.double(x)
    absent <- is.na(x)
    bad <- which(!absent & (x < 0 | x != trunc(x) | !is.finite(x)))
    if (length(bad)) {
      kavo_abort(sprintf("kavo: `%s` must hold whole non-negative numbers, but element %d is %s",
                         name, bad[[1L]], show_value(x[[bad[[1L]]]])))
    }
    if (any(!absent & x > 2^53)) {
      kavo_abort(sprintf(paste("kavo: `%s` holds numbers above 2^53, which a double cannot hold exactly:",
                               "their last digits are already lost. Read BIGINT columns as text",
                               "(`::text`) or as integer64 (bit64)"), name))
    }
    x[absent] <- 0
    # Division by powers of two keeps every whole double exact.
    bytes <- matrix(as.raw(outer(256^(7:0), x, function(power, v) (v %/% power) %% 256)),
                    nrow = 8L)
  }
  attr(bytes, "na") <- absent
  bytes
}

# Numbers as the canonical texts of `format`, NA for NA. A number past the
# largest identifier of the format (an integer64 past SCRU64's 36^12 - 1)
# becomes its decimal text, which is no identifier of the format and is
# refused as such by the function that reads it.
number_texts <- function(x, format, name = "x") {
  if (!is.character(format) || length(format) != 1L || !(format %in% number_formats())) {
    shown <- if (is.character(format) && length(format) == 1L) sprintf(", not \"%s\"", format) else ""
    kavo_abort(sprintf(paste("kavo: `%s` must be a character vector of identifier texts, not %s:",
                             "numbers are identifiers of format %s only%s"),
                       name, show_value(x), number_formats_text(), shown))
  }
  bytes <- number_bytes(x, name)
  absent <- attr(bytes, "na")
  texts <- kavo_call(kavo_c_from_raw, unclass(bytes), format, absent)
  past <- which(is.na(texts) & !absent)
  if (length(past)) {
    texts[past] <- kavo_call(kavo_c_from_raw, unclass(bytes[, past, drop = FALSE]), "snowflake",
                             logical(length(past)))
  }
  names(texts) <- names(x)
  texts
}
