#' Generate NanoIDs
#'
#' A NanoID is a run of `size` symbols drawn uniformly at random from an
#' alphabet. Random bytes that would favour some symbols (those at or above
#' the largest multiple of the alphabet's size not above 256) are dropped.
#' Each symbol is one byte of the alphabet's text.
#'
#' @param n Number of NanoIDs to make.
#' @param size Symbols per identifier.
#' @param alphabet A string of 2 to 127 distinct ASCII characters (symbols
#'   are bytes, so a multibyte character would be split; a repeated symbol
#'   would be drawn more often than the others); the default is
#'   [nanoid_alphabet], the 64-symbol URL-safe alphabet of the NanoID format.
#' @param random `NULL` for the system's random source, or a raw vector of
#'   bytes to use in order (for reproducible output); bytes that run out
#'   raise an error of class `kavo_error_argument`.
#' @return A character vector of `n` NanoIDs of `size` symbols each.
#' @seealso [charset_status()] to check texts against an alphabet; [raw_encode()]
#'   with `form = "alphabet"` to write given bytes over an alphabet.
#' @export
#' @examples
#' nanoid_generate(3)
#' nanoid_generate(2, size = 8, alphabet = "0123456789abcdef")
nanoid_generate <- function(n = 1, size = 21, alphabet = nanoid_alphabet, random = NULL) {
  n <- check_count(n)
  check_number(size, "size", "a single non-negative whole number", min = 0, whole = TRUE)
  # A repeated symbol would be drawn more often than the others, and an
  # alphabet of one symbol makes every identifier the same.
  check_alphabet(alphabet, "a string of 2 or more distinct ASCII symbols", fewest = 2L,
                 repeats = ", and would be drawn more often than the others")
  result <- kavo_call(kavo_c_nanoid, n, size, enc2utf8(alphabet), random)
  if (is.integer(result)) {
    kavo_abort(sprintf("kavo: `random` ran out of bytes at identifier %d", result))
  }
  kavo_generated(result)
}

#' The NanoID alphabet
#'
#' The 64 URL-safe symbols (`A-Z`, `a-z`, `0-9`, `_` and `-`) from which
#' [nanoid_generate()] draws by default, in the order of the NanoID format's
#' own generator, so that equal random bytes give its symbols.
#'
#' @format A string of 64 characters.
#' @seealso [nanoid_generate()]; [charset_status()] to check texts against it.
#' @export
#' @examples
#' nanoid_alphabet
#' nchar(nanoid_alphabet)
#' charset_status(nanoid_generate(2), nanoid_alphabet)
nanoid_alphabet <- "useandom-26T198340PX75pxJACKVERYMINDBUSHWOLF_GQZbfghjklqvwyzrict"
