#' Snowflake identifiers over a layout of your own
#'
#' A Snowflake identifier is a 64-bit number made of up to eight bit fields,
#' most significant first: a time part, node parts with fixed values and a
#' sequence part that counts identifiers made within one time unit. When
#' the sequence runs out, the time moves on by one unit. The text is the
#' number in decimal.
#'
#' `snowflake_layout()` describes and checks a layout; `snowflake_generate()`
#' makes identifiers with it, keeping state per layout (up to sixteen
#' layouts at a time); `snowflake_unpack()` takes identifiers apart.
#'
#' @section Uniqueness across processes and machines:
#' A Snowflake identifier has no random bits: only the node parts keep
#' processes and machines apart, so every process that makes identifiers
#' with a layout at the same time needs node values of its own, which the
#' caller chooses and owns. A forked R process keeps the layout states of
#' its parent, since the layouts and their nodes are the caller's.
#'
#' @param bits Widths of the parts in bits, 1 to 63 each, adding up to 63 or
#'   64 (a 63-bit layout keeps the top bit 0).
#' @param kinds Kind of each part: `"time"`, `"node"` or `"sequence"` (or 0,
#'   1, 2), with at most one time part.
#' @param node Values of the node parts: one value for all, one per node
#'   part, or one per part (entries of other parts are ignored). Each must
#'   be a whole number that fits its part (0 to 1023 for 10 bits).
#' @param epoch Origin of the time part: a POSIXct, POSIXlt, Date (midnight
#'   UTC), ISO 8601 text (UTC unless it has an offset) or seconds since
#'   1970-01-01 UTC.
#' @param unit Length of one time unit in seconds (`0.001` for
#'   milliseconds).
#' @param n Number of Snowflake identifiers to make.
#' @param layout A layout from `snowflake_layout()`.
#' @param time `NULL` for now, or times as POSIXct, POSIXlt, Date (midnight UTC,
#'   not local midnight), ISO 8601 text (UTC unless it has an offset, not local time) or seconds since
#'   1970-01-01 UTC: one value or one per identifier. A time that falls on a
#'   unit of the layout is written as that unit exactly; others are rounded
#'   down to their unit. A time before the epoch or past what the time part
#'   holds is refused with an error of class `kavo_error_argument`.
#' @param allowance Time units the clock may fall back behind the latest time
#'   seen before generation stops (or restarts, with `reset = TRUE`).
#' @param reset Whether a larger rollback restarts the layout's sequence
#'   from the earlier time instead of raising an error of class
#'   `kavo_error_clock`.
#' @param x A character vector of Snowflake identifiers, an identifier
#'   vector of them ([as_id()]), or their numbers: bit64's `integer64`, or
#'   whole doubles up to 2^53 (a larger double has lost digits already).
#' @param as `"text"` for decimal texts, `"raw"` for the 8 bytes of each
#'   identifier (most significant first) as a raw matrix with one column per
#'   identifier, or `"id"` for an identifier vector ([as_id()]).
#' @return `snowflake_layout()`: an object of class `kavo_layout`.
#'   `snowflake_generate()`: a character vector of `n` identifiers (or a raw
#'   matrix of 8 rows and `n` columns); a clock before the epoch, or a clock
#'   or a count of identifiers running past what the time part holds, raises
#'   an error of class `kavo_error_exhausted`. `snowflake_unpack()`: a data frame with one
#'   column per part, named by kind (`time` as POSIXct, the others numeric),
#'   `NA` where `x` is invalid or `NA`.
#' @seealso [scru64_generate()] for 64-bit identifiers with a fixed layout;
#'   [id_to_raw()] and [id_sort_key()], which read Snowflake texts.
#' @export
#' @examples
#' twitter <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 7,
#'                             epoch = 1288834974.657, unit = 0.001)
#' x <- snowflake_generate(3, twitter)
#' x
#' snowflake_unpack(x, twitter)
snowflake_layout <- function(bits, kinds, node = 0, epoch = 0, unit = 1) {
  if (missing(bits)) abort_missing("bits", "the widths of the parts")
  if (missing(kinds)) abort_missing("kinds", "the kind of each part")
  bits <- layout_bits(bits)
  kinds <- layout_kinds(kinds, length(bits))

  node_parts <- which(kinds == 1L)
  if (!is.numeric(node) || anyNA(node) || any(node != trunc(node)) ||
      !(length(node) %in% c(1L, length(node_parts), length(bits)))) {
    abort_argument("node", "whole numbers: one for all parts, one per node part or one per part", node)
  }
  node <- as.double(node)
  if (length(node) == 1L) {
    node <- rep_len(node, length(bits))
  } else if (length(node) != length(bits)) {
    node <- replace(double(length(bits)), node_parts, node)
  }
  # A value too wide for its part would be cut to its low bits, and two
  # nodes would make the same identifiers.
  for (part in node_parts) {
    largest <- 2^bits[[part]] - 1
    value <- node[[part]]
    if (value < 0 || value > largest || value != trunc(value)) {
      abort_argument("node", sprintf("a whole number from 0 to %.0f to fit the %d-bit node part",
                                     largest, bits[[part]]), value)
    }
  }
  epoch_must <- paste("a single time:", time_kinds)
  if (length(epoch) != 1L) abort_argument("epoch", epoch_must, epoch)
  epoch <- time_seconds(epoch, "epoch", epoch_must)
  unit <- check_number(unit, "unit", "a single positive number of seconds", min = 0)
  if (!is.finite(unit) || unit == 0) abort_argument("unit", "a single positive number of seconds", unit)
  structure(list(bits = bits, kinds = kinds, node = node, epoch = as.double(epoch),
                 unit = as.double(unit)),
            class = "kavo_layout")
}

