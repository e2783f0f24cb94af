#' Identifiers as bytes
#'
#' `id_to_raw()` reads identifiers of a fixed-width format into bytes, most
#' significant byte first: a raw matrix with one column per identifier, or
#' a list of raw vectors, the form in which database drivers (DBI) store
#' BLOBs. `id_from_raw()` turns such bytes back into canonical text.
#'
#' For databases: `as = "blob"` gives the same list with the class of the
#' blob package, which DBI drivers such as RSQLite and RPostgres write as
#' BLOB or `bytea`. A driver that does not know that class may store
#' something else without an error: RPostgreSQL writes the text `"<raw>"`
#' for each blob, and the deparsed R code for each element of a plain list.
#' For it, `as = "bytea"` gives PostgreSQL's hexadecimal
#' text of `bytea` (`"\\x"` and two hexadecimal digits per byte), which
#' PostgreSQL reads into a `bytea` column (append with `dbWriteTable()` to a
#' table made with that column, or cast a parameter: `$1::bytea`). Reading a
#' `bytea` column, RPostgreSQL gives these texts (with the server's default
#' `bytea_output = 'hex'`), and `id_from_raw()` reads them, in either case.
#'
#' Absent stays absent: `id_to_raw()` writes a column of zeros for `NA` and
#' for invalid texts (the zero bytes are also a valid identifier, the nil
#' UUID for instance), and marks those columns in the logical attribute
#' `"na"` of the matrix; `id_from_raw()` gives `NA` for the marked columns,
#' so a round trip keeps `NA`. In a list, such elements are `NULL` (a
#' database NULL), and `id_from_raw()` reads `NULL` elements as `NA`.
#' Invalid texts (not `NA`) give a warning that says how many there were
#' and which, as R's coercions do.
#'
#' The marks do not survive subsetting: `m[, 2:4]`, `cbind()`, `apply()` and
#' the like drop the attribute `"na"`, and the zero columns then read back
#' as identifiers (the nil UUID). Keep the marks yourself and give them as
#' `na`, or use `as = "list"`, whose `NULL` elements need no marks.
#'
#' @param x For `id_to_raw()`, a character vector of identifiers. For
#'   `id_from_raw()`, a raw matrix with one column
#'   per identifier (as `id_to_raw()` and the generators' `as = "raw"` make
#'   it), a raw vector of whole identifiers one after another, or a list of
#'   raw vectors of one identifier each (`NULL` elements give `NA`), such as
#'   a BLOB column read from a database.
#' @param format The format name, one of the fixed-width formats of
#'   [id_formats()].
#' @param as For `id_to_raw()`, `"matrix"` for a raw matrix, `"list"` for a
#'   list of raw vectors with `NULL` for `NA` and invalid texts, `"blob"`
#'   for that list as a blob (needs the blob package), or `"bytea"` for
#'   PostgreSQL's `bytea` texts with `NA` for `NA` and invalid texts.
#'   For `id_from_raw()`, `"text"` for canonical texts, or `"id"` for an
#'   identifier vector ([as_id()]), made from the bytes without texts.
#' @param form The form `x` is written in (see [id_fields()]).
#' @param byte_order `"big"` for the bytes most significant first, as
#'   RFC 9562 lays out a UUID and as PostgreSQL's `uuid` and every other
#'   format store them, or `"guid"` (UUIDs only) for the GUID order of SQL
#'   Server's `uniqueidentifier`, .NET's `Guid.ToByteArray()`, Windows
#'   GUIDs and Python's `UUID.bytes_le`: the first three fields (4, 2 and 2
#'   bytes) least significant byte first, the last 8 bytes as they are.
#'   `id_from_raw()` reads bytes in this order, `id_to_raw()` writes them in
#'   it. The text is the same either way.
#' @param na `NULL`, or a logical vector with one entry per identifier:
#'   `TRUE` gives `NA` in place of that identifier's text, in addition to the
#'   columns marked by `id_to_raw()` and the `NULL` elements of a list.
#' @return `id_to_raw()`: a raw matrix with as many rows as the format has
#'   bytes and the attribute `"na"`, a list of raw vectors, a blob or a
#'   character vector.
#'   `id_from_raw()`: a character vector with one text per identifier.
#' @seealso [id_sort_key()] for a text that sorts as the bytes do; [raw_encode()]
#'   to write bytes in other encodings.
#' @export
#' @examples
#' x <- c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", NA)
#' bytes <- id_to_raw(x, "uuid")
#' bytes
#' id_from_raw(bytes, "uuid")
#' blobs <- id_to_raw(x, "uuid", as = "list")
#' id_from_raw(blobs, "uuid")
#' id_to_raw("{017F22E2-79B0-7CC3-98C4-DC0C0C07398F}", "uuid")[, 1]
#' # The same UUID in the GUID byte order of SQL Server and .NET:
#' guid <- id_to_raw(x[1], "uuid", byte_order = "guid")
#' guid[, 1]
#' id_from_raw(guid, "uuid", byte_order = "guid")
#' bytea <- id_to_raw(x, "uuid", as = "bytea")
#' bytea
#' id_from_raw(bytea, "uuid")
#' \dontrun{
#' # PostgreSQL through RPostgreSQL: bytea texts into a bytea column.
#' DBI::dbExecute(con, "CREATE TABLE events (id bytea)")
#' DBI::dbWriteTable(con, "events", data.frame(id = id_to_raw(x, "ulid", as = "bytea")),
#'                   append = TRUE, row.names = FALSE)
#' id_from_raw(DBI::dbGetQuery(con, "SELECT id FROM events")$id, "ulid")
#' }
id_to_raw <- function(x, format, as = c("matrix", "list", "blob", "bytea"), form = "any",
                      byte_order = c("big", "guid")) {
  shapes <- c("matrix", "list", "blob", "bytea")
  as <- if (identical(as, shapes)) "matrix" else check_choice(as, "as", shapes)
  if (as == "blob" && !requireNamespace("blob", quietly = TRUE)) {
    kavo_abort("kavo: `as = \"blob\"` needs the blob package")
  }
  listed <- as %in% c("list", "blob")
  database_shape <- function(bytes) {
    if (byte_order == "guid") bytes <- guid_byte_swap(bytes)
    switch(as, blob = blob::as_blob(bytes), bytea = bytea_text(bytes), bytes)
  }
  input <- ids_arg(x, format)
  format <- input$format
  byte_order <- check_byte_order(byte_order, format)
  bytes <- kavo_call(kavo_c_to_raw, input$ids, format, form, listed)
  # Few texts are marked as a rule: only those are looked at again.
  marked <- which(if (listed) lengths(bytes) == 0L else attr(bytes, "na"))
  became <- switch(as, matrix = paste(c("a zero column", "zero columns"), "marked in attribute \"na\""),
                   bytea = c("NA", "NA"), c("NULL", "NULL"))
  warn_invalid(marked[!is.na(x[marked])], format, became)
  named_like(database_shape(bytes), x)
}

