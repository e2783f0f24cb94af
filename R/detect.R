#' Which formats a text is valid in
#'
#' Tries each text against the formats in catalogue order (see
#' [id_formats()]), each in the forms that `form = "any"` reads (see
#' [id_status()]; for UUIDs: hyphenated in either case, 32 digits, braced
#' and URN): the fixed-width formats, CUID2 and CID. NanoID and Sqids are never reported, since nearly every short
#' text is one. Many short texts are valid in more than one format: every
#' decimal number up to 2^64 - 1 is a Snowflake, and every 2 to 32
#' lower-case letters and digits that begin with a letter make a CUID2.
#'
#' @param x A character vector.
#' @param first If `TRUE`, return only the first matching format per text.
#' @return With `first = FALSE`, a list as long as `x` of character vectors
#'   of format names (empty where no format matches, `NA` for `NA`); with
#'   `first = TRUE`, a character vector holding the first matching format or
#'   `NA`.
#' @seealso [id_status()] once the format is known; [id_formats()] for the
#'   catalogue order.
#' @export
#' @examples
#' id_detect(c("01890a5d-ac96-774b-bcce-b302099a8057", "01ARZ3NDEKTSV4RRFFQ69G5FAV", "hello"))
#' id_detect(c("9m4e2mr0ui3e8a215n4g", "12345"), first = TRUE)
#' id_detect("{01890A5D-AC96-774B-BCCE-B302099A8057}", first = TRUE)
id_detect <- function(x, first = FALSE) {
  check_flag(first, "first")
  UseMethod("id_detect")
}

#' @export
id_detect.default <- function(x, first = FALSE) {
  x <- texts_arg(x)
  named_like(kavo_call(kavo_c_detect, x, first), x)
}

# An identifier vector knows its format.
#' @export
id_detect.kavo_id <- function(x, first = FALSE) {
  found <- ifelse(is.na(x), NA_character_, format_of(x))
  named_like(if (first) found else as.list(found), x)
}

#' Creation time of identifiers
#'
#' Takes out the time at which each identifier was made, as a POSIXct in
#' UTC, for plotting, filtering or ordering rows without a separate
#' timestamp column. The resolution is the format's own time unit (the
#' `time_unit` column of [id_formats()]), except that the 100-ns ticks of
#' UUID versions 1 and 6 come out as close as a POSIXct holds them (about a
#' microsecond).
#'
#' A Snowflake's time depends on the layout it was made with, which its
#' text does not carry: for Snowflakes `id_time()` is an error that points
#' to [snowflake_unpack()], which takes the layout.
#'
#' @inheritParams id_fields
#' @return A POSIXct vector in UTC as long as `x`: the time each identifier
#'   carries, `NA` where the identifier is invalid or carries no time (UUID
#'   versions 2 to 5 and 8, and the formats without a fixed width).
#' @seealso [id_fields()] for every field at once; [id_sort_key()] to order
#'   identifiers by their bytes.
#' @export
#' @examples
#' id_time("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid")
#' id_time("{017F22E2-79B0-7CC3-98C4-DC0C0C07398F}", "uuid")
id_time <- function(x, format, form = "any") {
  input <- ids_arg(x, format)
  if (identical(input$format, "snowflake")) {
    kavo_abort(paste("kavo: a Snowflake's time depends on the layout it was made with;",
                     "use snowflake_unpack(x, layout) with that layout"))
  }
  named_like(.POSIXct(kavo_call(kavo_c_time, input$ids, input$format, form), tz = "UTC"), x)
}

#' The same bytes as another format
#'
#' Reads identifiers of one format and writes their bytes as another format of
#' the same width: a UUID as a TypeID without prefix or as a ULID, and back.
#'
#' @param x A character vector of identifiers of format `from`.
#' @param from,to Format names of equal width (see [id_formats()]).
#' @param form The form `x` is written in (see [id_fields()]).
#' @return A character vector as long as `x`: the text in format `to`, `NA`
#'   where `x` is missing or invalid, or where its bytes have no text in
#'   format `to`. Every 16 bytes have a text in each of the 16-byte formats
#'   (UUID, ULID, TypeID, UPID, SCRU128), so among these only missing or
#'   invalid input gives `NA`.
#' @seealso [id_convert()] for other text forms of the same format; [id_to_raw()]
#'   for the bytes themselves.
#' @export
#' @examples
#' u <- "01890a5d-ac96-774b-bcce-b302099a8057"
#' t <- id_recode(u, "uuid", "typeid")
#' t
#' id_recode(t, "typeid", "uuid")
#' id_recode(u, "uuid", "ulid")
id_recode <- function(x, from, to, form = "any") {
  input <- ids_arg(x, from, "from")
  from <- input$format
  check_string(from, "from")
  check_string(to, "to")
  bytes <- kavo_call(kavo_c_to_raw, input$ids, from, form, FALSE, .names = c(format = "from"))
  width_to <- nrow(kavo_call(kavo_c_to_raw, character(), to, NULL, FALSE, .names = c(format = "to")))
  if (nrow(bytes) != width_to) {
    kavo_abort(sprintf("kavo: `from` and `to` must be formats of equal width, not \"%s\" (%d bytes) and \"%s\" (%d bytes)",
                       from, nrow(bytes), to, width_to))
  }
  # Identifiers stay identifiers, of the other format.
  if (input$vector) return(with_attributes_of(kavo_call(kavo_c_id_from_raw, bytes, to, attr(bytes, "na"), TRUE,
                                              .names = c(format = "to")), names = names(x)))
  out <- kavo_call(kavo_c_from_raw, bytes, to, attr(bytes, "na"), .names = c(format = "to"))
  again <- kavo_call(kavo_c_status, out, to, NULL, NA_real_, 0, FALSE)[[2L]]
  out[!is.na(again) & again == 0L] <- NA_character_
  named_like(out, x)
}
