#' Generate UUIDs
#'
#' Makes UUIDs of RFC 9562. Version 7 (the default) holds the Unix time in
#' milliseconds and a counter, so UUIDs made in one R session sort as text in
#' the order made, also when many fall into one millisecond or the clock
#' steps back by less than `allowance`. Versions 1 and 6 hold a count of
#' 100-ns ticks since 1582-10-15, a clock sequence and a node (random, with
#' the multicast bit set, unless given); versions 4 and 8 are random.
#'
#' Given both `time` and `random`, the result depends on the arguments alone
#' (the session's generator state is neither read nor changed): equal
#' arguments give equal UUIDs.
#'
#' @section Uniqueness across processes and machines:
#' Versions 4 and 8 hold 122 random bits and version 7 holds 62 random bits
#' besides its time and counter, drawn from the system's secure random
#' source in every process. Versions 1 and 6 tell processes and machines
#' apart by their node and clock sequence: random ones are drawn afresh in
#' every R process, while a `node` you give is yours to keep distinct
#' between processes that make UUIDs at the same time.
#' Forked R processes (`parallel::mclapply()`, multicore futures, forked
#' web workers) draw their own version 7 state, node and clock sequence at
#' their first call instead of counting on from their parent's (see
#' [generator_state()]).
#'
#' @param n Number of UUIDs to make.
#' @param version 1, 4, 6, 7 or 8.
#' @param time `NULL` for the current time, or the times as POSIXct, POSIXlt,
#'   Date (midnight UTC, not local midnight), ISO 8601 text (UTC unless it has an offset, not local time) or
#'   seconds since 1970-01-01 UTC: one for all, or one per UUID. A time
#'   outside the range of the version
#'   (\Sexpr[results=text,stage=render]{kavo:::doc_time_ranges(c("uuid6", "uuid7"))})
#'   is refused with an error of class `kavo_error_argument` naming the
#'   range; the clock running past it raises `kavo_error_exhausted`.
#' @param random `NULL` for the system's secure random source, or a raw
#'   vector: 16 bytes per UUID for versions 4 and 8, 10 per UUID for version
#'   7, and for versions 1 and 6 the clock sequence and node of the call (8
#'   bytes, or 2 when `node` is given).
#' @param node `NULL`, or 6 raw bytes: the node of versions 1 and 6.
#' @param allowance How far, in seconds, the clock may step back before the
#'   generator stops counting on from the last time it used.
#' @param as `"text"` for texts, or `"raw"` for the bytes without making
#'   texts: a raw matrix with one column per identifier, most significant
#'   byte first, as [id_to_raw()] gives it (the form that a database stores
#'   as a BLOB; see [id_to_raw()] for a list of raw vectors); or `"id"` for
#'   an identifier vector ([as_id()]), made from the bytes without texts.
#' @return A character vector of `n` UUIDs in lower-case hyphenated form, or
#'   with `as = "raw"` a raw matrix of 16 rows and `n` columns.
#'   Errors of class `kavo_error_entropy` when the random source fails and
#'   `kavo_error_exhausted` when no UUIDs are left to make.
#' @seealso [typeid_generate()] for the same UUIDs with a type prefix; [id_time()]
#'   and [id_fields()] to read them; [generator_state()] for the state that
#'   keeps them in order.
#' @export
#' @examples
#' uuid_generate(3)
#' uuid_generate(2, version = 4)
#' uuid_generate(1, version = 7, time = as.POSIXct("2024-01-01", tz = "UTC"),
#'               random = as.raw(1:10))
#' uuid_generate(2, as = "raw")
uuid_generate <- function(n = 1, version = 7, time = NULL, random = NULL, node = NULL,
                          allowance = 10, as = c("text", "raw", "id")) {
  n <- check_count(n)
  made_of <- versions_of_uuid()
  if (is.numeric(version) && length(version) == 1L && version %in% made_of$name) {
    kavo_abort(sprintf(paste("kavo: `version` %d UUIDs are made from a name, not generated:",
                             "use uuid_from_name()"), version))
  }
  check_choice(version, "version", sort(c(made_of$ticks, made_of$random, made_of$ms)))
  if (version %in% made_of$random) {
    check_unused(time, "time", sprintf("with version %d, which holds no time", version))
  }
  if (!(version %in% made_of$ticks)) {
    check_unused(node, "node", sprintf("with version %d, only with versions %s", version,
                                       paste(made_of$ticks, collapse = " and ")))
  }
  shape <- check_as(as)
  ticks <- version %in% made_of$ticks
  us <- time_us(time, n, if (ticks) "uuid6", us = ticks)
  kavo_generated(kavo_call(kavo_c_uuid_as, n, version, us, random, node, allowance_ms(allowance),
                           shape))
}

