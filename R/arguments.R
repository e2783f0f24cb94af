# Argument checks shared by every exported function (see R/errors.R for
# the conventions). Each returns the value, shaped as the routines take it,
# or raises a `kavo_error_argument` that names the argument and shows the
# value given.

# A count of elements: a single non-negative whole number no larger than
# R's longest vector. A fraction is refused, not rounded: 2.9 identifiers
# is a mistake that a truncation would hide.
check_count <- function(n, name = "n") {
  check_number(n, name, "a single non-negative whole number", min = 0, max = 2^52, whole = TRUE)
}

check_string <- function(x, name) {
  if (!is.character(x) || length(x) != 1L || is.na(x)) {
    abort_argument(name, "a single string", x)
  }
  x
}

check_flag <- function(x, name) {
  if (!is.logical(x) || length(x) != 1L || is.na(x)) {
    abort_argument(name, "TRUE or FALSE", x)
  }
  x
}

# A single number within [min, max], whole if asked; `what` describes it.
check_number <- function(x, name, what = "a single number", min = -Inf, max = Inf,
                         whole = FALSE) {
  if (!is.numeric(x) || length(x) != 1L || is.na(x) || x < min || x > max ||
      (whole && x != trunc(x))) {
    abort_argument(name, what, x)
  }
  as.double(x)
}

# A single time as seconds since 1970-01-01 UTC, read as the generators
# read theirs (time_seconds()), or NA for none. An infinite time is refused.
check_time <- function(x, name) {
  must <- sprintf("a single time (%s) or NA", time_kinds)
  if (length(x) != 1L || (is.list(x) && !inherits(x, "POSIXlt"))) abort_argument(name, must, x)
  if (is.na(x)) return(NA_real_)
  time_seconds(x, name, must)
}

# One of a fixed set of values: names, or numbers such as UUID versions.
check_choice <- function(x, name, choices) {
  comparable <- (is.numeric(x) && is.numeric(choices)) || (is.character(x) && is.character(choices))
  if (!comparable || length(x) != 1L || is.na(x) || !(x %in% choices)) {
    abort_argument(name, sprintf("one of %s", paste(show_elements(choices), collapse = ", ")), x)
  }
  x
}

# NULL or a raw vector.
check_raw <- function(x, name, what = "NULL or a raw vector") {
  if (!is.null(x) && !is.raw(x)) abort_argument(name, what, x)
  x
}

# An argument given to a call that has no use for it.
check_unused <- function(x, name, reason) {
  if (!is.null(x)) abort_unused(name, reason)
  invisible(NULL)
}

# The `as` argument of the generators: "text", "raw" or "id" (an identifier
# vector, as_id()), the shape the routines ending in _as take.
check_as <- function(as) {
  if (identical(as, c("text", "raw", "id"))) return("text")
  check_choice(as, "as", c("text", "raw", "id"))
}

# The `format` argument of a function that reads identifiers, given: left
# out, R's own error would name neither the formats nor the way to find one.
# `formats` lists the formats the function takes (all by default).
check_format_given <- function(format, formats = NULL) {
  if (missing(format)) {
    if (is.null(formats)) formats <- kavo_call(kavo_c_formats)$format
    kavo_abort(sprintf(paste("kavo: `format` is missing; give the format of the identifiers, one of %s.",
                             "id_detect(x) tells which formats a text is valid in"),
                       paste(show_elements(formats), collapse = ", ")))
  }
  invisible(format)
}

# Per-element results carry the names of `x` (the column names of a
# matrix with one identifier per column): as names of a vector or list, as
# column names of a matrix, and as row names of a data frame where they can
# be row names (none missing, empty or repeated).
named_like <- function(result, x) {
  labels <- if (is.matrix(x)) colnames(x) else names(x)
  if (is.null(labels)) return(result)
  if (is.data.frame(result)) {
    if (nrow(result) == length(labels) && !anyNA(labels) && all(nzchar(labels)) &&
        !anyDuplicated(labels)) {
      attr(result, "row.names") <- labels
    }
  } else if (is.matrix(result)) {
    if (ncol(result) == length(labels)) colnames(result) <- labels
  } else if (length(result) == length(labels)) {
    names(result) <- labels
  }
  result
}

# An alphabet: one string of at least `fewest` distinct ASCII symbols (one
# byte each). `what` is the expectation a refusal states; `repeats` says
# what a repeated symbol would do.
check_alphabet <- function(alphabet, what, fewest, repeats = "") {
  if (!is.character(alphabet) || length(alphabet) != 1L || is.na(alphabet)) {
    abort_argument("alphabet", what, alphabet)
  }
  symbols <- charToRaw(alphabet)
  if (any(symbols > as.raw(0x7f))) {
    kavo_abort("kavo: `alphabet` must be ASCII, one byte per symbol")
  }
  if (length(symbols) < fewest) abort_argument("alphabet", what, alphabet)
  repeated <- symbols[duplicated(symbols)]
  if (length(repeated) > 0L) {
    kavo_abort(sprintf("kavo: `alphabet` must hold each symbol once, not %s ('%s' repeats%s)",
                       show_value(alphabet), rawToChar(repeated[1L]), repeats))
  }
}
