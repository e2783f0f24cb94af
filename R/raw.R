#' Encode bytes as text
#'
#' Writes raw vectors as text in one of fifteen binary-to-text encodings.
#' The bit-group encodings are `"hex"` (lower case), `"base32"` (Crockford's
#' alphabet, right-aligned as ULID writes it), `"base32rfc"` and
#' `"base32hex"` (RFC 4648, without padding), `"base32pad"` (RFC 4648
#' section 6, padded with `=`), `"base64"` (RFC 4648 section 4: the standard
#' alphabet with `+` and `/`, padded with `=`), `"base64url"` (RFC 4648
#' section 5, without padding) and `"base64sort"` (the base64url symbols in
#' ascending order). The radix encodings read the bytes as one big number:
#' `"base58"` (Bitcoin's alphabet, one `1` per leading zero byte),
#' `"base36"` and `"base62"` (a fixed number of digits per byte count),
#' and `"alphabet"` (the symbols of `alphabet`, by default the 57 symbols
#' of base58 without `1`). `"base62sort"` is another name for `"base62"`
#' and gives the same texts: the base62 alphabet (`0-9`, `A-Z`, `a-z`) is
#' already in ascending byte order. `"proquint"` and `"words"` write every
#' two bytes as a pronounceable five-letter proquint or as a word of the
#' niceware list (see [word_table()]), joined by `sep`.
#'
#' @section Sort order:
#' Texts of `"hex"`, `"base32"`, `"base32hex"`, `"base36"`, `"base62"` (and
#' `"base62sort"`) and `"base64sort"` for equal byte counts sort as their
#' bytes do when they are compared byte by byte: `sort(x, method = "radix")`,
#' or any sort in the C locale. R's default `sort()` collates by the locale,
#' which in most locales puts `"a"` before `"A"` before `"b"`, so texts that
#' mix cases come out of byte order.
#'
#' @param x A raw vector, a list of raw vectors, or a raw matrix whose
#'   columns are encoded one by one (as [id_to_raw()] makes it; the columns
#'   it marks as `NA` give `NA`). `NULL` or `NA` elements of a list give
#'   `NA`. The bit-group and word encodings take any size whose text R can
#'   hold (2^31 - 1 bytes); the radix encodings, whose cost grows with the
#'   square of the input, take at most 65,536 bytes an element.
#' @param form The encoding's name, one of those above.
#' @param alphabet `NULL`, or 2 to 94 distinct printable ASCII characters
#'   (no space) in one string: the digits, lowest first, of the `"alphabet"`
#'   encoding. Only the `"alphabet"` form takes it; given with another form
#'   it is an error.
#' @param sep `NULL` for `"-"`, or the separator between proquints or words
#'   (only the `"proquint"` and `"words"` forms take it). It may hold no
#'   letters, since the decoders read letters as words; proquints may be
#'   written without one, words need at least one character, or they would
#'   run together.
#' @return A character vector with one text per element of `x`.
#' @seealso [raw_decode()]
#' @export
#' @examples
#' raw_encode(charToRaw("abc"), "base58")
#' raw_encode(charToRaw("foob"), "base64")
#' raw_encode(list(as.raw(c(0x7f, 0, 0, 1)), NULL), "proquint")
#' raw_encode(as.raw(0:3), "words", sep = " ")
#' raw_encode(charToRaw("a"), "alphabet", alphabet = "01")
raw_encode <- function(x, form, alphabet = NULL, sep = NULL) {
  check_form_arguments(form, alphabet, sep)
  if (is.null(sep)) sep <- "-"
  # A raw matrix goes to the routine whole, which reads its columns.
  absent <- NULL
  if (is.raw(x) && is.matrix(x)) {
    absent <- na_marks(x)
  } else {
    x <- byte_list_arg(x, "x")
  }
  named_like(kavo_call(kavo_c_encode_with, x, form, alphabet, sep, absent, .names = c(bytes = "x")), x)
}

