#' Word lists built into kavo
#'
#' Returns one of the two constant word lists that the package carries: the
#' niceware list of 65,536 words behind the "words" encoding (entry `i` is
#' the word for the 16-bit value `i - 1`), or the default Sqids blocklist of
#' 560 words.
#'
#' @param name `"niceware_words"` or `"sqids_blocklist"`.
#' @return A character vector of the list's words in stored order.
#' @seealso [raw_encode()] and [raw_decode()] with `form = "words"`, which
#'   use the niceware list; [sqids_encode()], whose `blocklist` defaults to
#'   the Sqids list.
#' @export
#' @examples
#' head(word_table("niceware_words"))
#' length(word_table("sqids_blocklist"))
word_table <- function(name) {
  check_string(name, "name")
  tables <- c("niceware_words", "sqids_blocklist")
  if (!(name %in% tables)) {
    shown <- if (nchar(name, "chars") > 40L) paste0(substr(name, 1L, 40L), "...") else name
    kavo_abort(sprintf("kavo: `name` must be one of %s, not \"%s\"",
                       paste0("\"", tables, "\"", collapse = ", "), shown))
  }
  kavo_call(kavo_c_table, name)
}
