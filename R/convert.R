#' Rewrite identifiers in another text form
#'
#' Reads identifiers written in the form `from` and writes them in the form
#' `to`. With `to = NULL` the result is the canonical text, which for
#' instance turns upper-case UUIDs into lower case.
#'
#' @param x A character vector of identifiers.
#' @param format The format name, one of the fixed-width formats of
#'   [id_formats()].
#' @param to `NULL` for the default form, or the name of one of the format's
#'   other forms (the `forms` column of [id_formats()]).
#' @param from The form `x` is written in: `"any"` (the forms listed in
#'   [id_status()]), `NULL` for the default form, or one named form.
#' @return A character vector of texts in the form `to`, `NA` where `x` is
#'   invalid or `NA`.
#' @seealso [id_canonical()] to read other forms; [id_recode()] to change the
#'   format; [raw_encode()] for the encodings behind the forms.
#' @export
#' @examples
#' x <- "017F22E2-79B0-7CC3-98C4-DC0C0C07398F"
#' id_convert(x, "uuid")
#' id_convert(x, "uuid", to = "base58")
#' id_convert(x, "uuid", to = "proquint")
#' id_convert("{017f22e2-79b0-7cc3-98c4-dc0c0c07398f}", "uuid", to = "compact")
#' w <- id_convert(x, "uuid", to = "words")
#' id_convert(w, "uuid", from = "words")
id_convert <- function(x, format, to = NULL, from = "any") {
  input <- ids_arg(x, format)
  named_like(kavo_call(kavo_c_convert, input$ids, input$format, to, from), x)
}
