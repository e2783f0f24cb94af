# Bytes as the functions that take them read them.

# Bytes arguments as the routines take them: a list of raw vectors and
# NULLs. One raw vector becomes a list of one; NA elements become NULL,
# which the routines write as NA.
byte_list_arg <- function(x, name) {
  if (is.raw(x)) return(list(x))
  if (!is.list(x)) abort_argument(name, "a raw vector or a list of raw vectors", x)
  single <- which(lengths(x) == 1L)
  absent <- vapply(x[single], function(e) is.atomic(e) && !is.raw(e) && is.na(e), logical(1))
  x[single[absent]] <- list(NULL)
  x
}

# Bytes of bytea texts in hexadecimal output ("\x" and an even number of
# hexadecimal digits, in either case): a list of raw vectors, NULL for NA.
bytea_bytes <- function(x) {
  fits <- is.na(x) | grepl("^\\\\[xX]([0-9a-fA-F]{2})*$", x)
  if (!all(fits)) {
    kavo_abort(sprintf(paste("kavo: element %d of `x` is not bytea text (\"\\\\x\" and",
                             "hexadecimal digits): %s"),
                       which(!fits)[[1L]], show_value(x[!fits][[1L]])))
  }
  bytes <- named_like(vector("list", length(x)), x)
  given <- !is.na(x)
  bytes[given] <- raw_decode(substring(x[given], 3L), "hex")
  bytes
}

# Whether `x` is bytea texts ("\\x" and hex digits, or NA): the first few
# given texts decide for most input without a pass over all of them.
is_bytea_texts <- function(x) {
  if (!is.character(x) || is.object(x)) return(FALSE)
  first <- x[seq_len(min(length(x), 64L))]
  first <- first[!is.na(first)]
  if (length(first) && !all(startsWith(first, "\\x"))) return(FALSE)
  any(!is.na(x)) && all(is.na(x) | startsWith(x, "\\x"))
}
