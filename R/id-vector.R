# Identifier vectors: the fixed-width formats as character vectors of their
# canonical texts, which keep the identifiers' bytes behind them.
#
# What R sees. A character vector (typeof "character") with the class
# "kavo_id" and the attributes "format" and, for TypeID, "prefix" (one
# prefix per vector: it is part of the type). Whatever R or another package
# does with a character vector (loops, c(), paste(), data.table, jsonlite,
# DBI drivers, saveRDS()) gives the texts, with no method of ours.
#
# What it keeps. Vectors kavo makes are R alternative representations
# (src/idvec/idvec_altrep_routines.cpp) over byte planes: plane k holds byte
# k of every identifier, and a last plane the presence flags (01 present,
# 00 NA). That costs w + 1 bytes an element, 17 for a UUID where a text
# costs R about 100, and an element's text is made only when R asks for it.
# Bytes are exact: nothing in R reads a raw byte as NA or NaN, and NA is a
# flag of its own, so two elements are equal exactly when their bytes are.
#
# The one reader. Every function of the package reads a vector through
# id_planes(): the planes it keeps, or, once R has written texts into it
# (or it was read back from a file or built by hand), its texts, read
# strictly in its format, so that what is no canonical identifier becomes NA
# with a warning. The class's methods for sorting, matching, comparison,
# format and vctrs' proxies work on the planes and make no texts.

id_class <- "kavo_id"

is_id_vector <- function(x) inherits(x, id_class)

# Packages that choose a method by S4 dispatch (jsonlite, DBI's data types)
# find their methods for character vectors through this registration. Code
# sourced outside a package (roxygen reads the files so) cannot register it.
tryCatch(setOldClass(c("kavo_id", "character")), error = function(e) NULL)

id_format <- function(x) attr(x, "format", exact = TRUE)

id_type_label <- function(x) {
  prefix <- attr(x, "prefix", exact = TRUE)
  format <- id_format(x)
  if (!is.character(format) || length(format) != 1L) format <- "?"
  if (is.null(prefix) || !nzchar(prefix[1L])) format else sprintf("%s<%s>", format, prefix[1L])
}

# The planes of an identifier vector (see above), with a warning for texts
# that are no canonical identifier of its format, or, in the list of planes
# an earlier version kept, bytes that are none or a presence flag other than
# 0 or 1.
id_planes <- function(x) {
  kept <- .Call(kavo_c_id_kept, x)
  if (!is.null(kept)) return(kept)
  planes <- kavo_call(kavo_c_id_read, x)
  refused <- attr(planes, "refused", exact = TRUE)
  if (!is.null(refused)) {
    one <- refused[[1L]] == 1
    what <- if (refused[[3L]] == 1) {
      sprintf("element%s of `x` %s no identifier of type %s (bytes or presence flag)",
              if (one) "" else "s", if (one) "holds" else "hold", id_type_label(x))
    } else {
      sprintf("text%s of `x` %s no canonical identifier of type %s",
              if (one) "" else "s", if (one) "is" else "are", id_type_label(x))
    }
    first <- if (refused[[3L]] == 1) "" else sprintf(", %s", show_value(.subset2(x, refused[[2L]])))
    kavo_warn(sprintf("kavo: %.0f %s and %s read as NA (first: element %.0f%s)",
                      refused[[1L]], what, if (one) "is" else "are", refused[[2L]], first))
    # Said once: planes that a vector goes on to keep carry no such count.
    attr(planes, "refused") <- NULL
  }
  planes
}

# Which elements of planes are NA: an element is present exactly when its
# presence flag is 1 (src/idvec/planes.h says the same for C).
id_absent <- function(planes) planes[[length(planes)]] != as.raw(1L)

# Planes as a vector, with the names and any other attributes of `like`.
id_wrap <- function(planes, like = NULL, names = NULL) {
  id_named(.Call(kavo_c_id_wrap, planes), like, names)
}

# A vector with `names` and the attributes of `like` other than the class,
# format and prefix, which come with the vector.
id_named <- function(out, like = NULL, names = NULL) {
  if (!is.null(like)) {
    extra <- attributes(like)
    extra <- extra[setdiff(names(extra), c("names", "class", "format", "prefix"))]
    for (name in names(extra)) attr(out, name) <- extra[[name]]
  }
  if (!is.null(names)) names(out) <- names
  out
}

