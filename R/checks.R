#' Check CUID2 texts and texts against an alphabet
#'
#' `cuid2_status()` checks that each text is 2 to 32 characters of `0-9`
#' and `a-z` beginning with a letter, as every CUID2 does: status 3 when it
#' is, 0 otherwise (a text that begins with a digit included; [id_check()]
#' says why a text fails). `charset_status()` gives 3 when every byte of a
#' text is one of the bytes of `alphabet`, and 0 for the empty text or any
#' other byte. Both give the codes of the one scale of [id_status()].
#'
#' @param x A character vector.
#' @param alphabet A string of ASCII characters, the allowed symbols.
#' @return An integer vector as long as `x`, `NA` where `x` is `NA`.
#' @seealso [cuid2_generate()] to make CUID2s; [id_detect()], which also tries CUID2; [nanoid_generate()] for random
#'   texts over an alphabet.
#' @export
#' @examples
#' cuid2_status(c("tz4a98xxat96iws9zmbrgj3a", "1abc", "A", NA))
#' id_check("1abc", "cuid2")$reason
#' charset_status(c("cab", "abd", ""), "abc")
cuid2_status <- function(x) {
  x <- texts_arg(x)
  status <- kavo_call(kavo_c_cuid2, x)
  # The routine's 2 (a valid text that begins with a digit) is no CUID2 on
  # the one scale; id_check() gives the reason.
  status[status == 2L] <- 0L
  named_like(status, x)
}

#' @rdname cuid2_status
#' @export
charset_status <- function(x, alphabet) {
  x <- texts_arg(x)
  check_string(alphabet, "alphabet")
  # Symbols are bytes: an alphabet of other characters would be split into
  # bytes that are not characters of their own.
  if (any(charToRaw(alphabet) > as.raw(0x7f))) {
    kavo_abort("kavo: `alphabet` must be ASCII, one byte per symbol")
  }
  named_like(kavo_call(kavo_c_charset, enc2utf8(x), enc2utf8(alphabet)), x)
}
