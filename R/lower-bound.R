#' The smallest identifier at a time
#'
#' `id_lower_bound()` gives, for each time, the smallest identifier of a
#' time-ordered format whose time field holds that time: the time field
#' written as the generators write it, the version and variant bits where
#' the format has them, and every other bit zero. Identifiers of these
#' formats sort by their time first, so the half-open range
#' `id >= id_lower_bound(t1) & id < id_lower_bound(t2)` selects exactly the
#' identifiers whose time field lies in `[t1, t2)`. This works wherever
#' identifiers compare as their bytes do: in SQL on PostgreSQL's `uuid` and
#' `bytea` columns, on BLOBs, on `BIGINT` Snowflakes of a 63-bit layout, and
#' in R on identifier vectors ([as_id()]) and on [id_sort_key()] texts.
#'
#' An upper bound made by filling the other bits with ones is not one: a
#' generator whose counter runs out within a time unit moves on to the next
#' one, and counters and random bits fill the whole space below the next
#' unit's smallest identifier. Use the next bound, exclusive, instead.
#'
#' Times are cut to the format's time unit as the generators cut them
#' (\Sexpr[results=text,stage=render]{kavo:::doc_bound_units()}; the
#' layout's unit for Snowflake), so a range is
#' exact when its ends are whole units and otherwise covers the units that
#' hold them. A time before the format's epoch gives the smallest
#' identifier of all, which every identifier is at least; a time past the
#' last one the time field holds is an error, as no identifier lies beyond.
#'
#' @section Dates and texts are read in UTC:
#' A Date is read as its midnight UTC, and an ISO 8601 text without an
#' offset (`"2024-05-01"`, `"2024-05-01 08:00"`) as UTC, never in the
#' session's time zone: `id_lower_bound(Sys.Date())` is the start of today
#' in UTC, which outside UTC is not the start of the local day. For local
#' days give POSIXct times in the local zone, such as
#' `as.POSIXct(format(Sys.Date() + 0:1))` for today and tomorrow, or a text
#' with its offset (`"2024-05-01T00:00+02:00"`).
#'
#' @param time Times: POSIXct, POSIXlt, Date (midnight UTC, not local
#'   midnight), ISO 8601 texts (UTC unless they have an offset, not local
#'   time) or seconds since 1970-01-01 UTC. `NA` gives `NA`.
#' @param format One of \Sexpr[results=rd,stage=render]{kavo:::doc_choices(kavo:::bound_formats())}
#' @param layout For `"snowflake"`, the layout (see [snowflake_layout()]);
#'   its first part must be the time (after the unused top bit of a 63-bit
#'   layout). Node and sequence parts are zero in the bounds.
#' @param version For `"uuid"`, the version: `NULL` or 7 for version 7, or
#'   6.
#' @param as `"text"` for the identifiers in the format's default form,
#'   `"raw"` for their bytes as a raw matrix with one column per time (as
#'   [id_to_raw()] gives them, `NA` columns marked in its attribute `"na"`),
#'   or `"id"` for an identifier vector ([as_id()]), which compares with
#'   other identifier vectors of its format by bytes.
#' @return A character vector as long as `time`, a raw matrix or an
#'   identifier vector.
#' @seealso [id_time()] for the time of an identifier; [id_sort_key()] to
#'   compare identifiers in R; [id_to_raw()] for bytes that a database
#'   compares.
#' @export
#' @examples
#' day <- as.POSIXct(c("2024-05-01", "2024-05-02"), tz = "UTC")
#' bounds <- id_lower_bound(day, "uuid")
#' bounds
#' # Identifiers made on 1 May 2024, in R:
#' x <- uuid_generate(3, time = day[1] + c(-1, 0, 86399.999))
#' key <- id_sort_key(x, "uuid")
#' key >= id_sort_key(bounds[1], "uuid") & key < id_sort_key(bounds[2], "uuid")
#' ids <- as_id(x, "uuid")
#' lower <- id_lower_bound(day, "uuid", as = "id")
#' ids >= lower[1] & ids < lower[2]
#' # ... and in SQL, with the bounds as parameters:
#' # SELECT * FROM events WHERE id >= $1::uuid AND id < $2::uuid
#'
#' # Today and tomorrow from local midnight (a Date is midnight UTC):
#' local_days <- as.POSIXct(format(Sys.Date() + 0:1))
#' id_lower_bound(local_days, "uuid")
#'
#' id_lower_bound(day, "ksuid")
#' twitter <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"),
#'                             epoch = 1288834974.657, unit = 0.001)
#' id_lower_bound(day, "snowflake", layout = twitter)
id_lower_bound <- function(time, format, layout = NULL, version = NULL, as = c("text", "raw", "id")) {
  formats <- bound_formats()
  check_format_given(format, formats)
  seconds <- bound_seconds(time)
  format <- check_choice(format, "format", formats)
  if (format == "snowflake") {
    if (is.null(layout)) abort_missing("layout", "the Snowflake layout (snowflake_layout())")
    layout_arg(layout)
    if (layout$kinds[[1L]] != 0L) {
      abort_argument("layout", "a layout whose first part is the time", layout$kinds)
    }
  } else {
    check_unused(layout, "layout", "with Snowflake identifiers only")
  }
  if (format == "uuid") {
    version <- if (is.null(version)) 7 else check_choice(version, "version", bound_uuid_versions)
    format_key <- paste0("uuid", version)
  } else {
    check_unused(version, "version", "with UUIDs only")
    format_key <- format
  }
  as <- check_as(as)

  absent <- is.na(seconds)
  seconds[absent] <- 0
  units <- bound_units(seconds, format_key, layout)
  units[absent] <- NA
  bytes <- kavo_call(kavo_c_lower_bound, format_key, units, layout$bits, layout$kinds)
  attr(bytes, "na") <- absent
  switch(as, raw = bytes, id = id_from_raw(bytes, format, as = "id"), id_from_raw(bytes, format))
}

# The formats whose smallest identifier of a time is one with that time, as
# the routine that writes the bounds finds them (UPID, whose time only its
# version 6 defines, in the last four bits, is not one).
bound_formats <- function() kavo_call(kavo_c_bound_formats)

# The UUID versions whose bounds id_lower_bound() gives.
bound_uuid_versions <- c(6, 7)

# The format_facts() rows whose times id_lower_bound() writes: each format
# of bound_formats() but Snowflake, whose layout the call gives, and for
# UUIDs one per version.
bound_keys <- function() {
  formats <- setdiff(bound_formats(), "snowflake")
  unlist(lapply(formats, function(f) if (f == "uuid") paste0(f, bound_uuid_versions) else f))
}

# Times as seconds, as the generators read them; NA kept.
bound_seconds <- function(time) {
  if (is.logical(time) && all(is.na(time))) return(rep(NA_real_, length(time)))
  time_seconds(time, must = paste("times:", time_kinds), keep_na = TRUE)
}

# Times in the unit the format's generating routine reads them, cut as the
# generators' R functions cut them (time_us(), whole_seconds()): UUIDv6 to
# the nearest microsecond, the others to whole units. The routine turns
# them into the format's count and places it into bytes.
bound_units <- function(seconds, format_key, layout) {
  if (format_key == "snowflake") return(time_units(seconds, layout$epoch, layout$unit))
  if (format_key == "uuid6") return(round(seconds * 1e6))
  time_units(seconds, 0, format_facts()$reads[[format_key]])
}