# Whether a vector keeps its bytes (for tests and benchmarks).
id_is_compact <- function(x) .Call(kavo_c_id_compact, x)

# Warnings of the vectors: "invalid" for input that is no identifier and
# became NA (the class of the package's other such warnings), "range" for
# identifiers that another type cannot hold.
kavo_warn <- function(message, kind = "invalid") {
  warning(structure(class = c(paste0("kavo_warning_", kind), "warning", "condition"),
                    list(message = message, call = kavo_caller())))
}

# A warning for input that was no valid identifier and became `became`
# (what one became, what several became), naming the first few elements,
# as R warns "NAs introduced by coercion". `what` is the kind of input.
warn_invalid <- function(elements, format, became = c("NA", "NA"), what = "text") {
  count <- length(elements)
  if (count == 0L) return(invisible())
  shown <- paste(elements[seq_len(min(count, 5L))], collapse = ", ")
  if (count > 5L) shown <- paste0(shown, ", ...")
  kavo_warn(sprintf("kavo: %d %s%s of `x` %s no valid %s identifier%s and became %s (element%s %s)",
                    count, what, if (count == 1L) "" else "s", if (count == 1L) "is" else "are",
                    format, if (count == 1L) "" else "s", became[[if (count == 1L) 1L else 2L]],
                    if (count == 1L) "" else "s", shown))
}

# Elements that were given but came out NA.
warn_refused <- function(given, out, format) {
  warn_invalid(which(given & is.na(out)), format, what = "element")
  out
}

