# Identifier vectors: the fixed-width formats as one compact, exact class.
#
# Storage. A vector of n identifiers of w bytes is a list of w + 1 raw
# vectors of length n, the planes: plane k holds byte k of every identifier,
# and the last plane holds presence flags (01 present, 00 NA). The list
# carries the attributes "format" and, for TypeID, "prefix" (one prefix per
# vector: it is part of the type), and the class "kavo_id". Why planes:
# - Exact. Bytes are raw, which nothing in R reads as NA or NaN, and NA is a
#   flag of its own, never a bit pattern of the value: two elements are
#   equal exactly when their bytes (and flags) are. Doubles and complex
#   numbers would read some patterns as NA or NaN.
# - Compact. w + 1 bytes an element and a constant: 17 for a UUID, where a
#   text costs R about 100 and a list of raw vectors about 60.
# - R does the work. `[`, rep() and c() are one call per plane on raw
#   vectors, and an index out of range or NA gives flag 00, which is NA.
# - vctrs and dplyr read the class as a record whose fields are the planes,
#   a data frame of raw columns: they slice, combine and hash it natively
#   (joins, grouping, distinct), with proxies of ours only where NA and
#   order must be R's (R/id-vector-vctrs.R). A raw vector of n * (w + 1)
#   bytes would have the wrong length for them and for data frames.
# - Bytes written by generators and parsers go straight into their planes,
#   and sorting reads the planes once, in sequence, into rows that carry
#   each element's bytes (src/idvec).

id_class <- "kavo_id"

is_id_vector <- function(x) inherits(x, id_class)

id_format <- function(x) attr(x, "format", exact = TRUE)

# The planes with the attributes of `like` (names, format, prefix, class).
id_restore <- function(planes, like) {
  attributes(planes) <- attributes(like)
  planes
}

# Planes without the class, so that list operations apply.
id_planes <- function(x) {
  class(x) <- NULL
  x
}

id_present <- function(x) .subset2(x, length(id_planes_count(x)))

id_planes_count <- function(x) seq_len(length(unclass(x)))

id_type_label <- function(x) {
  prefix <- attr(x, "prefix", exact = TRUE)
  if (is.null(prefix) || !nzchar(prefix)) id_format(x) else sprintf("%s<%s>", id_format(x), prefix)
}

# Warnings of the vectors: "invalid" for input that is no identifier and
# became NA (the class of the package's other such warnings), "range" for
# identifiers that another type cannot hold.
kavo_warn <- function(message, kind = "invalid") {
  warning(structure(class = c(paste0("kavo_warning_", kind), "warning", "condition"),
                    list(message = message, call = kavo_caller())))
}

# Elements that were given but came out NA.
warn_refused <- function(given, out, format) {
  refused <- which(given & is.na(out))
  if (length(refused)) {
    kavo_warn(sprintf("kavo: %d element%s of `x` %s no identifier of format '%s' and became NA (first: element %d)",
                      length(refused), if (length(refused) == 1L) "" else "s",
                      if (length(refused) == 1L) "is" else "are", format, refused[[1L]]))
  }
  out
}

