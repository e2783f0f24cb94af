# as_id(): texts, bytes and numbers read into identifier vectors, and the
# class's documents.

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
#' texts. The kept texts serve copies of the vector too (`y <- x`), and
#' slices of it (`x[i]`, and the slices vctrs and dplyr take: a join casts
#' its key column to texts) take theirs along, until one of them is
#' written. A deep copy (data.table's `copy()`, which `data.table()` makes
#' of each column) of a vector that has made its texts is those texts: an
#' ordinary character vector of the class, which kavo's functions read
#' again strictly; `as_id()` makes it compact. Functions
#' that read a few elements (printing, [head()] of the texts) make each
#' element's text and keep none, so that the vector stays compact; a
#' reader that walks 10,000 elements in a row from the first ([nchar()],
#' [grepl()], `for`, jsonlite) makes every text once and keeps them, as a
#' call of the first kind does.
#' When something writes into the vector's data (data.table reorders its
#' columns in place so), the texts are the truth, and kavo's next read
#' derives the bytes from them again and keeps them. An element written
#' from C code (`SET_STRING_ELT()`, or R's own assignment into
#' `unclass(x)`) keeps the bytes true when the text is `NA` or the canonical
#' text of an identifier of the vector's type; any other text makes the
#' texts the truth. A vector that holds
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
#' [split()] into many small groups (more than one group for every 64
#' elements) makes each group as a slice of `x` that takes its own bytes
#' when first read, so that `tapply(x, f, length)` or a group never read
#' costs no bytes; until then a group holds on to the bytes of `x` as it
#' was (writing into `x` afterwards copies them first).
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
#'   [id_formats()] (those with a `width`). Taken from `x` when it is an
#'   identifier vector.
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
    if (is_compact(x)) return(x)
    return(wrap_planes(planes_of(x), like = x, names = names(x)))
  }
  if (missing(format)) {
    bytes <- rules()$bytes
    check_format_given(, names(bytes)[which(bytes > 0L)])
  }
  check_string(format, "format")
  byte_order <- check_byte_order(byte_order, format)
  # A time is no identifier: the input step refuses it with its message.
  if (inherits(x, c("POSIXt", "Date", "difftime"))) texts_arg(x)
  if (is_number_input(x)) return(vector_from_number(x, format))
  # Bytes as PostgreSQL writes bytea, as id_from_raw() reads them.
  if (is_bytea_texts(x)) x <- bytea_bytes(x)
  if (is.raw(x) || is.list(x)) {
    if (byte_order == "guid") x <- guid_byte_swap(x)
    return(vector_from_bytes(x, format, check = TRUE))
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
  if (.Call(kavo_c_id_unread, planes_of(out), x) == 0) return(out)
  given <- !is.na(x)
  if (format == "typeid") given[warn_other_prefix(x, out, form)] <- FALSE
  warn_refused(given, out, format)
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
vector_from_bytes <- function(x, format, na = NULL, check = TRUE) {
  given <- if (is.list(x)) lengths(x) > 0L & !vapply(x, function(e) identical(e, NA), TRUE) else NULL
  if (is.raw(x)) {
    count <- if (is.matrix(x)) ncol(x) else length(x) %/% max(1L, format_bytes(format))
    absent <- na_marks(x, count)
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
read_as_format <- function(x, format, prefix = "") {
  planes <- planes_of(x)
  attr(planes, "format") <- format
  attr(planes, "prefix") <- if (format == "typeid") prefix
  wrap_planes(planes, like = x, names = names(x))
}

check_id_format <- function(x, format) {
  check_string(format, "format")
  if (!identical(format, format_of(x))) {
    kavo_abort(sprintf("kavo: `format` is \"%s\", but `x` holds identifiers of format \"%s\"; use id_recode() to change it",
                       format, format_of(x)))
  }
  invisible(format)
}

# The format of an identifier vector given to a function that also takes
# texts: `format` may be left out, and must agree when given.
vector_format <- function(x, format) {
  if (!is.null(format)) check_id_format(x, format)
  format_of(x)
}