#' Identifier vectors
#'
#' `as_id()` reads identifiers of a fixed-width format into an identifier
#' vector: a character vector whose elements are the identifiers' canonical
#' texts (or `NA`), which keeps the identifiers' bytes behind it until a
#' text is needed. A million UUIDs take 17 MB where their texts take about
#' 100 MB; sorting, comparing and matching follow the bytes, the same in
#' every locale (KSUIDs and other base62 texts sort in time order, which
#' `sort()` on texts does not promise).
#'
#' @section A character vector:
#' `typeof(x)` is `"character"`, and everything R and other packages do with
#' a character vector works on an identifier vector and gives its texts:
#' loops, [lapply()], [c()] with texts first, [paste()], [nchar()],
#' [table()], [split()], [tapply()], [aggregate()], [setdiff()],
#' [as.matrix()], [write.csv()], data.table, jsonlite, DBI drivers (a text
#' column) and [saveRDS()], which writes the texts and reads back in any R
#' session. The class (`"kavo_id"`), the format and, for TypeID, the prefix
#' are attributes.
#'
#' Vectors that kavo makes (`as_id()`, `as = "id"` on every generator,
#' [id_from_raw()] with `as = "id"`) keep only the bytes and make an
#' element's text when R asks for that element: printing a long vector,
#' [head()], `x[i]`, [sort()], [unique()], [id_match()] and the package's
#' functions make no texts for the elements they do not show or return.
#' R's own wrapper (made when attributes of a shared vector change) keeps
#' the bytes too.
#'
#' @section Which operations make texts:
#' Indexing, assignment, [rev()], [rep()], [split()], [sort()], [order()],
#' [rank()], [unique()], [duplicated()], [is.na()], the comparison
#' operators between identifier vectors, `==` and `!=` with texts, [c()]
#' and every function of the package read the bytes and make no texts;
#' [id_match()] and [id_in()] never do, and read the other side in any
#' form. Texts are
#' made for what asks for the whole vector as texts: [as.character()],
#' [match()] and `%in%` (through [mtfrm()]), [setdiff()], [paste()],
#' [serialize()] and [saveRDS()], data.table, readr, jsonlite and DBI
#' drivers. The first of these makes every text once, as R makes new
#' strings, and the vector keeps them beside its bytes (8 bytes an element
#' and the strings, as plain texts cost); later ones cost what they cost on
#' texts. Functions that read element by element ([nchar()], [grepl()],
#' `for`) make each element's text and keep none, so that printing stays
#' compact; after a call of the first kind they read the kept texts.
#' When something writes into the vector's data (data.table reorders its
#' columns in place so), the texts are the truth, and kavo's next read
#' derives the bytes from them again and keeps them. A vector that holds
#' texts only (read back by [readRDS()], built by vctrs or data.table, or
#' given the class by hand) works the same; a text in it that is not the
#' canonical text of an identifier of its format is read by the package's
#' functions as `NA`, with a warning. `as_id(x)` makes such a vector
#' compact again.
#'
#' Base R functions that edit texts but keep a vector's attributes
#' ([toupper()], [tolower()], [substr()], [sub()], [gsub()], [trimws()],
#' [chartr()]) leave their results under the class, holding the edited
#' texts. Base R sees those texts (`==`, [match()], `%in%`, [paste()]), and
#' `as.character(x)` gives them back as data; kavo's own functions read
#' texts that are no longer canonical as `NA`. So does
#' [vapply()] for names by the texts, which it gives only to unclassed
#' character vectors.
#'
#' @section Methods:
#' Where the result keeps the class, it is exact: `[` (R's own index rules),
#' `[[`, `[<-` and `[[<-` (texts in any form, identifier vectors of the
#' type, factors; invalid texts are an error), [c()], [rep()], [rev()],
#' [head()], [tail()], `length<-` (padding with `NA`), [na.omit()],
#' `names<-`, [unique()], [sort()], [min()], [max()], [range()] and
#' [split()]. [order()], [xtfrm()], [rank()], [duplicated()],
#' [anyDuplicated()], [is.na()] and the comparison operators read the bytes.
#' Base R's [rank()] compares the elements of any classed vector in pairs,
#' calling R for each pair (as for dates and times): on long vectors use
#' `rank(xtfrm(x))` or `dplyr::min_rank()`, which give the same ranks at
#' once.
#'
#' An element costs what an element costs: `x[i]`, `x[[i]]`, [head()],
#' [tail()] and `length<-` take time in proportion to `i` and the result,
#' not to `length(x)` (indexing by names excepted, as for any vector).
#' Assigning positions within the vector (`x[i] <- v`, `x[[i]] <- v`)
#' writes its bytes in place when nothing else holds the vector, so that a
#' loop of assignments costs each its elements. R hands a class's `[<-`
#' method a vector that its caller still holds, and tells by reference
#' counts only: where it counts more holders than the caller (assignments
#' outside a loop, a first assignment into a vector that another variable
#' or a list shares, calls of `` `[<-`() `` itself, byte-code compilation
#' turned off), the assignment copies the bytes once and writes the copy,
#' as R does for dates and factors on every assignment. Assignments that
#' grow the vector, or by names, logical or negative indices, copy too.
#' [format()] takes `form` for another text form; [print()], [str()] and
#' [summary()] show the canonical texts.
#'
#' @section One rule of identity:
#' An identifier vector's value is its canonical text. Comparing or matching
#' it with a plain text (`==`, `!=`, [match()], `%in%`, [merge()], joins in
#' dplyr and data.table) compares texts, as for any character vector: an
#' upper-case or braced UUID text equals no identifier. To compare by
#' identity, make the other side identifiers with `as_id()`, which reads
#' every form; [id_match()] and [id_in()] do that for you. Two identifier
#' vectors compare by their bytes; vectors of different types (formats, or
#' TypeID prefixes) cannot be compared or combined. `==` and `!=` with
#' plain texts read the texts once and compare bytes, which gives what
#' comparing the texts gives, without making the vector's texts; `<` and the
#' other orderings with texts compare texts, in the locale's collation.
#' With a factor, R 4.3 and later compare the factor's texts; R 4.2 warns
#' "Incompatible methods" and answers `FALSE`: compare with
#' `as.character(f)` there.
#'
#' @section One rule for combining:
#' What combining an identifier vector with other values gives depends on
#' the values' types, never on what they hold, and not on which comes
#' first:
#' - texts, or a factor (as its labels), give a character vector of the
#'   texts: `c(x, "unknown")` as `c("unknown", x)`, [vctrs::vec_c()] and
#'   `dplyr::bind_rows()`;
#' - identifiers of the same type stay identifiers:
#'   `c(x, as_id(t, "uuid"))`; so does a logical `NA`, R's missing value of
#'   any type: `c(x, NA)`;
#' - identifiers of another type (another format or TypeID prefix) are
#'   refused, naming the argument (`..2`): convert them with [id_recode()],
#'   or combine `as.character()` of both.
#'
#' [min()], [max()] and [range()] with texts combine the same way. R
#' chooses the method of `c()`, `min()`, `max()` and `range()` by their
#' first argument, so with `NA` or a factor first base R's own rules apply
#' (`c(NA, x)` gives texts, `c(f, x)` the factor's codes): put the
#' identifiers first, or give `as.character(f)`.
#'
#' Assignment into an identifier vector (`x[i] <- value`,
#' `x[[i]] <- value`) keeps the class and refuses a value that is no
#' identifier of its type; the error says how to go on
#' (`as_id(value, "uuid")` makes invalid texts `NA`, `as.character(x)`
#' works with texts). [rbind()] of data frames assigns the rows of the
#' later frames into the first frame's columns, so it follows the
#' assignment rule, as it does for R's own Date columns:
#' `rbind(data.frame(id = x), data.frame(id = "unknown"))` is an error,
#' while with the texts' frame first the column is texts. Give
#' `as.character()` of the identifiers to combine texts, or
#' `as_id(texts, "uuid")` to combine identifiers.
#'
#' data.table's `rbindlist()` and `:=` write into a column without asking
#' its class: `rbindlist()` refuses an identifier column with a text
#' column ("Class attribute ... does not match") and takes identifier
#' columns of different formats, and `d[i, id := "text"]` stores the text.
#' Give `as.character()` of the column first to work with texts, or
#' `as_id()` after to make identifiers. A vector that holds a text that is
#' no identifier of its format says so where kavo next reads it (printing,
#' sorting, any of its functions): the text reads as `NA`, with a warning
#' that names the element and the text; `as_id(x)` reads the vector once.
#'
#' @section Working on the texts:
#' To take identifiers apart or edit them as texts, make them texts first:
#' `substr(as.character(id), 1, 8)`, or in dplyr
#' `mutate(s = substr(as.character(id), 1, 8))`. `substr(id, 1, 8)` keeps
#' the class, and its results, which are no identifiers, read as `NA`; so
#' do those of the other text functions listed under "A character vector".
#' The parts an identifier is made of (its time, counter and random bits)
#' come from [id_fields()] and [id_time()].
#'
#' @section Other packages:
#' Where vctrs and pillar are installed, tibbles print the type (`<uuid>`,
#' `<ulid>`, ...), and vctrs and dplyr (`arrange()`, `distinct()`, joins,
#' `group_by()`) order and compare the bytes. A plain text meets an
#' identifier vector as a text: combined, the result is a character vector.
#' SCRU64 and Snowflake vectors convert to and from the `integer64` of the
#' bit64 package (BIGINT columns): `bit64::as.integer64(x)` and
#' `as_id(x, "snowflake")`; [id_to_raw()] gives the bytes as BLOBs
#' (`as = "blob"`) or PostgreSQL `bytea` texts.
#'
#' @param x For `as_id()`: a character vector of texts; a raw matrix with
#'   one column per identifier, a raw vector of whole identifiers or a list
#'   of raw vectors (`NULL` for `NA`), as [id_to_raw()] gives them and
#'   databases return BLOBs (a blob column included), or PostgreSQL's
#'   `bytea` texts (`"\\x..."`); for SCRU64 and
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
#' @param byte_order For UUID bytes: `"big"` (RFC 9562, the default) or
#'   `"guid"`, the order of SQL Server's `uniqueidentifier` and .NET's
#'   `Guid.ToByteArray()`; see [id_to_raw()].
#' @return An identifier vector (class `"kavo_id"`) as long as `x`, `NA`
#'   where `x` is `NA`; invalid elements become `NA` with a warning.
#' @seealso [uuid_generate()] and the other generators, whose `as = "id"`
#'   gives these vectors; [id_to_raw()] for the bytes; [id_match()].
#' @export
#' @examples
#' x <- as_id(c("01890a5d-ac96-774b-bcce-b302099a8057",
#'              "{017F22E2-79B0-7CC3-98C4-DC0C0C07398F}", NA), "uuid")
#' x
#' typeof(x)
#' sort(x)
#' paste("id:", x)
#' x == "017f22e2-79b0-7cc3-98c4-dc0c0c07398f"  # the canonical text
#' x == "017F22E2-79B0-7CC3-98C4-DC0C0C07398F"  # another text
#' id_in("017F22E2-79B0-7CC3-98C4-DC0C0C07398F", x)  # the same identifier
#' format(x, form = "base58")
#' id_time(x)
#' k <- as_id(c("0ujtsYcgvSTl8PAuAdqWYSMnLOv", "0ujsswThIGTUYm2K8FjOOfXtY1K"), "ksuid")
#' sort(k)  # time order; sort(as.character(k)) depends on the locale
as_id <- function(x, format, form = "any", prefix = NULL, byte_order = c("big", "guid")) {
  if (is_id_vector(x)) {
    if (!missing(format)) check_id_format(x, format)
    if (id_is_compact(x)) return(x)
    return(id_wrap(id_planes(x), like = x, names = names(x)))
  }
  if (missing(format)) {
    catalogue <- kavo_call(kavo_c_formats)
    check_format_given(, catalogue$format[which(catalogue$width > 0L)])
  }
  check_string(format, "format")
  byte_order <- check_byte_order(byte_order, format)
  # A time is no identifier: the input step refuses it with its message.
  if (inherits(x, c("POSIXt", "Date", "difftime"))) texts_arg(x)
  if (is_number_input(x)) return(id_from_number(x, format))
  # Bytes as PostgreSQL writes bytea, as id_from_raw() reads them.
  if (is_bytea_texts(x)) x <- bytea_bytes(x)
  if (is.raw(x) || is.list(x)) {
    if (byte_order == "guid") x <- guid_byte_swap(x)
    return(id_from_bytes(x, format, check = TRUE))
  }
  if (byte_order == "guid") abort_unused("byte_order", "with texts, only with bytes")
  x <- texts_arg(x)
  if (!is.null(prefix)) {
    check_string(prefix, "prefix")
    if (format != "typeid") check_unused(prefix, "prefix", sprintf("with format \"%s\", only with \"typeid\"", format))
  }
  x <- enc2utf8(x)
  out <- kavo_call(kavo_c_id_parse, x, format, form, prefix)
  if (!is.null(names(x))) names(out) <- names(x)
  # Every given text read: nothing to warn of, nothing to look for.
  if (.Call(kavo_c_id_unread, id_planes(out), x) == 0) return(out)
  given <- !is.na(x)
  if (format == "typeid") given[warn_other_prefix(x, out, form)] <- FALSE
  warn_refused(given, out, format)
}