#' Identifier vectors
#'
#' `as_id()` reads identifiers of a fixed-width format into an identifier
#' vector: each element is the identifier's bytes, so a million UUIDs take
#' 17 MB where their texts take about 100 MB, and sorting, comparing and
#' matching follow the bytes, the same in every locale (KSUIDs and other
#' base62 texts sort in time order, which `sort()` on texts does not
#' promise). Print, [format()] and [as.character()] give the canonical
#' texts; `format(x, form = )` gives another form.
#'
#' The vector keeps its format (and for TypeID its prefix) as part of its
#' type: combining or comparing vectors of different formats is an error,
#' and a text assigned into a vector is read in its format (an invalid text
#' is an error). `NA` stays apart from every identifier, whatever its bytes.
#' Every function of the package that takes identifiers takes these vectors
#' and reads the format from them: [id_status()], [id_check()],
#' [id_fields()], [id_time()], [id_convert()], [id_recode()] (which gives a
#' vector of the other format), [id_to_raw()] and [id_sort_key()].
#' Generators make them with `as = "id"`, straight from the bytes.
#'
#' Base R's vector operations work as on other vectors: `[`, `[[`, `[<-`,
#' [c()], [rep()], [length()], [is.na()], [anyNA()], [head()], [tail()],
#' [rev()], the comparison operators, [min()], [max()], [range()],
#' [sort()], [order()], [xtfrm()],
#' [rank()], [unique()], [duplicated()], [anyDuplicated()], [match()] and
#' `%in%` (against vectors or texts), [str()], [summary()], [saveRDS()] and
#' data frame columns. Where vctrs and pillar are installed, tibbles print
#' the type (`<uuid>`, `<ulid>`, ...) and vctrs and dplyr (`arrange()`,
#' `distinct()`, joins, `group_by()`) take the vectors as they are.
#'
#' [split()] splits a vector into identifier vectors. The vector is a list
#' underneath (of byte planes), so the few base functions that take any list
#' as several variables (`table()`, `interaction()`, grouping by the vector
#' in `split()` or `tapply()`, model formulas) need `factor(x)` or
#' `as.character(x)`.
#'
#' For a database, [as.list()] gives one raw vector per identifier (`NULL`
#' for `NA`), which DBI drivers store as BLOBs, and `as_id()` reads such a
#' column back; or store `as.character(x)` as text. SCRU64 and Snowflake
#' vectors convert to and from the `integer64` of the bit64 package, which
#' drivers return for BIGINT columns: `bit64::as.integer64(x)` and
#' `as_id(x, "snowflake")`.
#'
#' @param x For `as_id()`: a character vector of texts; a raw matrix with
#'   one column per identifier, a raw vector of whole identifiers or a list
#'   of raw vectors (`NULL` for `NA`), as [id_to_raw()] gives them and
#'   databases return BLOBs (a blob column included); for SCRU64 and
#'   Snowflake also `integer64` or whole numbers up to 2^53; or an
#'   identifier vector. For the methods, an identifier vector.
#' @param format The format name, one of the fixed-width formats of
#'   [id_formats()]: `"uuid"`, `"ulid"`, `"typeid"`, `"upid"`, `"scru128"`,
#'   `"scru64"`, `"ksuid"`, `"xid"`, `"objectid"` or `"snowflake"`. Taken
#'   from `x` when it is an identifier vector.
#' @param form The form texts are written in, as in [id_status()]: `"any"`,
#'   `NULL` for the default form, or a named form.
#' @param prefix For TypeID only: `NULL` to take the prefix of the first
#'   valid text, or the prefix every element must have (`""` for none).
#'   Texts with another prefix become `NA`.
#' @return An identifier vector (class `"kavo_id"`) as long as `x`, `NA`
#'   where `x` is `NA`; invalid elements become `NA` with a warning.
#' @seealso [uuid_generate()] and the other generators, whose `as = "id"`
#'   gives these vectors; [id_to_raw()] for the bytes.
#' @export
#' @examples
#' x <- as_id(c("01890a5d-ac96-774b-bcce-b302099a8057",
#'              "{017F22E2-79B0-7CC3-98C4-DC0C0C07398F}", NA), "uuid")
#' x
#' sort(x)
#' x == "017f22e2-79b0-7cc3-98c4-dc0c0c07398f"
#' format(x, form = "base58")
#' id_time(x)
#' object.size(uuid_generate(1000, as = "id"))
#' k <- as_id(c("0ujtsYcgvSTl8PAuAdqWYSMnLOv", "0ujsswThIGTUYm2K8FjOOfXtY1K"), "ksuid")
#' sort(k)  # time order; sort(as.character(k)) depends on the locale
as_id <- function(x, format, form = "any", prefix = NULL) {
  if (is_id_vector(x)) {
    if (!missing(format)) check_id_format(x, format)
    return(x)
  }
  check_string(format, "format")
  # A vector of nothing but NA holds no numbers: it reads as NA texts.
  if (inherits(x, "integer64") || (is.numeric(x) && !is.object(x) && !all(is.na(x)))) {
    return(id_from_number(x, format))
  }
  if (is.raw(x) || is.list(x)) return(id_from_bytes(x, format, check = TRUE))
  x <- texts_arg(x)
  if (!is.null(prefix)) {
    check_string(prefix, "prefix")
    if (format != "typeid") check_unused(prefix, "prefix", sprintf("with format \"%s\", only with \"typeid\"", format))
  }
  out <- kavo_call(kavo_c_id_parse, enc2utf8(x), format, form, prefix)
  warn_refused(!is.na(x), out, format)
}

