# The help topic `formats` joins every roxygen block named `formats`, placed
# on the page by `@order`: this intro first (1), then one section per format,
# kept in the R file of its generator and numbered in page order in steps of
# ten (10 for ULID to 90 for Snowflake), and the time checks last (1000). A
# new format adds its own block beside its generator, with an `@order` in the
# gap where its section belongs.

#' Identifier formats: text forms and fields
#'
#' How each fixed-width format is written, what is accepted on input, and
#' what [id_fields()] reports for it. Every format is read by [id_status()],
#' [id_canonical()], [id_convert()], [id_fields()], [id_to_raw()],
#' [id_from_raw()] and [id_sort_key()] under the name given in each heading.
#' Bytes are most significant first; "hex" below means lower-case
#' hexadecimal digits. A text with any non-ASCII character is invalid.
#'
#' @order 1
#' @seealso [id_formats()] for the catalogue as a data frame; [id_fields()],
#'   [id_status()] and [id_to_raw()], which read these formats.
#' @name formats
#' @examples
#' id_fields(c("01ARYZ6S41TSV4RRFFQ69G5FAV", NA), "ulid")
#' id_fields("user_01h455vb4pex5vsknk084sn02q", "typeid")[, c("version", "prefix")]
#' id_canonical(c("507F1F77BCF86CD799439011", "507f1f77-bcf86cd79943901"), "objectid")
#' id_status(c("0000000000000000000000000", "036z951mhjikzik2gsl81gr7l"), "scru128")
NULL

#' @name formats
#' @order 1000
#' @section Time checks:
#' [id_status()] gives 3 when the identifier's time is not later than
#' `now + allowance`, 2 when it is later, and 1 for the placeholder
#' timestamps and undefined versions named above (and for UUIDs and TypeIDs
#' of the unassigned versions 0 and 9 to 15). With `now = NA` the check fails for every format above but
#' TypeID (which follows the UUID) and Snowflake.
NULL