# Whether `x` is bytea texts ("\\x" and hex digits, or NA): the first few
# given texts decide for most input without a pass over all of them.
is_bytea_texts <- function(x) {
  if (!is.character(x) || is.object(x)) return(FALSE)
  first <- x[seq_len(min(length(x), 64L))]
  first <- first[!is.na(first)]
  if (length(first) && !all(startsWith(first, "\\x"))) return(FALSE)
  any(!is.na(x)) && all(is.na(x) | startsWith(x, "\\x"))
}

# TypeIDs refused for a prefix other than the vector's, said as such; their
# positions, which warn_refused() then leaves out.
warn_other_prefix <- function(x, out, form) {
  refused <- which(!is.na(x) & is.na(out))
  if (!length(refused)) return(integer())
  other <- refused[kavo_call(kavo_c_status, x[refused], "typeid", form, NA_real_, 0, FALSE)[[2L]] > 0L]
  if (!length(other)) return(integer())
  found <- id_fields(x[other[[1L]]], "typeid", form = form)$prefix
  kavo_warn(sprintf(paste("kavo: %d element%s of `x` %s with a prefix other than \"%s\" and",
                          "became NA (first: element %d, prefix \"%s\"); one vector holds one prefix"),
                    length(other), if (length(other) == 1L) "" else "s",
                    if (length(other) == 1L) "is a TypeID" else "are TypeIDs", attr(out, "prefix", exact = TRUE),
                    other[[1L]], found))
  other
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
  planes <- id_planes(x)
  attr(planes, "format") <- format
  attr(planes, "prefix") <- if (format == "typeid") prefix
  id_wrap(planes, like = x, names = names(x))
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
  out <- kavo_call(kavo_c_id_text, id_planes(x), form)
  names(out) <- names(x)
  out
}