# PostgreSQL's hexadecimal text of bytea, one per column, NA for the marked
# columns.
bytea_text <- function(bytes) {
  hex <- raw_encode(bytes, "hex")
  hex[!is.na(hex)] <- paste0("\\x", hex[!is.na(hex)])
  hex
}

#' @rdname id_to_raw
#' @export
id_from_raw <- function(x, format, na = NULL, as = c("text", "id"), byte_order = c("big", "guid")) {
  check_format_given(format)
  if (is.character(x)) x <- bytea_bytes(x)
  if (check_byte_order(byte_order, format) == "guid") x <- guid_byte_swap(x)
  if (!identical(as, c("text", "id")) && check_choice(as, "as", c("text", "id")) == "id") {
    check_string(format, "format")
    return(vector_from_bytes(x, format, na, check = TRUE))
  }
  if (is.list(x)) {
    absent <- logical(length(x))
  } else if (is.raw(x)) {
    width <- format_bytes(format)
    if (is.matrix(x) && width > 0L && nrow(x) != width) {
      kavo_abort(sprintf("kavo: `x` must be a raw matrix of %d rows (one column per identifier), not %d rows",
                         width, nrow(x)))
    }
    count <- if (is.matrix(x)) ncol(x) else length(x) %/% max(1L, width)
    absent <- na_marks(x, count)
  } else {
    abort_argument("x", "a raw matrix, a raw vector, a list of raw vectors or bytea texts", x)
  }
  if (!is.null(na)) {
    if (!is.logical(na) || length(na) != length(absent)) {
      abort_argument("na", sprintf("NULL or a logical vector of one entry per identifier (%d)",
                                   length(absent)), na)
    }
    absent <- absent | na %in% TRUE
  }
  named_like(kavo_call(kavo_c_from_raw, unclass(x), format, absent), x)
}

# The columns that id_to_raw() marked as NA or invalid: its attribute "na",
# when it still fits the bytes.
na_marks <- function(x, count = ncol(x)) {
  marks <- attr(x, "na", exact = TRUE)
  if (is.logical(marks) && length(marks) == count) marks %in% TRUE else logical(count)
}

# Width in bytes of a format, 0 when it is unknown or has none (the routine
# then names the fault).
format_bytes <- function(format) {
  width <- rules()$bytes[match(format[1L], names(rules()$bytes))]
  if (length(width) != 1L || is.na(width)) 0L else unname(width)
}

#' Sort keys of identifiers
#'
#' Makes for each identifier a text whose byte order is the order of the
#' identifiers' binary values: the type prefix and `"_"` (TypeID only), then
#' the bytes in lower-case hexadecimal. Sort them with `method = "radix"`
#' (or in the C locale) to sort the identifiers.
#'
#' @inheritParams id_to_raw
#' @param x A character vector of identifiers.
#' @return A character vector of keys, `NA` where `x` is invalid or `NA`.
#' @seealso [id_to_raw()] for the bytes; [id_time()] for the times behind the
#'   order.
#' @export
#' @examples
#' x <- c("FFFFFFFF-0000-4000-8000-000000000000", "0f6ad6c4-5e8b-4d3a-9c7e-2a1b3c4d5e6f")
#' id_sort_key(x, "uuid")
#' x[order(id_sort_key(x, "uuid"), method = "radix")]
id_sort_key <- function(x, format, form = "any") {
  input <- ids_arg(x, format)
  named_like(kavo_call(kavo_c_sort_key, input$ids, input$format, form), x)
}
