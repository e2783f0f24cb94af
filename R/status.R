#' Check identifier texts
#'
#' `id_status()` reports for each text whether it is an identifier of
#' `format` written in `form`, and whether its time passes a check against
#' `now` plus `allowance`. `id_valid()` tells valid from invalid, and
#' `id_canonical()` rewrites each valid identifier in the format's default
#' (canonical) form, whatever form it was read in. [id_check()] gives the
#' same status as a factor, with the reason for each failure.
#'
#' @section Status codes:
#' The one scale of every checking function; [id_check()] labels it with
#' the factor levels in the second column.
#'
#' | code | level | meaning |
#' |---|---|---|
#' | `0` | `"invalid"` | not an identifier of the format (also any non-ASCII text) |
#' | `1` | `"untimed"` | valid, with no time to check: a UUID of a variant other than RFC 9562's or of an unassigned version (0, 9 to 15), the same TypeIDs, a UPID of a version other than 6, a SCRU128 or SCRU64 with a placeholder timestamp |
#' | `2` | `"future"` | valid, but its time is later than `now + allowance` (with `now = NA`, every time of a format whose check needs a limit) |
#' | `3` | `"valid"` | valid, and the time check passed; also every identifier whose format or version carries no time (UUID nil, max and versions 2 to 5 and 8, Snowflake, NanoID, CUID2, Sqids, CID) |
#' | `NA` | `NA` | the text is `NA` |
#'
#' @section Forms read by `form = "any"`:
#' | format | forms read |
#' |---|---|
#' | `"uuid"` | `"hex"` in either case (36 characters), `"compact"` (32 hex digits), `"braced"` (38), `"urn"` (45, prefix in either case) |
#' | `"ulid"`, `"scru128"`, `"scru64"`, `"objectid"` | the default form, in either case |
#' | `"typeid"`, `"upid"`, `"xid"`, `"cuid2"` | the default form, lower case only |
#' | `"ksuid"`, `"nanoid"`, `"sqids"` | the default form (letter case is part of the value) |
#' | `"snowflake"` | decimal digits |
#' | `"cid"` | version 0 in base58 (`"Qm..."`) and version 1 in any multibase it is read in |
#'
#' The UUID's encoded forms (`"base58"`, `"words"` and the others) are never
#' read by `"any"`: a text of one could be taken for another.
#'
#' @section Formats without a fixed width:
#' `"nanoid"` is read in the default alphabet ([nanoid_generate()]) at any
#' length of 1 or more; `"sqids"` in the default alphabet and blocklist of
#' [sqids_encode()], canonical texts only (the empty text included, for no
#' numbers); `"cuid2"` as [cuid2_status()] reads it, status 3 only; `"cid"`
#' as [cid_parse()] reads it, fully valid CIDs only, whose canonical text is
#' version 1 in base32 or version 0 in base58.
#'
#' @param x A character vector of identifier texts.
#' @param format The format name, one of the formats of [id_formats()].
#' @param form `"any"` for every form the format can be read in without
#'   ambiguity (see below), `NULL` for the format's default form only, or
#'   the name of one of its other text forms (the `forms` column of
#'   [id_formats()]; only `"uuid"` has any).
#' @param now The time limit: a POSIXct, POSIXlt, Date (midnight UTC, not local midnight), ISO
#'   8601 text (UTC unless it has an offset, not local time) or seconds since 1970-01-01 UTC.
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
#'        "{017F22E2-79B0-7CC3-98C4-DC0C0C07398F}",
#'        "00000000-0000-0000-0000-000000000000")
#' id_status(x, "uuid")
#' id_status(x, "uuid", form = NULL)
#' id_status(x, "uuid", now = as.POSIXct("2020-01-01", tz = "UTC"))
#' id_valid(x, "uuid")
#' id_canonical(x, "uuid")
#' id_canonical("URN:UUID:017F22E2-79B0-7CC3-98C4-DC0C0C07398F", "uuid", form = "urn")
#' id_valid(c("V1StGXR8_Z5jdHi6B-myT", "bad id"), "nanoid")
id_status <- function(x, format, form = "any", now = Sys.time(), allowance = 0) {
  named_like(statuses_of(ids_arg(x, format), form, now, allowance), x)
}

#' @rdname id_status
#' @export
id_valid <- function(x, format, form = "any") {
  named_like(statuses_of(ids_arg(x, format), form, NA_real_, 0) >= 1L, x)
}

#' @rdname id_status
#' @export
id_canonical <- function(x, format, form = "any") {
  input <- ids_arg(x, format)
  if (!input$vector) {
    return(named_like(parse_ids(input$ids, input$format, form, NA_real_, 0, normalise = TRUE)[[1L]], x))
  }
  texts <- kavo_call(kavo_c_id_text, input$ids, NULL)
  texts[statuses_of(input, NULL, NA_real_, 0) %in% 0L] <- NA
  named_like(texts, x)
}

#' Check identifiers and say what is wrong
#'
#' One row per element of `x`: whether it is valid, its status as a factor
#' (the codes of [id_status()] with their labels), why it is not valid, and
#' its canonical text. Reasons are worked out only for the elements that
#' fail, so checking valid input costs little more than [id_status()].
#'
#' Reasons are short English phrases: the text is empty; it begins or ends
#' with white space (spaces, tabs or line breaks, which [trimws()] removes);
#' its length is N
#' where A to B characters are expected; character 'c' at position P is not
#' part of the alphabet (positions count characters from 1); a prefix breaks
#' a named rule; the value is past the largest the format holds; the version
#' is not one the format allows; the time is past the limit by a duration.
#'
#' @inheritParams id_status
#' @return A data frame with one row per element of `x` and columns `valid`
#'   (logical, `NA` for `NA`), `status` (a factor with levels `"invalid"`,
#'   `"untimed"`, `"future"` and `"valid"` for the codes 0 to 3), `reason`
#'   (character, `NA` where the identifier is valid or `x` is `NA`) and
#'   `canonical` (as [id_canonical()]).
#' @seealso [id_status()] for the status codes and the forms `"any"` reads.
#' @export
#' @examples
#' x <- c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", "017f22e2-79b0-7cc3-98c4-dc0c0c07398",
#'        "017f22e2-79b0-7cc3-98c4-dc0c0c07398g", "urn:uuid:017f22e2-79b0-7cc3-98c4-dc0c0c07398f",
#'        "919108f7-52d1-0320-bbac-f847db4148a8", "", NA)
#' id_check(x, "uuid")
#' id_check(x[1], "uuid", now = as.POSIXct("2021-01-01", tz = "UTC"))
#' id_check(c("user_01h455vb4pex5vsknk084sn02q", "User_01h455vb4pex5vsknk084sn02q"), "typeid")
id_check <- function(x, format, form = "any", now = Sys.time(), allowance = 0) {
  input <- ids_arg(x, format)
  if (input$vector) return(named_like(check_rows_of(input, now, allowance), x))
  limit <- time_limit(now, allowance)
  named_like(data_frame_of(kavo_call(kavo_c_check, input$ids, input$format, form, limit[[1L]],
                                     limit[[2L]])), x)
}

# The time limit as milliseconds: `now` and `allowance`.
time_limit <- function(now, allowance) {
  now <- check_time(now, "now")
  allowance <- check_number(allowance, "allowance", "a single non-negative number of seconds",
                            min = 0)
  c(now * 1000, allowance * 1000)
}

parse_ids <- function(x, format, form, now, allowance, normalise) {
  limit <- time_limit(now, allowance)
  kavo_call(kavo_c_status, x, format, form, limit[[1L]], limit[[2L]], normalise)
}