#' Generate TypeIDs
#'
#' Makes version 7 UUIDs (see [uuid_generate()]) and writes them as TypeIDs:
#' the type prefix, an underscore and the UUID in 26 characters of lower-case
#' Crockford base32. An empty prefix gives the bare 26 characters.
#'
#' TypeIDs are unique across processes and machines as version 7 UUIDs are
#' (see the section of [uuid_generate()]).
#'
#' @param n Number of TypeIDs to make.
#' @param time `NULL` for the current time, or the times as POSIXct, POSIXlt,
#'   Date (midnight UTC, not local midnight), ISO 8601 text (UTC unless it has an offset, not local time) or
#'   seconds since 1970-01-01 UTC: one for all, or one per TypeID. A time
#'   outside the range of version 7 UUIDs
#'   (\Sexpr[results=text,stage=render]{kavo:::doc_time_ranges("uuid7")}) is
#'   refused with an error of class `kavo_error_argument`.
#' @param prefix The type prefix: empty, or 1 to 63 characters of `a-z` and
#'   `_` that begin and end with a letter.
#' @param random `NULL`, or 10 raw bytes per TypeID.
#' @param as `"text"` for texts, `"raw"` for the 16 bytes of each TypeID
#'   (its UUID; the prefix is not part of the bytes) as a raw matrix with one
#'   column per identifier, or `"id"` for an identifier vector of TypeIDs
#'   with this prefix ([as_id()]).
#' @return A character vector of `n` TypeIDs, or a raw matrix.
#' @seealso [uuid_generate()], which makes the UUIDs inside; [id_recode()] to turn
#'   TypeIDs into UUIDs and back; [id_fields()] for the prefix and time.
#' @export
#' @examples
#' typeid_generate(2, prefix = "user")
typeid_generate <- function(n = 1, prefix = "", time = NULL, random = NULL, as = c("text", "raw", "id")) {
  n <- check_count(n)
  check_string(prefix, "prefix")
  # The TypeID routine holds the prefix rule: making no TypeIDs checks it.
  kavo_call(kavo_c_typeid, 0, prefix, NULL, raw(0), 0)
  shape <- check_as(as)
  if (shape != "text") {
    out <- kavo_generated(kavo_call(kavo_c_uuid_as, n, 7, time_us(time, n), random, NULL,
                                    allowance_ms(10), shape))
    return(if (shape == "id") read_as_format(out, "typeid", prefix) else out)
  }
  kavo_generated(kavo_call(kavo_c_typeid, n, prefix, time_us(time, n), random, allowance_ms(10)))
}

#' @name formats
#' @order 20
#' @section `"typeid"`:
#' An optional type prefix and `_`, then the 26 base32 characters of a
#' UUID in lower case, e.g. `user_01h455vb4pex5vsknk084sn02q`. The prefix
#' has 1 to 63 characters of `a-z` and `_`, beginning and ending with a
#' letter; without a prefix the text has no `_`. Upper case is refused
#' anywhere. Fields and time check are those of the UUID, plus `prefix`
#' (`""` when there is none). Bytes ([id_to_raw()]) carry no prefix, so
#' [id_from_raw()] gives the bare suffix; [id_sort_key()] keeps it.
NULL

# The UUID versions the generators write, by what each is made of (ticks,
# name, random, ms), as the routines read them.
versions_of_uuid <- function() {
  made_of <- rules()$uuid_versions
  split(as.double(names(made_of)), factor(made_of, c("ticks", "name", "random", "ms")))
}