#' Decode text to bytes
#'
#' Reads texts written by [raw_encode()] back into raw vectors. Decoding is
#' strict: a text is accepted only when it is what the encoder writes for
#' some bytes, with these allowances: `"hex"` ignores every `-`; `"hex"`,
#' the three base32 encodings and `"base36"` accept either letter case;
#' `"base32rfc"`, `"base32hex"` and `"base64url"` accept RFC 4648 padding,
#' which `"base32pad"` and `"base64"` require (exactly as the encoder writes
#' it, with zero filler bits; no line breaks or spaces);
#' `"proquint"` and `"words"` accept either case and any non-letters between
#' words.
#'
#' @param x A character vector. The radix encodings read texts up to the
#'   length of the text of 65,536 bytes, and stop with an error on longer
#'   ones.
#' @inheritParams raw_encode
#' @param size `NULL`, or the number of bytes every text must decode to
#'   (a whole number from 0 to 2^31 - 1); texts of another size give `NULL`.
#' @param whitespace `FALSE` (strict, the default) or `TRUE` to skip spaces,
#'   tabs and line breaks anywhere in a text, so that line-wrapped texts
#'   (base64 of 76 characters a line, as e-mail and PEM files write it)
#'   decode. `"proquint"` and `"words"` read white space between words as
#'   they read any other separator, with or without this option. Positions
#'   in the warning's reason count in the text as given.
#' @return A list as long as `x`: raw vectors, with `NULL` for `NA` and for
#'   texts that do not decode. Texts that do not decode raise a warning of
#'   class `kavo_warning_undecoded`, as R's coercions do, that counts them,
#'   names the first few and says what is wrong with the first (a
#'   character at a position, the padding, the length, the size).
#' @seealso [raw_encode()]
#' @export
#' @examples
#' raw_decode(c("0a0b", "zz", NA), "hex")
#' rawToChar(raw_decode("ZiCa", "base58")[[1]])
#' raw_decode("lusab-babad", "proquint", size = 4)
#' raw_decode("Zm9v\nYmFy", "base64", whitespace = TRUE)
#' raw_decode(c("Zm9v", "Zm9!"), "base64") # warns: element 2 has a '!' 
raw_decode <- function(x, form, alphabet = NULL, size = NULL, whitespace = FALSE) {
  x <- texts_arg(x)
  check_form_arguments(form, alphabet, NULL)
  if (!is.null(size)) {
    # A byte count of a decoded text, which R counts in 32 bits.
    check_number(size, "size", sprintf("NULL or a byte count: a single whole number from 0 to %d",
                                       .Machine$integer.max),
                 min = 0, max = .Machine$integer.max, whole = TRUE)
  }
  check_flag(whitespace, "whitespace")
  result <- kavo_call(kavo_c_decode_with, x, form, alphabet, size, whitespace,
                      .names = c(text = "x"))
  reason <- attr(result, "reason", exact = TRUE)
  if (!is.null(reason)) {
    attr(result, "reason") <- NULL
    warn_undecoded(x, result, form, reason, whitespace)
  }
  named_like(result, x)
}

# Texts that did not decode become NULL, as R's coercions make NA: with a
# warning that says how many, which, and what was wrong with the first.
warn_undecoded <- function(x, result, form, reason, whitespace) {
  failed <- which(vapply(result, is.null, logical(1)) & !is.na(x))
  shown <- paste(utils::head(failed, 5L), collapse = ", ")
  if (length(failed) > 5L) shown <- sprintf("%s, ... (%d in all)", shown, length(failed))
  if (!whitespace && startsWith(reason, "white space")) {
    reason <- paste0(reason, "; `whitespace = TRUE` skips it")
  }
  message <- sprintf(
    "kavo: %d text%s did not decode as %s and gave NULL (element%s %s); element %d: %s",
    length(failed), if (length(failed) == 1L) "" else "s", form,
    if (length(failed) == 1L) "" else "s", shown, failed[[1L]], reason
  )
  warning(structure(
    class = c("kavo_warning_undecoded", "kavo_warning", "warning", "condition"),
    list(message = message, call = kavo_caller())
  ))
}

# `alphabet` and `sep` belong to one form each; given with another they
# would be ignored, so they are refused.
check_form_arguments <- function(form, alphabet, sep) {
  if (!is.character(form) || length(form) != 1L || is.na(form)) return()
  if (form != "alphabet") {
    check_unused(alphabet, "alphabet", sprintf("with form \"%s\", only with \"alphabet\"", form))
  }
  if (!(form %in% c("proquint", "words"))) {
    check_unused(sep, "sep", sprintf("with form \"%s\", only with \"proquint\" and \"words\"", form))
  }
}