# Bytes into a vector; `check` refuses bytes that are no identifier of the
# format, which only bytes from outside need.
id_from_bytes <- function(x, format, na = NULL, check = TRUE) {
  given <- if (is.list(x)) lengths(x) > 0L & !vapply(x, function(e) identical(e, NA), TRUE) else NULL
  if (is.raw(x)) {
    count <- if (is.matrix(x)) ncol(x) else length(x) %/% max(1L, format_bytes(format))
    absent <- raw_absent(x, count)
    na <- if (is.null(na)) absent else absent | na %in% TRUE
    given <- !na
    x <- as.vector(x)
  } else if (is.list(x)) {
    x <- unclass(x)
    if (!is.null(na)) given <- given & !(na %in% TRUE)
  }
  out <- kavo_call(kavo_c_id_from_raw, x, format, na, check)
  if (check) warn_refused(given, out, format) else out
}

# A vector of one format read as another of the same width (UUIDs made for
# TypeIDs), with a TypeID prefix.
id_retyped <- function(x, format, prefix = "") {
  attr(x, "format") <- format
  attr(x, "prefix") <- if (format == "typeid") prefix
  x
}

check_id_format <- function(x, format) {
  check_string(format, "format")
  if (!identical(format, id_format(x))) {
    kavo_abort(sprintf("kavo: `format` is \"%s\", but `x` holds identifiers of format \"%s\"; use id_recode() to change it",
                       format, id_format(x)))
  }
  invisible(format)
}

# The format of an identifier vector given to a function that also takes
# texts: `format` may be left out, and must agree when given.
id_vector_format <- function(x, format) {
  if (!is.null(format)) check_id_format(x, format)
  id_format(x)
}

#' @rdname as_id
#' @param ... Passed on, or unused.
#' @export
format.kavo_id <- function(x, form = NULL, ...) {
  kavo_call(kavo_c_id_text, x, form)
}

#' @rdname as_id
#' @export
as.character.kavo_id <- function(x, form = NULL, ...) {
  kavo_call(kavo_c_id_text, x, form)
}

#' @export
print.kavo_id <- function(x, ...) {
  cat(sprintf("<kavo_id %s[%d]>\n", id_type_label(x), length(x)))
  if (length(x)) print(format(x), quote = FALSE, ...)
  invisible(x)
}

#' @export
length.kavo_id <- function(x) length(.subset2(x, 1L))

#' @export
names.kavo_id <- function(x) NULL

#' @export
`[.kavo_id` <- function(x, i, ...) {
  if (missing(i)) return(x)
  if (is.character(i)) abort_argument("i", "positions or a logical vector, since identifier vectors have no names", i)
  # Logical and negative indices as positions, as R reads them; out of
  # range and NA give NA.
  if (!is.numeric(i) || any(i <= 0, na.rm = TRUE)) i <- seq_len(length(x))[i]
  out <- kavo_call(kavo_c_id_subset, x, i)
  attributes(out) <- attributes(x)
  out
}

#' @export
`[[.kavo_id` <- function(x, i, ...) {
  if (length(i) != 1L || !is.numeric(i) || is.na(i) || i < 1 || i > length(x)) {
    kavo_abort(sprintf("kavo: `i` must be one position from 1 to %d, not %s", length(x), show_value(i)))
  }
  x[i]
}