# The canonical texts, made at the first call and kept with the bytes, so
# that match(), %in% and packages asking again cost what texts cost; a
# vector that holds texts gives them as they are (the way back to data after
# substr() or toupper(), which keep the class).
#' @rdname as_id
#' @export
as.character.kavo_id <- function(x, form = NULL, ...) {
  if (!is.null(form)) return(kavo_call(kavo_c_id_text, id_planes(x), form))
  held <- .Call(kavo_c_id_held, x)
  if (!is.null(held)) return(held)
  if (is.character(x)) return(as.vector(unclass(x), "character"))
  kavo_call(kavo_c_id_text, id_planes(x), NULL)
}

# as.vector() (through which setdiff(), union() and intersect() read
# their arguments) gives the texts as.character() keeps, where R's own
# would copy the vector and make each text anew at every element read.
#' @export
as.vector.kavo_id <- function(x, mode = "any") {
  texts <- as.character(x)
  if (mode %in% c("any", "character")) texts else as.vector(texts, mode)
}

# Shows at most `max` elements (getOption("max.print")), making texts for
# those only.
#' @export
print.kavo_id <- function(x, max = NULL, ...) {
  n <- length(x)
  cat(sprintf("<kavo_id %s[%.0f]>\n", id_type_label(x), n))
  limit <- if (is.null(max)) getOption("max.print", 99999L) else max
  if (n) print(format(x[seq_len(min(n, limit))]), quote = FALSE, max = limit, ...)
  if (n > limit) {
    cat(sprintf(" [ reached getOption(\"max.print\") -- omitted %.0f entries ]\n", n - limit))
  }
  invisible(x)
}

