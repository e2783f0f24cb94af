# Argument checks shared by every exported function (see R/errors.R for
# the conventions). Each returns the value, shaped as the routines take it,
# or raises a `kavo_error_argument` that names the argument and shows the
# value given.

# A count of elements: a single non-negative number, truncated to a whole
# one, and no larger than R's longest vector.
check_count <- function(n, name = "n") {
  if (!is.numeric(n) || length(n) != 1L || is.na(n) || n < 0 || n > 2^52) {
    abort_argument(name, "a single non-negative whole number", n)
  }
  trunc(as.double(n))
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
# vector, as_id()).
check_as <- function(as) {
  if (identical(as, c("text", "raw", "id"))) return("text")
  check_choice(as, "as", c("text", "raw", "id"))
}

# A character vector, the main input of most functions.
check_character <- function(x, name = "x") {
  if (!is.character(x)) abort_argument(name, "a character vector", x)
  x
}