# A value assigned into `x` or combined with it: a vector of its format and
# prefix, or texts read in its format, where an invalid text is an error.
id_like <- function(value, x, what = "value") {
  if (is_id_vector(value)) {
    if (!identical(id_type_label(value), id_type_label(x))) {
      kavo_abort(sprintf("kavo: cannot combine identifiers of type %s with %s",
                         id_type_label(value), id_type_label(x)))
    }
    return(value)
  }
  if (is.logical(value) && all(is.na(value))) value <- as.character(value)
  if (!is.character(value)) {
    abort_argument(what, sprintf("an identifier vector of type %s or texts", id_type_label(x)), value)
  }
  out <- kavo_call(kavo_c_id_parse, enc2utf8(value), id_format(x), "any", attr(x, "prefix", exact = TRUE))
  bad <- which(!is.na(value) & is.na(out))
  if (length(bad)) {
    kavo_abort(sprintf("kavo: `%s` must be identifiers of type %s, but element %d is not: %s",
                       what, id_type_label(x), bad[[1L]], show_value(value[[bad[[1L]]]])))
  }
  out
}

#' @export
`[<-.kavo_id` <- function(x, i, value) {
  value <- id_planes(id_like(value, x))
  planes <- id_planes(x)
  for (k in seq_along(planes)) {
    if (missing(i)) planes[[k]][] <- value[[k]] else planes[[k]][i] <- value[[k]]
  }
  id_restore(planes, x)
}

#' @export
`[[<-.kavo_id` <- function(x, i, value) {
  if (length(i) != 1L) kavo_abort("kavo: `i` must be one position")
  x[i] <- value
  x
}

#' @export
c.kavo_id <- function(...) {
  parts <- list(...)
  first <- parts[[1L]]
  parts <- lapply(parts, function(part) id_planes(id_like(part, first, "...")))
  planes <- lapply(seq_along(parts[[1L]]), function(k) unlist(lapply(parts, `[[`, k), use.names = FALSE))
  id_restore(planes, first)
}

#' @export
rep.kavo_id <- function(x, ...) id_restore(lapply(id_planes(x), rep, ...), x)

#' @export
rev.kavo_id <- function(x) x[rev(seq_len(length(x)))]

#' @export
is.na.kavo_id <- function(x) {
  planes <- id_planes(x)
  planes[[length(planes)]] == as.raw(0L)
}

#' @export
anyNA.kavo_id <- function(x, recursive = FALSE) any(is.na(x))

#' @export
as.list.kavo_id <- function(x, ...) kavo_call(kavo_c_id_to_raw, x, TRUE)

#' @export
as.data.frame.kavo_id <- function(x, row.names = NULL, optional = FALSE, ...,
                                  nm = deparse1(substitute(x))) {
  force(nm)
  as.data.frame.vector(x, row.names = row.names, optional = optional, ..., nm = nm)
}

#' @export
str.kavo_id <- function(object, ...) {
  shown <- format(object[seq_len(min(length(object), 3L))])
  cat(sprintf(" %s [1:%d] %s%s\n", id_type_label(object), length(object),
              paste(ifelse(is.na(shown), "NA", shown), collapse = " "),
              if (length(object) > 3L) " ..." else ""))
  invisible()
}

#' @export
summary.kavo_id <- function(object, ...) {
  present <- object[!is.na(object)]
  ends <- if (length(present)) format(range_id(present)) else c(NA, NA)
  structure(c(Length = as.character(length(object)), Type = id_type_label(object),
              `NA's` = as.character(sum(is.na(object))), Min = ends[[1L]], Max = ends[[2L]]),
            class = c("summaryDefault", "table"))
}

range_id <- function(x) {
  o <- kavo_call(kavo_c_id_order, x, FALSE)
  x[c(o[[1L]], o[[length(o)]])]
}