# The positions of `x`, named as `x` is: R's own rules for `[`, `[[`, `[<-`,
# rep() and `length<-` applied to them (logical, negative and character
# indices, fractions truncated, growth, recycling, names) give the positions
# of the result and its names.
id_index <- function(x) {
  at <- seq_along(x)
  names(at) <- names(x)
  at
}

# Positions from 1 up (NA and past the end give NA): R's rules for them are
# read from `i` alone, so that an element costs what an element costs.
is_forward_index <- function(i) is.numeric(i) && !is.object(i) && !any(i < 1, na.rm = TRUE)

# Positions within `x` (1 to length(x), fractions truncated), where `[<-`
# writes without growing.
is_inner_index <- function(i, n) {
  is.numeric(i) && !is.object(i) && length(i) > 0L && !anyNA(i) && min(i) >= 1 && max(i) < n + 1
}

#' @export
`[.kavo_id` <- function(x, i, ...) {
  if (missing(i)) return(x)
  if (is_forward_index(i)) {
    out <- .Call(kavo_c_id_subset, id_planes(x), i)
    nm <- names(x)
    if (!is.null(nm)) names(out) <- nm[i]
    return(out)
  }
  at <- id_index(x)[i]
  id_named(kavo_call(kavo_c_id_subset, id_planes(x), at), names = names(at))
}

#' @export
`[[.kavo_id` <- function(x, i, ...) {
  if (is.numeric(i) && length(i) == 1L && !is.object(i) && isTRUE(i >= 1 && i < length(x) + 1)) {
    return(.Call(kavo_c_id_subset, id_planes(x), i))
  }
  # R's own refusals, said of the call as for a character vector.
  call <- sys.call()
  call[[1L]] <- as.name("[[")
  at <- tryCatch(id_index(x)[[i]], error = function(e) stop(simpleError(conditionMessage(e), call)))
  out <- x[at]
  names(out) <- NULL
  out
}

#' @export
split.kavo_id <- function(x, f, drop = FALSE, ...) {
  groups <- split(seq_along(x), f, drop = drop, ...)
  out <- kavo_call(kavo_c_id_split, id_planes(x), groups)
  nm <- names(x)
  if (!is.null(nm)) for (g in seq_along(out)) names(out[[g]]) <- nm[groups[[g]]]
  out
}

