#' Take identifiers apart
#'
#' Reads identifiers of one format and reports what each one carries: its
#' creation time, version and variant, node, sequence, random bits (as
#' lower-case hexadecimal), type prefix and process. Values an identifier
#' does not carry are `NA`; invalid and missing texts, and every text of a
#' format without a fixed width (which carries none of these fields), give a
#' row of `NA`.
#'
#' @param x A character vector of identifiers.
#' @param format The format name, one of the formats of [id_formats()].
#' @param form The form `x` is written in: `"any"` (every form listed in
#'   [id_status()]), `NULL` for the default form only, or one named form
#'   (the `forms` column of [id_formats()]). Every function that reads
#'   identifier texts takes the same forms.
#' @return A data frame with one row per element of `x` and columns `time`
#'   (POSIXct, UTC), `time_unit`, `version`, `variant`, `node`, `sequence`,
#'   `random`, `prefix` and `process`.
#' @seealso [id_time()] for the time alone; [formats] for what each format's
#'   fields hold; [snowflake_unpack()] for Snowflake identifiers, whose
#'   fields depend on their layout.
#' @export
#' @examples
#' id_fields(c("01890a5d-ac96-774b-bcce-b302099a8057", NA), "uuid")
#' id_fields("{01890A5D-AC96-774B-BCCE-B302099A8057}", "uuid")
id_fields <- function(x, format, form = "any") {
  input <- ids_arg(x, format)
  cols <- kavo_call(kavo_c_fields_in, input$ids, input$format, form)
  time <- .POSIXct(cols$time_s + cols$time_ns / 1e9, tz = "UTC")
  named_like(data_frame_of(c(list(time = time), cols[-(1:2)])), x)
}
