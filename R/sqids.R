#' Sqids: short texts for lists of numbers
#'
#' `sqids_encode()` writes non-negative whole numbers, each alone or in
#' lists, as short texts made of the symbols of `alphabet`; `sqids_decode()` reads such texts
#' back and `sqids_status()` checks them. Texts are not secret: anyone who
#' knows the alphabet can read them. Decoding must use the same `alphabet`,
#' `min_length` and `blocklist` as encoding.
#'
#' A text counts as valid only when it is exactly what `sqids_encode()` makes
#' for the numbers it decodes to, so each list of numbers has one valid text.
#'
#' @param x For `sqids_encode()`, a numeric vector (one text per number) or
#'   a list of numeric vectors (one text per vector, holding all its
#'   numbers); numbers are truncated toward zero and must lie between 0 and
#'   2^53 - 1. `NA` numbers, and `NULL` or single `NA` list elements, give
#'   `NA`; an empty vector in a list gives the empty text. For
#'   `sqids_decode()` and `sqids_status()`, a character vector of texts.
#' @param alphabet A single string of 3 to 127 distinct ASCII symbols; case
#'   matters. Shuffling its order gives other texts.
#' @param min_length The shortest text to make, 0 to 255: shorter texts are
#'   padded.
#' @param blocklist Words that no text may contain (letters compared without
#'   regard to case): `NULL` for the 560 default words of
#'   `word_table("sqids_blocklist")`, `character()` for none. A text that would
#'   contain one is made again in another way.
#' @param simplify For `sqids_decode()`: `FALSE` for a list of the numbers
#'   of each text, `TRUE` for a numeric vector of the one number of each text.
#' @return `sqids_encode()`: a character vector with one text per number or
#'   list element. `sqids_decode()`: with `simplify = FALSE`, a list with the
#'   numbers (double) of each text, `NULL` where the text is `NA` or not
#'   valid; with `simplify = TRUE`, a double vector, `NA` where the text is
#'   `NA`, not valid, or holds other than one number. `sqids_status()`: an
#'   integer vector, `3` for a valid text (the empty text included), `1` when every symbol
#'   belongs to the alphabet but the text is not what the encoder would make,
#'   `0` for a symbol outside the alphabet, `NA` for `NA`.
#' @seealso [word_table()] for the default blocklist; [raw_encode()] for bytes rather
#'   than numbers.
#' @export
#' @examples
#' sqids_encode(c(1, 2, 3))
#' sqids_encode(list(1:3, 0, NULL), min_length = 10)
#' sqids_decode(c("86Rf07", "86RF07", NA))
#' sqids_decode(sqids_encode(c(7, 42, NA)), simplify = TRUE)
#' sqids_status(c("86Rf07", "86RF07", "86Rf0!", "", NA))
sqids_encode <- function(x, alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                         min_length = 0, blocklist = NULL) {
  x <- sqids_input(x)
  result <- kavo_call(kavo_c_sqids_encode, x, alphabet, sqids_min_length(min_length), blocklist)
  if (is.integer(result)) {
    k <- result[[1L]]
    element <- x[[k]]
    if (!is.numeric(element) || is.object(element)) {
      abort_argument("x", "a numeric vector or a list of them", element)
    }
    sqids_stop(k, result[[2L]], as.double(element))
  }
  named_like(result, x)
}

# Why the numbers of element k have no text: the engine's reason (blocked,
# out of range, too long), with NA told apart from the range, since it is a
# missing value and not a number.
sqids_stop <- function(k, reason, numbers) {
  kavo_abort(if (anyNA(numbers) && !any(is.nan(numbers))) {
    sprintf("kavo: NA cannot be encoded: element %d of `x` holds NA among its numbers", k)
  } else if (reason == sqids_blocked) {
    sprintf("kavo: every Sqids text for element %d holds a blocklist word", k)
  } else if (reason == sqids_too_long) {
    sprintf("kavo: the Sqids text for element %d would be longer than R's strings (2^31 - 1 bytes)", k)
  } else {
    sprintf("kavo: numbers must lie between 0 and 2^53 - 1, at element %d", k)
  })
}

# The engine's reasons, as its header names them.
sqids_blocked <- -1L
sqids_too_long <- -3L

#' @rdname sqids_encode
#' @export
sqids_decode <- function(x, alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                         min_length = 0, blocklist = NULL, simplify = FALSE) {
  x <- texts_arg(x)
  shape <- if (check_flag(simplify, "simplify")) "number" else "list"
  named_like(kavo_call(kavo_c_sqids_parse, x, alphabet, sqids_min_length(min_length), blocklist, shape), x)
}

#' @rdname sqids_encode
#' @export
sqids_status <- function(x, alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                         min_length = 0, blocklist = NULL) {
  x <- texts_arg(x)
  named_like(kavo_call(kavo_c_sqids_parse, x, alphabet, sqids_min_length(min_length), blocklist, "status"), x)
}

# The routine takes a double vector (one text per number) or a list, whose
# elements it reads itself: plain double or integer vectors, NULL or a
# single NA.
sqids_input <- function(x) {
  if (is.list(x)) return(x)
  if (is.null(x) || (is.logical(x) && all(is.na(x)))) return(named_like(as.double(x), x))
  if (!is.numeric(x)) abort_argument("x", "a numeric vector or a list of them", x)
  named_like(as.double(x), x)
}

# One number, checked here so that a text is refused before R's coercion
# warning; the range is the engine's to check.
sqids_min_length <- function(min_length) {
  if (!is.numeric(min_length) || length(min_length) != 1L || is.na(min_length)) {
    kavo_abort("kavo: bad Sqids alphabet or `min_length`")
  }
  if (min_length != trunc(min_length)) abort_argument("min_length", "a single whole number from 0 to 255", min_length)
  min_length
}