# An assignment into `x` by R's own rules for `[<-` (or `[[<-`): `assign`
# writes the value's positions, negated, into the positions of `x`, which
# grows with NA as R grows a vector, recycling and warning as R does.
id_assign <- function(x, value, assign) {
  value <- id_like(value, x)
  where <- assign(id_index(x), -seq_along(value))
  id_named(kavo_call(kavo_c_id_assign, id_planes(x), id_planes(value), where),
           like = x, names = names(where))
}

# Assignment within `x` by positions writes the bytes of `x` in place when
# nothing else shares them, or one copy (kavo_c_id_set); other assignments
# follow R's rules on positions. id_set_value() gives the planes of the
# value for such an assignment, or NULL. kavo_c_id_set is called from the
# methods themselves: R's count of references to `x` there is the caller's
# and the method's, which tells whether anything else holds it.
id_set_value <- function(x, i, value) {
  if (!is_inner_index(i, length(x)) || is.null(.Call(kavo_c_id_kept, x))) return(NULL)
  value <- id_like(value, x)
  if (length(value) != length(i) && length(value) != 1L) return(NULL)
  id_planes(value)
}

#' @export
`[<-.kavo_id` <- function(x, i, value) {
  if (missing(i)) return(id_assign(x, value, function(where, v) `[<-`(where, , value = v)))
  planes <- id_set_value(x, i, value)
  if (!is.null(planes)) return(.Call(kavo_c_id_set, x, planes, i))
  id_assign(x, value, function(where, v) `[<-`(where, i, value = v))
}

#' @export
`[[<-.kavo_id` <- function(x, i, value) {
  planes <- if (length(i) == 1L && length(value) == 1L) id_set_value(x, i, value)
  if (!is.null(planes)) return(.Call(kavo_c_id_set, x, planes, i))
  id_assign(x, value, function(where, v) `[[<-`(where, i, value = v))
}

# A value assigned into `x` or combined with it: a vector of its format and
# prefix, or texts read in its format, where an invalid text is an error.
# `what` names the value in the messages, which say how to go on.
id_like <- function(value, x, what = "value") {
  if (is_id_vector(value)) {
    if (!identical(id_type_label(value), id_type_label(x))) abort_other_type(what, value, x)
    return(value)
  }
  if (is.logical(value) && all(is.na(value))) value <- as.character(value)
  if (is.factor(value)) value <- as.character(value)
  if (!is.character(value)) {
    abort_argument(what, sprintf("an identifier vector of type %s or texts", id_type_label(x)), value)
  }
  prefix <- attr(x, "prefix", exact = TRUE)
  out <- kavo_call(kavo_c_id_parse, enc2utf8(value), id_format(x), "any", prefix)
  bad <- which(!is.na(value) & is.na(out))
  if (length(bad)) {
    read <- sprintf("as_id(%s, \"%s\"%s)", what, id_format(x),
                    if (is.null(prefix)) "" else sprintf(", prefix = \"%s\"", prefix))
    kavo_abort(sprintf(paste("kavo: `%s` must be identifiers of type %s, but element %d is not: %s;",
                             "%s makes such texts NA (with a warning), or as.character() on the",
                             "identifiers works with texts"),
                       what, id_type_label(x), bad[[1L]], show_value(value[[bad[[1L]]]]), read))
  }
  out
}

# Identifiers of another type than those of `x`, as `what`: refused, with
# the way to convert them or to work with texts. `verb` says what was asked
# of the two.
abort_other_type <- function(what, value, x, verb = "combine") {
  fix <- if (identical(id_format(value), id_format(x))) {
    "one vector holds one TypeID prefix"
  } else {
    sprintf("id_recode(%s, to = \"%s\") converts identifiers of the same width", what, id_format(x))
  }
  kavo_abort(sprintf(paste("kavo: cannot %s identifiers of type %s with %s in `%s`;",
                           "%s, or as.character() on both works with texts"),
                     verb, id_type_label(value), id_type_label(x), what, fix))
}

# Names R would give c(...) of vectors with these lengths and names.
combined_names <- function(parts) {
  names(do.call(c, lapply(parts, id_index)))
}

