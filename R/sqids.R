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
#'   numbers); numbers must be whole and lie between 0 and 2^53 - 1. `NA` numbers, and `NULL` or single `NA` list elements, give
#'   `NA`; an empty vector in a list gives the empty text. For
#'   `sqids_decode()` and `sqids_status()`, a character vector of texts.
#' @param alphabet A single string of 3 to 127 distinct ASCII symbols; case
#'   matters. Shuffling its order gives other texts.
#' @param min_length The shortest text to make, a whole number from 0 to
#'   255: shorter texts are padded.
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
#'   integer vector on the scale of [id_status()], `3` for a valid text (the
#'   empty text included), `0` for any other (a symbol outside the alphabet,
#'   or a text that is not what the encoder would make), `NA` for `NA`;
#'   [id_check()] says which.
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
  x <- numbers_to_encode(x)
  check_sqids_options(alphabet, min_length, blocklist)
  result <- kavo_call(kavo_c_sqids_encode_with, x, alphabet, min_length, blocklist)
  if (is.integer(result)) {
    k <- result[[1L]]
    element <- x[[k]]
    if (!is.numeric(element) || is.object(element)) {
      abort_argument("x", "a numeric vector or a list of them", element)
    }
    abort_unencoded(k, result[[2L]], as.double(element), is.list(x))
  }
  named_like(result, x)
}

# Why the numbers of element k have no text: the routine's reason (blocked,
# out of range, not whole, too long), with NA told apart from the range,
# since it is a missing value and not a number.
abort_unencoded <- function(k, reason, numbers, in_list) {
  where <- if (in_list) sprintf("a number of element %d", k) else sprintf("element %d", k)
  kavo_abort(if (anyNA(numbers) && !any(is.nan(numbers))) {
    sprintf("kavo: NA cannot be encoded: element %d of `x` holds NA among its numbers", k)
  } else if (reason == reason_blocked) {
    sprintf(paste("kavo: every Sqids text for element %d of `x` holds a word of `blocklist`;",
                  "give `blocklist = character()` to allow every text, or fewer words"), k)
  } else if (reason == reason_too_long) {
    sprintf("kavo: the Sqids text for element %d would be longer than R's strings (2^31 - 1 bytes)", k)
  } else if (reason == reason_not_whole) {
    bad <- numbers[numbers != trunc(numbers)][[1L]]
    sprintf("kavo: `x` must hold whole numbers, not %s (%s)", show_number(bad), where)
  } else {
    most <- rules()$sqids_max
    bad <- numbers[!is.finite(numbers) | numbers < 0 | trunc(numbers) > most][[1L]]
    sprintf("kavo: `x` must hold numbers from 0 to 2^%d - 1, not %s (%s)", log2(most + 1),
            show_number(bad), where)
  })
}

show_number <- function(x) format(x, digits = 16L, scientific = FALSE)

# The routine's reasons, as the library names them.
reason_blocked <- -1L
reason_too_long <- -3L
reason_not_whole <- -4L

#' @rdname sqids_encode
#' @export
sqids_decode <- function(x, alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                         min_length = 0, blocklist = NULL, simplify = FALSE) {
  x <- texts_arg(x)
  shape <- if (check_flag(simplify, "simplify")) "number" else "list"
  check_sqids_options(alphabet, min_length, blocklist)
  named_like(kavo_call(kavo_c_sqids_parse_with, x, alphabet, min_length, blocklist, shape), x)
}

#' @rdname sqids_encode
#' @export
sqids_status <- function(x, alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                         min_length = 0, blocklist = NULL) {
  x <- texts_arg(x)
  check_sqids_options(alphabet, min_length, blocklist)
  status <- kavo_call(kavo_c_sqids_parse_with, x, alphabet, min_length, blocklist, "status")
  # The routine's 1 (every symbol belongs, but the text is not canonical)
  # is invalid on the one scale; id_check() gives the reason.
  status[status == 1L] <- 0L
  named_like(status, x)
}

# The routine takes a double vector (one text per number) or a list, whose
# elements it reads itself: plain double or integer vectors, NULL or a
# single NA.
numbers_to_encode <- function(x) {
  if (is.list(x)) return(x)
  if (is.null(x) || (is.logical(x) && all(is.na(x)))) return(named_like(as.double(x), x))
  if (!is.numeric(x)) abort_argument("x", "a numeric vector or a list of them", x)
  named_like(as.double(x), x)
}

# The configuration, checked here so that each fault names its argument and
# says why; the routine's own message covers them all at once.
check_sqids_options <- function(alphabet, min_length, blocklist) {
  sizes <- rules()$sqids_alphabet
  lengths <- rules()$sqids_min_length
  check_string(alphabet, "alphabet")
  check_alphabet(alphabet, sprintf("%s distinct ASCII symbols", range_text(sizes)), fewest = sizes[[1L]])
  check_number(min_length, "min_length", paste("a whole number from", range_text(lengths)),
               min = lengths[[1L]], max = lengths[[2L]], whole = TRUE)
  if (!is.null(blocklist) && !is.character(blocklist)) {
    abort_argument("blocklist", "NULL or a character vector", blocklist)
  }
  invisible()
}
