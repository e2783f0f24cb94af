# Order and equality of identifier vectors: by their bytes, in C
# (src/idvec/idvec_order_routines.cpp), the same in every locale.

comparison_codes <- c("==" = 1L, "!=" = 2L, "<" = 3L, ">" = 4L, "<=" = 5L, ">=" = 6L)

# Two identifier vectors compare by their bytes, and only when of one type;
# an identifier vector and anything else compare as texts, the canonical
# text being the identifier's value (see "One rule of identity" in ?as_id).
# `==` and `!=` with plain texts read the texts once and compare bytes,
# which gives what the texts would give; a vector that holds texts (edited
# by substr(), toupper()) compares the texts it holds.
#' @export
Ops.kavo_id <- function(e1, e2) {
  code <- comparison_codes[.Generic]
  if (is.na(code) || nargs() != 2L) {
    kavo_abort(sprintf("kavo: `%s` is not defined for identifier vectors", .Generic))
  }
  if (!is_id_vector(e1) || !is_id_vector(e2)) {
    if (is.factor(e1)) e1 <- as.character(e1)
    if (is.factor(e2)) e2 <- as.character(e2)
    if (code <= 2L) {
      out <- compare_with_texts(e1, e2, .Generic, code)
      if (!is.null(out)) return(out)
    }
    texts <- function(e) if (is_id_vector(e)) as.character(e) else e
    return(get(.Generic, envir = baseenv())(texts(e1), texts(e2)))
  }
  if (!identical(type_label(e1), type_label(e2))) {
    # Named as written, so that the fix in the message can be typed as is.
    right <- paste(deparse(substitute(e2), width.cutoff = 60L, nlines = 1L), collapse = "")
    abort_other_type(right, e2, e1, "compare")
  }
  kavo_call(kavo_c_id_compare, planes_of(e1), planes_of(e2), code)
}

# `==` or `!=` between a vector that keeps its bytes and plain texts (or
# NA), by bytes; NULL for other pairs. The result takes its shape (names,
# dimensions, the warning for lengths that do not fit) from R's operator on
# stand-ins of each side.
compare_with_texts <- function(e1, e2, generic, code) {
  first <- is_id_vector(e1)
  id <- if (first) e1 else e2
  other <- if (first) e2 else e1
  plain <- (is.character(other) || (is.logical(other) && all(is.na(other)))) && !is.object(other)
  if (!plain) return(NULL)
  planes <- .Call(kavo_c_id_kept, id)
  if (is.null(planes)) return(NULL)
  equal <- kavo_call(kavo_c_id_compare_texts, planes, as.character(other), code)
  # One text, or as many, with no attributes: the result has none either.
  if ((length(other) == 1L || length(other) == length(id)) && is.null(attributes(other))) {
    return(equal)
  }
  stand_in <- logical(length(id))
  out <- get(generic, envir = baseenv())(if (first) stand_in else is.na(e1),
                                         if (first) is.na(e2) else stand_in)
  out[] <- equal
  out
}

# R 4.3 and later ask each side's class which Ops method compares an
# identifier vector with a factor; ours reads the factor's texts. R 4.2
# runs its own comparison first, warning "Incompatible methods": there,
# compare with as.character(f) (see ?as_id).
choose_ops_method <- function(x, y, mx, my, cl, reverse) is.factor(y)

.onLoad <- function(libname, pkgname) {
  if (getRversion() >= "4.3.0") {
    registerS3method("chooseOpsMethod", "kavo_id", choose_ops_method, envir = baseenv())
  }
}

#' @export
xtfrm.kavo_id <- function(x) kavo_call(kavo_c_id_order, planes_of(x), TRUE)

#' @export
sort.kavo_id <- function(x, decreasing = FALSE, na.last = NA, ...) {
  # Read once: the steps below each read the bytes, which a vector holding
  # texts would otherwise parse (and warn about) each time.
  x <- as_id(x)
  down <- if (decreasing) TRUE else FALSE
  # Without names, the sorted planes in one pass; names follow the order.
  if (is.null(names(x))) {
    na_at <- if (is.na(na.last)) NA else if (na.last) TRUE else FALSE
    return(kavo_call(kavo_c_id_sort, planes_of(x), down, na_at))
  }
  o <- kavo_call(kavo_c_id_order, planes_of(x), FALSE)
  absent <- is.na(x)
  present <- o[!absent[o]]
  if (down) present <- rev(present)
  x[if (is.na(na.last)) present else if (na.last) c(present, which(absent)) else c(which(absent), present)]
}

