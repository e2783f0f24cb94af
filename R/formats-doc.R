#' Identifier formats: text forms and fields
#'
#' How each fixed-width format is written, what is accepted on input, and
#' what [id_fields()] reports for it. Every format is read by [id_status()],
#' [id_canonical()], [id_convert()], [id_fields()], [id_to_raw()],
#' [id_from_raw()] and [id_sort_key()] under the name given in each heading.
#' Bytes are most significant first; "hex" below means lower-case
#' hexadecimal digits. A text with any non-ASCII character is invalid.
#'
#' @section `"ulid"`:
#' 26 characters of Crockford's base32 (`0-9`, `A-Z` without `I`, `L`, `O`,
#' `U`) for 16 bytes: a 48-bit Unix time in milliseconds, then 80 random
#' bits. Written in upper case, read in either case; look-alike letters are
#' not substituted. The first character is `0` to `7` (the value has 128
#' bits). Fields: `time` (unit `"ms"`) and `random` (20 hex digits). The time
#' check fails when `now` is `NA`.
#'
#' @section `"typeid"`:
#' An optional type prefix and `_`, then the 26 base32 characters of a
#' UUID in lower case, e.g. `user_01h455vb4pex5vsknk084sn02q`. The prefix
#' has 1 to 63 characters of `a-z` and `_`, beginning and ending with a
#' letter; without a prefix the text has no `_`. Upper case is refused
#' anywhere. Fields and time check are those of the UUID, plus `prefix`
#' (`""` when there is none). Bytes ([id_to_raw()]) carry no prefix, so
#' [id_from_raw()] gives the bare suffix; [id_sort_key()] keeps it.
#'
#' @section `"upid"`:
#' 27 characters: a four-letter prefix, `_`, and 22 characters of the
#' alphabet `234567a-z`, lower case only. The 16 bytes hold a 40-bit time in
#' units of 256 ms, 64 random bits, the prefix (four 5-bit letters) and a
#' 4-bit version; the text places the prefix first. The last two characters
#' carry 4 bits each (`2-7`, `a-j`). Fields: `time` (unit `"256ms"`),
#' `version`, `random` (16 hex digits) and `prefix` (always four letters).
#' Only version 6 (last character `a`) has a time to check; the other
#' versions have status 1 (no time to check).
#'
#' @section `"scru128"`:
#' 25 base36 digits (`0-9a-z`) for 16 bytes: a 48-bit Unix time in
#' milliseconds, a 24-bit `counter_hi`, a 24-bit `counter_lo` and 32 bits of
#' entropy. Written in lower case, read in either case; values above
#' 2^128 - 1 are invalid. Timestamps of 0 and 2^48 - 1 have no time to check
#' (status 1). Fields: `time` (`"ms"`), `node` (`counter_hi`, 6 hex digits),
#' `sequence` (`counter_lo`) and `random` (the entropy, 8 hex digits).
#'
#' @section `"scru64"`:
#' 12 base36 digits for 8 bytes whose top 40 bits are a time in units of
#' 256 ms; the node and counter bits below are not taken apart. Written in
#' lower case, read in either case. Timestamps of 0 and of the largest
#' value (`zzzzzzzzzzzz`) have no time to check. Fields: `time` (`"256ms"`).
#'
#' @section `"ksuid"`:
#' 27 base62 digits (`0-9A-Za-z`), case-sensitive, for 20 bytes: a 32-bit
#' count of seconds since 2014-05-13T16:53:20Z (Unix time 1,400,000,000) and
#' a 128-bit payload. Values above 2^160 - 1 are invalid. Fields: `time`
#' (`"s"`) and `random` (the payload, 32 hex digits).
#'
#' @section `"xid"`:
#' 20 characters of RFC 4648 base32hex (`0-9a-v`), lower case only, for 12
#' bytes: a 32-bit Unix time in seconds, a 24-bit machine identifier, a
#' 16-bit process identifier and a 24-bit counter. The last character is
#' always `0` or `g`. Fields: `time` (`"s"`), `node` (machine, 6 hex
#' digits), `process` and `sequence` (the counter).
#'
#' @section `"objectid"`:
#' 24 hex digits, written in lower case and read in either, for 12 bytes: a
#' 32-bit Unix time in seconds, a 40-bit random value and a 24-bit counter.
#' Fields: `time` (`"s"`), `random` (10 hex digits) and `sequence`.
#'
#' @section `"snowflake"`:
#' An unsigned 64-bit number in decimal, 1 to 20 digits, no leading zeros,
#' at most 18446744073709551615. Its bit layout is the generator's (see
#' [snowflake_layout()] and [snowflake_unpack()]), so [id_fields()] reports
#' nothing and every valid text passes the time check.
#'
#' @section Time checks:
#' [id_status()] gives 3 when the identifier's time is not later than
#' `now + allowance`, 2 when it is later, and 1 for the placeholder
#' timestamps and undefined versions named above (and for UUIDs and TypeIDs
#' of the unassigned versions 0 and 9 to 15). With `now = NA` the check fails for every format above but
#' TypeID (which follows the UUID) and Snowflake.
#'
#' @seealso [id_formats()] for the catalogue as a data frame; [id_fields()],
#'   [id_status()] and [id_to_raw()], which read these formats.
#' @name formats
#' @examples
#' id_fields(c("01ARYZ6S41TSV4RRFFQ69G5FAV", NA), "ulid")
#' id_fields("user_01h455vb4pex5vsknk084sn02q", "typeid")[, c("version", "prefix")]
#' id_canonical(c("507F1F77BCF86CD799439011", "507f1f77-bcf86cd79943901"), "objectid")
#' id_status(c("0000000000000000000000000", "036z951mhjikzik2gsl81gr7l"), "scru128")
NULL
