#' Generate CUID2s
#'
#' Makes CUID2 identifiers as the format's reference generator does: a
#' random lower-case letter, then `length - 1` base-36 symbols of the
#' SHA3-512 hash (from OpenSSL's libcrypto) of the time in milliseconds, a
#' random salt of `length` symbols, a counter and a fingerprint. The counter
#' starts at a random value in each R process and rises by one per
#' identifier; the letter, the salt, the counter's start and the default
#' fingerprint come from the system's secure random source. A forked
#' process (as in `parallel::mclapply()`) draws a counter and fingerprint
#' of its own. Every result passes [cuid2_status()] with status 3.
#'
#' CUID2s carry no readable time and do not sort in the order made.
#'
#' @param n Number of identifiers.
#' @param length Symbols per identifier, 2 to 32; shorter identifiers
#'   collide sooner.
#' @param fingerprint `NULL` for the process's fingerprint (32 random base-36
#'   symbols drawn once per process), or a string (hashed as UTF-8), for
#'   example a name for the host, mixed into every hash.
#' @return A character vector of `n` CUID2s. Errors of class
#'   `kavo_error_entropy` when the random source fails and
#'   `kavo_error_crypto` when libcrypto cannot compute SHA3-512.
#' @seealso [cuid2_status()] to check CUID2 texts; [nanoid_generate()] for
#'   random identifiers over an alphabet of your choice.
#' @export
#' @examples
#' cuid2_generate(3)
#' cuid2_generate(2, length = 10)
#' cuid2_status(cuid2_generate(2, fingerprint = "worker-7"))
cuid2_generate <- function(n = 1, length = 24, fingerprint = NULL) {
  n <- check_count(n)
  lengths <- rules()$cuid2_length
  check_number(length, "length", paste("a whole number from", range_text(lengths)),
               min = lengths[[1L]], max = lengths[[2L]], whole = TRUE)
  if (!is.null(fingerprint)) check_string(fingerprint, "fingerprint")
  result <- kavo_call(kavo_c_cuid2_generate, n, length, fingerprint, NULL, NULL, NULL, NULL)
  kavo_hashed(kavo_generated(result), "SHA3-512")
}