# min(), max() and range() by bytes; NA unless `na.rm`, as for numbers.
# With texts among the arguments, of texts, as c() combines them.
#' @export
Summary.kavo_id <- function(..., na.rm = FALSE) {
  if (!(.Generic %in% c("min", "max", "range"))) {
    kavo_abort(sprintf("kavo: `%s` is not defined for identifier vectors", .Generic))
  }
  x <- combine_parts(list(...))
  if (!is_id_vector(x)) return(get(.Generic, envir = baseenv())(x, na.rm = na.rm))
  ends <- if (.Generic == "range") c(1L, 2L) else if (.Generic == "min") 1L else 2L
  if (!na.rm && anyNA(x)) return(x[rep(NA_integer_, length(ends))])
  x <- x[!is.na(x)]
  if (!length(x)) return(x[rep(NA_integer_, length(ends))])
  range_id(x)[ends]
}

#' @export
duplicated.kavo_id <- function(x, incomparables = FALSE, fromLast = FALSE, ...) {
  if (fromLast) return(rev(kavo_call(kavo_c_id_match, planes_of(rev(x)), NULL)))
  kavo_call(kavo_c_id_match, planes_of(x), NULL)
}

#' @export
unique.kavo_id <- function(x, incomparables = FALSE, fromLast = FALSE, ...) {
  x <- as_id(x)
  out <- x[which(!duplicated(x, fromLast = fromLast))]
  names(out) <- NULL
  out
}

#' @export
anyDuplicated.kavo_id <- function(x, incomparables = FALSE, fromLast = FALSE, ...) {
  found <- which(duplicated(x, fromLast = fromLast))
  if (length(found)) if (fromLast) found[[length(found)]] else found[[1L]] else 0L
}

# match() and %in% reach an identifier vector through mtfrm(): the canonical
# texts, so that vectors match texts as texts and vectors of their type.
#' @export
mtfrm.kavo_id <- function(x) as.character(x)

#' Match identifiers, reading texts in any form
#'
#' `id_match()` and `id_in()` are [base::match()] and `%in%` for
#' identifiers: when `x` or `table` is an identifier vector ([as_id()]), the
#' other side is read as identifiers of its type, in any form (braced, upper
#' case, URN or 32 digits for a UUID), and the two are matched by their
#' bytes, without texts. A text that is no identifier of the type matches
#' nothing. For every other pair they give what [base::match()] and `%in%`
#' give.
#'
#' Base R's [base::match()] and `%in%`, which kavo leaves as they are, take
#' identifier vectors through their canonical texts: by the rule of
#' identity in [as_id()], a plain text matches an identifier only when it
#' is its canonical text.
#'
#' @param x,table Vectors; see [base::match()].
#' @param nomatch The value for no match: a single whole number or `NA`.
#' @return `id_match()`: an integer vector as long as `x`, as [base::match()]
#'   gives it; `id_in()`: a logical vector.
#' @seealso "One rule of identity" in [as_id()].
#' @export
#' @examples
#' x <- uuid_generate(3, as = "id")
#' id_match(rev(x), x)
#' id_in(x[2], x)
#' match(x[2], x) # the same answer, through texts
#' upper <- toupper(as.character(x[2]))
#' id_in(upper, x)  # any form of the same identifier
#' upper %in% x     # another text
id_match <- function(x, table, nomatch = NA_integer_) {
  check_nomatch(nomatch)
  vector_x <- is_id_vector(x)
  vector_t <- is_id_vector(table)
  if (!vector_x && !vector_t) return(base::match(x, table, nomatch = nomatch))
  if (vector_x && vector_t && !identical(type_label(x), type_label(table))) {
    return(base::match(x, table, nomatch = nomatch))
  }
  type <- if (vector_x) x else table
  texts <- unread <- NULL
  read <- function(side) {
    if (is_id_vector(side)) return(planes_of(side))
    texts <<- texts_arg(side, if (vector_x) "table" else "x")
    planes <- planes_of(kavo_call(kavo_c_id_parse, enc2utf8(texts), format_of(type), "any",
                                  attr(type, "prefix", exact = TRUE)))
    unread <<- !is.na(texts) & planes_absent(planes)
    planes
  }
  found <- kavo_call(kavo_c_id_match, read(x), read(table))
  # A text that is no identifier is no NA either: it matches nothing, and
  # NA matches only NA.
  if (!vector_x) {
    found[unread] <- NA_integer_
  } else if (!vector_t && any(unread)) {
    found[is.na(x)] <- which(is.na(texts))[1L]
  }
  if (!identical(nomatch, NA_integer_)) found[is.na(found)] <- as.integer(nomatch)
  found
}

# Base R coerces `nomatch` to an integer, with a warning for a text; here a
# value that is no whole number or NA is refused instead.
check_nomatch <- function(nomatch) {
  if (length(nomatch) != 1L || !(is.numeric(nomatch) || is.logical(nomatch)) ||
      (!is.na(nomatch) && nomatch != trunc(nomatch))) {
    abort_argument("nomatch", "a single whole number or NA", nomatch)
  }
}

#' @rdname id_match
#' @export
id_in <- function(x, table) id_match(x, table, nomatch = 0L) > 0L
