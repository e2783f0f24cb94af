#' Check identifier texts
#'
#' `id_status()` reports for each text whether it is an identifier of
#' `format` written in `form`, and whether its time passes a check against
#' `now` plus `allowance`. `id_valid()` tells valid from invalid, and
#' `id_canonical()` rewrites each valid identifier in the format's default
#' (canonical) form, whatever form it was read in.
#'
#' Status codes: `0` invalid (also for any non-ASCII text); `1` valid, with
#' no time to check (for a UUID, the variants other than RFC 9562's); `2`
#' valid, but its time is later than `now + allowance` or the format's time
#' check refuses it for another reason (for a UUID, versions 0 and 9 to 15);
#' `3` valid, and the time check passed (for a UUID also nil, max and the
#' versions without a time); `NA` for `NA`.
#'
#' @param x A character vector of identifier texts.
#' @param format The format name, one of the fixed-width formats of
#'   [id_formats()].
#' @param form `NULL` for the format's default form, or the name of one of
#'   its other text forms (the `forms` column of [id_formats()]; only
#'   `"uuid"` has any).
#' @param now The time limit: a POSIXct, or seconds since 1970-01-01 UTC.
#'   `NA` lets every UUID and TypeID pass the time check.
#' @param allowance Seconds added to `now`, for clocks that run ahead.
#' @return `id_status()`: an integer vector of codes 0 to 3, `NA` for `NA`.
#'   `id_valid()`: a logical vector, `TRUE` for status 1 or more.
#'   `id_canonical()`: a character vector, `NA` where `x` is invalid or `NA`.
#' @seealso [id_detect()] when the format is unknown; [id_fields()] and [id_time()]
#'   for what a valid identifier carries; [formats] for each format's rules.
#' @export
#' @examples
#' x <- c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", "nope", NA,
#'        "00000000-0000-0000-0000-000000000000")
#' id_status(x, "uuid")
#' id_status(x, "uuid", now = as.POSIXct("2020-01-01", tz = "UTC"))
#' id_valid(x, "uuid")
#' id_canonical("URN:UUID:017F22E2-79B0-7CC3-98C4-DC0C0C07398F", "uuid", form = "urn")
id_status <- function(x, format, form = NULL, now = Sys.time(), allowance = 0) {
  parse_ids(x, format, form, now, allowance, normalise = FALSE)[[2L]]
}

#' @rdname id_status
#' @export
id_valid <- function(x, format, form = NULL) {
  parse_ids(x, format, form, NA_real_, 0, normalise = FALSE)[[2L]] >= 1L
}

#' @rdname id_status
#' @export
id_canonical <- function(x, format, form = NULL) {
  parse_ids(x, format, form, NA_real_, 0, normalise = TRUE)[[1L]]
}

parse_ids <- function(x, format, form, now, allowance, normalise) {
  if (length(now) != 1L || !(is.numeric(now) || inherits(now, "POSIXct") || identical(now, NA))) {
    abort_argument("now", "a single time (POSIXct or seconds) or NA", now)
  }
  check_number(allowance, "allowance", "a single number of seconds")
  base_ms <- as.numeric(now) * 1000
  kavo_call(kavo_c_parse, x, format, form, base_ms, allowance * 1000, normalise)
}
