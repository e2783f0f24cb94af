#' Identifiers as bytes
#'
#' `id_to_raw()` reads identifiers of a fixed-width format into a raw matrix
#' with one column per identifier, most significant byte first.
#' `id_from_raw()` turns such bytes back into canonical text.
#'
#' @param x For `id_to_raw()`, a character vector of identifiers in the
#'   format's default form; `NA` and invalid texts give a column of zeros.
#'   For `id_from_raw()`, a raw matrix with one column per identifier (as
#'   `id_to_raw()` makes it), or a raw vector of whole identifiers one after
#'   another.
#' @param format The format name, one of the fixed-width formats of
#'   [id_formats()].
#' @param na `NULL`, or a logical vector with one entry per identifier:
#'   `TRUE` gives `NA` in place of that identifier's text.
#' @return `id_to_raw()`: a raw matrix with as many rows as the format has
#'   bytes. `id_from_raw()`: a character vector with one text per
#'   identifier.
#' @export
#' @examples
#' x <- c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", NA)
#' bytes <- id_to_raw(x, "uuid")
#' bytes
#' id_from_raw(bytes, "uuid", na = is.na(x))
id_to_raw <- function(x, format) {
  kavo_call(kavo_c_bytes, x, format)
}

#' @rdname id_to_raw
#' @export
id_from_raw <- function(x, format, na = NULL) {
  if (is.null(na)) {
    count <- if (is.matrix(x)) ncol(x) else length(x) %/% max(1L, format_bytes(format))
    na <- logical(count)
  }
  kavo_call(kavo_c_from_bytes, x, format, na)
}

# Width in bytes of a format, 0 when it is unknown or has none (the routine
# then names the fault).
format_bytes <- function(format) {
  catalogue <- kavo_call(kavo_c_formats)
  width <- catalogue$width[match(format[1L], catalogue$format)] %/% 8L
  if (length(width) != 1L || is.na(width)) 0L else width
}

#' Sort keys of identifiers
#'
#' Makes for each identifier a text whose byte order is the order of the
#' identifiers' binary values: the type prefix and `"_"` (TypeID only), then
#' the bytes in lower-case hexadecimal. Sort them with `method = "radix"`
#' (or in the C locale) to sort the identifiers.
#'
#' @inheritParams id_to_raw
#' @param x A character vector of identifiers in the format's default form.
#' @return A character vector, `NA` where `x` is invalid or `NA`.
#' @export
#' @examples
#' x <- c("FFFFFFFF-0000-4000-8000-000000000000", "0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6f")
#' id_sort_key(x, "uuid")
#' x[order(id_sort_key(x, "uuid"), method = "radix")]
id_sort_key <- function(x, format) {
  kavo_call(kavo_c_key, x, format)
}