part_kinds <- c("time", "node", "sequence")

# Widths of 1 to 8 parts, whole numbers of 1 to 63 bits, 63 or 64 in all
# (the layout rule of kavo_c_rules(): most parts, most bits of a part, the
# two totals).
layout_bits <- function(bits) {
  rule <- rules()$layout
  what <- sprintf("1 to %d whole numbers of 1 to %d bits that add up to %d or %d",
                  rule[[1L]], rule[[2L]], rule[[3L]], rule[[4L]])
  if (!is.numeric(bits) || !(length(bits) %in% seq_len(rule[[1L]])) || anyNA(bits) ||
      any(bits != trunc(bits)) || any(bits < 1 | bits > rule[[2L]]) ||
      !(sum(bits) %in% rule[3:4])) {
    abort_argument("bits", what, bits)
  }
  as.integer(bits)
}

# Kinds by name or number (0 time, 1 node, 2 sequence), one per part.
layout_kinds <- function(kinds, parts) {
  what <- sprintf("%d of \"time\", \"node\", \"sequence\" (or 0, 1, 2), one per part of `bits`",
                  parts)
  number <- if (is.character(kinds)) {
    match(kinds, part_kinds) - 1
  } else if (is.numeric(kinds) && all(kinds == trunc(kinds), na.rm = TRUE)) {
    kinds
  }
  if (length(kinds) != parts || anyNA(number) || any(!(number %in% 0:2))) {
    abort_argument("kinds", what, kinds)
  }
  # Every time part carries the same time cut to its width, and the
  # narrowest would run out long before the last could: one at most.
  if (sum(number == 0) > 1L) {
    abort_argument("kinds", "a layout with at most one \"time\" part", kinds)
  }
  as.integer(number)
}

#' @export
format.kavo_layout <- function(x, ...) {
  parts <- sprintf("%s %d", part_kinds[x$kinds + 1L], x$bits)
  node <- x$kinds == 1L
  parts[node] <- sprintf("%s = %s", parts[node], format(x$node[node], scientific = FALSE))
  c(sprintf("<kavo_layout> %d bits: %s", sum(x$bits), paste(parts, collapse = ", ")),
    sprintf("epoch %s, unit %s s",
            format(.POSIXct(x$epoch, tz = "UTC"), "%Y-%m-%d %H:%M:%OS3 UTC"), format(x$unit)))
}

