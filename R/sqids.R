#' Sqids: short texts for lists of numbers
#'
#' `sqids_encode()` writes each list of non-negative whole numbers as a short
#' text made of the symbols of `alphabet`; `sqids_decode()` reads such texts
#' back and `sqids_status()` checks them. Texts are not secret: anyone who
#' knows the alphabet can read them. Decoding must use the same `alphabet`,
#' `min_length` and `blocklist` as encoding.
#'
#' A text counts as valid only when it is exactly what `sqids_encode()` makes
#' for the numbers it decodes to, so each list of numbers has one valid text.
#'
#' @param x For `sqids_encode()`, a numeric vector (one text) or a list of
#'   numeric vectors (one text each); numbers are truncated toward zero and
#'   must lie between 0 and 2^53 - 1. A `NULL` or single `NA` element gives
#'   `NA`; an empty vector gives the empty text. For `sqids_decode()` and
#'   `sqids_status()`, a character vector of texts.
#' @param alphabet A single string of 3 to 127 distinct ASCII symbols; case
#'   matters. Shuffling its order gives other texts.
#' @param min_length The shortest text to make, 0 to 255: shorter texts are
#'   padded.
#' @param blocklist Words that no text may contain (letters compared without
#'   regard to case): `NULL` for the 560 default words of
#'   `word_table("sqids_blocklist")`, `character()` for none. A text that would
#'   contain one is made again in another way.
#' @return `sqids_encode()`: a character vector with one text per list.
#'   `sqids_decode()`: a list with the numbers (double) of each text, `NULL`
#'   where the text is `NA` or not valid. `sqids_status()`: an integer vector,
#'   `3` for a valid text (the empty text included), `1` when every symbol
#'   belongs to the alphabet but the text is not what the encoder would make,
#'   `0` for a symbol outside the alphabet, `NA` for `NA`.
#' @seealso [word_table()] for the default blocklist; [raw_encode()] for bytes rather
#'   than numbers.
#' @export
#' @examples
#' sqids_encode(c(1, 2, 3))
#' sqids_encode(list(1:3, 0, NULL), min_length = 10)
#' sqids_decode(c("86Rf07", "86RF07", NA))
#' sqids_status(c("86Rf07", "86RF07", "86Rf0!", "", NA))
sqids_encode <- function(x, alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                         min_length = 0, blocklist = NULL) {
  lists <- sqids_lists(x)
  result <- kavo_call(kavo_c_sqids_encode, lists, alphabet, sqids_min_length(min_length), blocklist)
  if (is.integer(result)) sqids_stop(result[[1L]], result[[2L]], lists[[result[[1L]]]])
  result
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
                         min_length = 0, blocklist = NULL) {
  kavo_call(kavo_c_sqids_parse, x, alphabet, sqids_min_length(min_length), blocklist)[[2L]]
}

#' @rdname sqids_encode
#' @export
sqids_status <- function(x, alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                         min_length = 0, blocklist = NULL) {
  kavo_call(kavo_c_sqids_parse, x, alphabet, sqids_min_length(min_length), blocklist)[[1L]]
}

# The routine takes a list of double vectors and NULLs. Lists that are
# mostly doubles already are shaped without an R call per element.
sqids_lists <- function(x) {
  if (!is.list(x)) return(list(sqids_numbers(x)))
  x <- as.list(x)
  plain <- vapply(x, is.double, NA, USE.NAMES = FALSE)
  if (!all(plain)) x[!plain] <- lapply(x[!plain], sqids_numbers)
  single <- which(plain & lengths(x) == 1L)
  values <- unlist(x[single], use.names = FALSE)
  # NaN is a number out of range, not a missing value.
  missing <- single[is.na(values) & !is.nan(values)]
  x[missing] <- list(NULL)
  x
}

sqids_numbers <- function(numbers) {
  if (is.null(numbers) ||
      (length(numbers) == 1L && is.atomic(numbers) && is.na(numbers) &&
       !(is.double(numbers) && is.nan(numbers)))) {
    return(NULL)
  }
  if (!is.numeric(numbers)) {
    abort_argument("x", "a numeric vector or a list of them", numbers)
  }
  as.double(numbers)
}

# One number, checked here so that a text is refused before R's coercion
# warning; the range is the engine's to check.
sqids_min_length <- function(min_length) {
  if (!is.numeric(min_length) || length(min_length) != 1L || is.na(min_length)) {
    kavo_abort("kavo: bad Sqids alphabet or `min_length`")
  }
  min_length
}
