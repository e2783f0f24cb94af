#' Check CUID2 texts and texts against an alphabet
#'
#' `cuid2_status()` checks that each text is 2 to 32 characters of `0-9`
#' and `a-z`: status 3 when it begins with a letter, as every CUID2 does, 2
#' when it begins with a digit, 0 otherwise. `charset_status()` gives 3 when
#' every byte of a text is one of the bytes of `alphabet`, and 0 for the
#' empty text or any other byte.
#'
#' @param x A character vector.
#' @param alphabet A string of ASCII characters, the allowed symbols.
#' @return An integer vector as long as `x`, `NA` where `x` is `NA`.
#' @seealso [cuid2_generate()] to make CUID2s; [id_detect()], which also tries CUID2; [nanoid_generate()] for random
#'   texts over an alphabet.
#' @export
#' @examples
#' cuid2_status(c("tz4a98xxat96iws9zmbrgj3a", "1abc", "A", NA))
#' charset_status(c("cab", "abd", ""), "abc")
cuid2_status <- function(x) {
  x <- texts_arg(x)
  named_like(kavo_call(kavo_c_cuid2, x), x)
}

#' @rdname cuid2_status
#' @export
charset_status <- function(x, alphabet) {
  x <- texts_arg(x)
  check_string(alphabet, "alphabet")
  named_like(kavo_call(kavo_c_charset, enc2utf8(x), enc2utf8(alphabet)), x)
}