#' @export
print.kavo_layout <- function(x, ...) {
  writeLines(format(x, ...))
  invisible(x)
}

#' @rdname snowflake_layout
#' @export
snowflake_generate <- function(n = 1, layout, time = NULL, allowance = 0, reset = FALSE,
                               as = c("text", "raw", "id")) {
  n <- check_count(n)
  if (missing(layout)) abort_missing("layout", "a layout made by snowflake_layout()")
  layout_arg(layout)
  shape <- check_as(as)
  given <- !is.null(time)
  if (!given) time <- Sys.time()
  ticks <- time_units(time_per_element(time, n), layout$epoch, layout$unit)
  if (given) {
    layout_time_range(ticks, layout)
  } else if (length(ticks) && ticks[[1L]] < 0) {
    # The routine would take a clock behind the epoch for a rollback.
    kavo_abort("kavo: the clock is before the epoch of this layout: no identifier can hold its time",
               "kavo_error_exhausted")
  }
  kavo_generated(kavo_call(kavo_c_snowflake_as, ticks, layout$bits, layout$kinds, layout$node,
                           layout$epoch, layout$unit, units_arg(allowance),
                           check_flag(reset, "reset"), shape),
                 time_given = given)
}

#' @name formats
#' @order 90
#' @section `"snowflake"`:
#' An unsigned 64-bit number in decimal, 1 to 20 digits, no leading zeros,
#' at most 18446744073709551615. Its bit layout is the generator's (see
#' [snowflake_layout()] and [snowflake_unpack()]), so [id_fields()] reports
#' nothing and every valid text passes the time check.
NULL

#' @rdname snowflake_layout
#' @export
snowflake_unpack <- function(x, layout) {
  layout_arg(layout)
  bytes <- kavo_call(kavo_c_to_raw, ids_arg(x, "snowflake")$ids, "snowflake", "any", FALSE)
  absent <- attr(bytes, "na")
  parts <- kavo_call(kavo_c_layout_unpack, as.vector(bytes), layout$bits, layout$kinds)
  parts <- lapply(parts, function(values) replace(values, absent, NA))
  time <- layout$kinds == 0L
  parts[time] <- lapply(parts[time], function(ticks) {
    .POSIXct(layout$epoch + ticks * layout$unit, tz = "UTC")
  })
  names(parts) <- make.unique(part_kinds[layout$kinds + 1L], sep = "_")
  named_like(data_frame_of(parts), x)
}

# A caller's times must fall within the layout's time part: from the epoch
# to the largest value of its (last) time part. The clock running past the
# end stops generation as exhausted instead.
layout_time_range <- function(ticks, layout) {
  time <- which(layout$kinds == 0L)
  if (!length(time)) return(invisible())
  last <- 2^layout$bits[[max(time)]] - 1
  bad <- which(ticks < 0 | ticks > last)
  if (length(bad)) {
    ends <- .POSIXct(layout$epoch + c(0, last) * layout$unit, tz = "UTC")
    kavo_abort(sprintf("kavo: `time` at element %d is outside the range of this Snowflake layout: %s to %s UTC",
                       bad[[1L]], format(ends[[1L]], "%Y-%m-%d %H:%M:%OS3"),
                       format(ends[[2L]], "%Y-%m-%d %H:%M:%OS3")))
  }
  invisible()
}

# The allowance of a layout, in its own time units.
units_arg <- function(allowance) {
  trunc(check_number(allowance, "allowance", "a single non-negative number of time units", min = 0))
}

layout_arg <- function(layout) {
  if (!inherits(layout, "kavo_layout")) {
    abort_argument("layout", "a layout made by snowflake_layout()", layout)
  }
}