# Whether a part of c() is texts: a character vector that is no identifier
# vector, or a factor, which combines as its labels.
is_text_part <- function(part) (is.character(part) && !is_id_vector(part)) || is.factor(part)

# c() and min(), max() and range() of identifier vectors with other parts.
# The result's type follows the parts' types, never their values, and not
# their order: as c("text", x) and vctrs::vec_c() give texts, texts (or a
# factor) anywhere give texts, the identifiers as the texts they hold.
# Otherwise it is identifiers of the type of the first identifier vector,
# which every other part must have; NULL is left out and a logical NA is
# R's missing value of any type.
id_combine <- function(parts) {
  if (any(vapply(parts, is_text_part, TRUE))) {
    texts <- lapply(parts, function(part) {
      if (!is_id_vector(part) && !is.factor(part)) return(part)
      out <- if (is.factor(part)) as.character(part) else as.vector(part)
      names(out) <- names(part)
      out
    })
    return(do.call(c, texts))
  }
  given <- which(!vapply(parts, is.null, TRUE))
  type <- which(vapply(parts[given], is_id_vector, TRUE))[[1L]]
  first <- parts[[given[[type]]]]
  planes <- lapply(given, function(i) id_planes(id_like(parts[[i]], first, sprintf("..%d", i))))
  joined <- lapply(seq_along(planes[[1L]]), function(k) {
    unlist(lapply(planes, `[[`, k), use.names = FALSE)
  })
  kept <- attributes(planes[[type]])
  attributes(joined) <- kept[intersect(c("names", "format", "prefix", "class"), names(kept))]
  id_wrap(joined, names = combined_names(parts[given]))
}

#' @export
c.kavo_id <- function(...) id_combine(list(...))

#' @export
rep.kavo_id <- function(x, ...) {
  at <- rep(id_index(x), ...)
  id_named(kavo_call(kavo_c_id_subset, id_planes(x), at), names = names(at))
}

#' @export
rev.kavo_id <- function(x) x[rev(seq_along(x))]

#' @export
`length<-.kavo_id` <- function(x, value) {
  # R's rules for `value` on an empty stand-in, then positions as long as
  # the result.
  grown <- logical()
  length(grown) <- value
  n <- length(x)
  m <- length(grown)
  at <- seq_len(min(m, n))
  length(at) <- m
  nm <- names(x)
  if (!is.null(nm)) {
    nm <- nm[seq_len(min(m, n))]
    if (m > n) nm <- c(nm, character(m - n))
  }
  id_named(kavo_call(kavo_c_id_subset, id_planes(x), at), like = x, names = nm)
}

#' @export
is.na.kavo_id <- function(x) {
  out <- id_absent(id_planes(x))
  names(out) <- names(x)
  out
}

#' @export
anyNA.kavo_id <- function(x, recursive = FALSE) any(is.na(x))

#' @export
as.data.frame.kavo_id <- function(x, row.names = NULL, optional = FALSE, ...,
                                  nm = deparse1(substitute(x))) {
  force(nm)
  as.data.frame.vector(x, row.names = row.names, optional = optional, ..., nm = nm)
}

#' @export
str.kavo_id <- function(object, ...) {
  shown <- format(object[seq_len(min(length(object), 3L))])
  cat(sprintf(" %s [1:%.0f] %s%s\n", id_type_label(object), length(object),
              paste(ifelse(is.na(shown), "NA", shown), collapse = " "),
              if (length(object) > 3L) " ..." else ""))
  invisible()
}

#' @export
summary.kavo_id <- function(object, ...) {
  object <- as_id(object)
  present <- object[!is.na(object)]
  ends <- if (length(present)) format(range_id(present)) else c(NA, NA)
  structure(c(Length = as.character(length(object)), Type = id_type_label(object),
              `NA's` = as.character(sum(is.na(object))), Min = ends[[1L]], Max = ends[[2L]]),
            class = c("summaryDefault", "table"))
}

range_id <- function(x) {
  o <- kavo_call(kavo_c_id_order, id_planes(x), FALSE)
  out <- x[c(o[[1L]], o[[length(o)]])]
  names(out) <- NULL
  out
}
