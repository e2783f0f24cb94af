# The generators under "Functions by task" are every `*_generate()`
# function of the package, listed when roxygen writes the page: its inline
# code runs in a child of the environment the package's code is read into.
#' kavo: unique identifiers and binary-to-text encodings
#'
#' Creates, checks, converts and takes apart identifiers of the formats
#' [id_formats()] lists, and writes bytes in fifteen binary-to-text
#' encodings. Every function is vectorised over its main input and keeps
#' `NA` in place.
#'
#' @section Where to start:
#' `vignette("kavo")` walks through the everyday tasks: a column of
#' identifiers for a data frame, checking identifiers that users send,
#' creation times, conversion, bytes in a database, encodings, Sqids and
#' content identifiers. `vignette("choosing")` compares the formats by
#' their bits, their time range, their sort order and their chance of
#' collision.
#'
#' @section Functions by task:
#' - Make: `r paste0("[", ls(parent.env(environment()), pattern = "_generate$"), "()]", collapse = ", ")`;
#'   [snowflake_layout()] for Snowflake's layout; [uuid_from_name()] for
#'   the same UUID from the same name; [generator_state()] shows the state
#'   that keeps them in order.
#' - Check: [id_valid()], [id_status()], [id_canonical()], [id_detect()],
#'   [cuid2_status()], [sqids_status()].
#' - Take apart: [id_fields()], [id_time()].
#' - Convert and store: [id_convert()], [id_recode()], [id_to_raw()],
#'   [id_from_raw()], [id_sort_key()].
#' - Encode bytes: [raw_encode()], [raw_decode()].
#' - Sqids and CIDs: [sqids_encode()], [sqids_decode()], [cid_parse()],
#'   [cid_format()].
#' - Describe: [id_formats()] and the format notes in [formats].
#'
#' @section Times and errors:
#' Times go in as POSIXct, POSIXlt, Date (midnight UTC), ISO 8601 text
#' (UTC unless it has an offset) or seconds since 1970-01-01 UTC, in the
#' generators and in the time limit `now` of the checks alike, and come out
#' as POSIXct in UTC. Errors are conditions of class `kavo_error` with one of
#' the subclasses `kavo_error_argument` (an argument the call cannot use),
#' `kavo_error_clock` (the clock moved back by more than the generator's
#' `allowance`), `kavo_error_exhausted` (a counter or timestamp space is
#' spent), `kavo_error_entropy` (the system's random source failed) or
#' `kavo_error_crypto` (libcrypto could not compute a hash), so that
#' `tryCatch()` can tell them apart.
#'
#' @section Input and names:
#' Every function that reads texts (identifiers, encoded bytes, names of
#' name-based UUIDs) reads a character vector, a factor as its labels, an
#' object with an `as.character()` method through that method (identifiers
#' kept in a class of their own, 64-bit integers), and a vector of nothing
#' but `NA` of any type as `NA` texts (an empty column of a CSV file is
#' logical). Other input is an error. Per-element results keep the names of
#' their input: as names of a vector or list, column names of a raw matrix,
#' or row names of a data frame when the names are unique and none is empty
#' or `NA`. Arguments that count or number something (`n`, `size`,
#' `min_length`, `node`, ...) must be whole numbers; a fraction is an
#' error, never rounded.
#'
#' @section Sorting:
#' Sort identifiers with `sort(x, method = "radix")` or by [id_sort_key()].
#' R's default `sort()` collates by the locale, which puts texts that mix
#' upper and lower case (KSUIDs, the `"base62"` and `"base64sort"`
#' encodings) out of the order of their bytes.
#'
#' @examples
#' ids <- uuid_generate(3)
#' id_valid(c(ids, "not an id"), "uuid")
#' id_time(ids, "uuid")
#' id_convert(ids[1], "uuid", to = "base58")
#'
#' # Conditions carry their class.
#' tryCatch(id_valid(ids, "no such format"),
#'          kavo_error_argument = function(e) conditionMessage(e))
#' @useDynLib kavo, .registration = TRUE
#' @importFrom methods setOldClass
"_PACKAGE"
