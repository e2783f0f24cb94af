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
#' (milliseconds for UUIDv7, ULID and SCRU128; 100 nanoseconds, from
#' microseconds, for UUIDv6; 256 milliseconds for SCRU64; seconds for
#' KSUID, XID and ObjectID; the layout's unit for Snowflake), so a range is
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
#' @param format One of `"uuid"`, `"ulid"`, `"scru128"`, `"scru64"`,
#'   `"ksuid"`, `"xid"`, `"objectid"` and `"snowflake"`.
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
  check_format_given(format, names(time_fields))
  seconds <- bound_seconds(time)
  format <- check_choice(format, "format", names(time_fields))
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
    version <- if (is.null(version)) 7 else check_choice(version, "version", c(6, 7))
    format_key <- paste0("uuid", version)
  } else {
    check_unused(version, "version", "with UUIDs only")
    format_key <- format
  }
  as <- check_as(as)

  absent <- is.na(seconds)
  seconds[absent] <- 0
  fields <- time_fields[[format]](seconds, version, layout)
  late <- which(!absent & fields$time > fields$time_max)
  if (length(late)) {
    kavo_abort(sprintf("kavo: `time` at element %d is past the last time of %s identifiers",
                       late[[1L]], bound_format_names[[format_key]]))
  }
  bytes <- pack_fields(fields$widths, fields$values, absent)
  switch(as, raw = bytes, id = id_from_raw(bytes, format, as = "id"), id_from_raw(bytes, format))
}

bound_format_names <- c(uuid6 = "UUIDv6", uuid7 = "UUIDv7", ulid = "ULID", scru128 = "SCRU128",
                        scru64 = "SCRU64", ksuid = "KSUID", xid = "XID", objectid = "ObjectID",
                        snowflake = "these Snowflake")

# Times as seconds, as the generators read them; NA kept.
bound_seconds <- function(time) {
  if (is.logical(time) && all(is.na(time))) return(rep(NA_real_, length(time)))
  time_seconds(time, must = paste("times:", time_kinds), keep_na = TRUE)
}

# Whole milliseconds as the generators take them.
bound_ms <- function(seconds) time_units(seconds, 0, 0.001)

# 100-ns intervals from 1582-10-15 to 1970-01-01 (RFC 9562), as the count
# above the low 12 bits of a UUIDv6 time; the count itself (about 2^56)
# does not fit a double exactly, so it is split at bit 12 as UUIDv6
# writes it.
uuid_gregorian_offset_high <- 122192928000000000 / 4096

# The time-ordered formats, each as the fields of its bytes from the most
# significant bit on: widths in bits and one vector of values per field
# (whole numbers, exact as doubles), the time field's value in `time` and
# its largest value in `time_max`. Negative times become 0 (the format's
# smallest identifier).
time_fields <- list(
  # UUIDv7: unix_ts_ms 48 | ver 4 | rand_a 12 | var 2 | rand_b 62
  # UUIDv6: time_high and time_mid 48 | ver 4 | time_low 12 | var 2 |
  #         clock_seq 14 | node 48
  uuid = function(seconds, version, layout) {
    if (version == 7) {
      ms <- bound_ms(seconds)
      return(list(widths = c(48, 4, 12, 2, 62), values = list(pmax(ms, 0), 7, 0, 2, 0),
                  time = ms, time_max = 2^48 - 1))
    }
    # Ticks of 100 ns since 1970 are microseconds times ten (the generators
    # take the nearest microsecond); split the microseconds at bit 12 so
    # that every step stays exact.
    us <- round(seconds * 1e6)
    us_high <- us %/% 4096
    low <- 10 * (us %% 4096)
    high <- 10 * us_high + low %/% 4096 + uuid_gregorian_offset_high
    low <- low %% 4096
    before <- high < 0
    high[before] <- 0
    low[before] <- 0
    list(widths = c(48, 4, 12, 2, 62), values = list(high, 6, low, 2, 0),
         time = high, time_max = 2^48 - 1)
  },
  # ULID: timestamp 48 | randomness 80
  ulid = function(seconds, ...) time_first(bound_ms(seconds), 48, 80),
  # SCRU128: timestamp 48 | counter_hi 24 | counter_lo 24 | entropy 32
  scru128 = function(seconds, ...) time_first(bound_ms(seconds), 48, 80),
  # SCRU64: timestamp in 256 ms 40 | node and counter 24
  scru64 = function(seconds, ...) time_first(bound_ms(seconds) %/% 256, 40, 24),
  # KSUID: seconds since 2014-05-13 16:53:20 UTC 32 | payload 128
  ksuid = function(seconds, ...) time_first(bound_ms(seconds) %/% 1000 - ksuid_epoch, 32, 128),
  # XID: seconds 32 | machine 24 | process 16 | counter 24
  xid = function(seconds, ...) time_first(time_units(seconds), 32, 64),
  # ObjectID: seconds 32 | random 40 | counter 24
  objectid = function(seconds, ...) time_first(time_units(seconds), 32, 64),
  # Snowflake: the layout's parts, the time first (after the top bit of a
  # 63-bit layout, always 0).
  snowflake = function(seconds, version, layout) {
    parts <- layout$bits
    top <- if (sum(parts) == 63) 1 else 0
    ticks <- time_units(seconds, layout$epoch, layout$unit)
    values <- c(list(0, pmax(ticks, 0)), rep(list(0), length(parts) - 1L))
    list(widths = c(top, parts), values = values, time = ticks, time_max = 2^parts[[1L]] - 1)
  }
)

# Seconds from 1970 to the KSUID epoch.
ksuid_epoch <- 1400000000

# A time field of `width` bits first, then `rest` zero bits.
time_first <- function(time, width, rest) {
  list(widths = c(width, rest), values = list(pmax(time, 0), 0), time = time,
       time_max = 2^width - 1)
}

# Bytes from fields laid one after another, most significant bit first: a
# raw matrix with one column per element, the columns of `absent` zero and
# marked in the attribute "na" as id_to_raw() marks them. Values are whole
# numbers below 2^64; dividing by powers of two keeps them exact.
pack_fields <- function(widths, values, absent) {
  n <- length(absent)
  keep <- widths > 0
  bits <- do.call(rbind, Map(function(width, value) {
    value <- rep_len(value, n)
    value[absent] <- 0
    outer(2^((width - 1):0), value, function(power, v) (v %/% power) %% 2)
  }, widths[keep], values[keep]))
  width <- nrow(bits) %/% 8L
  bytes <- matrix(as.raw(colSums(array(bits, c(8L, width, n)) * 2^(7:0))), nrow = width)
  attr(bytes, "na") <- absent
  bytes
}
