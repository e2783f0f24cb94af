# Order and equality of identifier vectors: by their bytes, in C
# (src/idvec/idvec_order_routines.cpp), the same in every locale.

comparison_codes <- c("==" = 1L, "!=" = 2L, "<" = 3L, ">" = 4L, "<=" = 5L, ">=" = 6L)

#' @export
Ops.kavo_id <- function(e1, e2) {
  code <- comparison_codes[.Generic]
  if (is.na(code) || nargs() != 2L) {
    kavo_abort(sprintf("kavo: `%s` is not defined for identifier vectors", .Generic))
  }
  if (!is_id_vector(e1)) e1 <- id_like(e1, e2, "e1")
  if (!is_id_vector(e2)) e2 <- id_like(e2, e1, "e2")
  if (!identical(id_type_label(e1), id_type_label(e2))) {
    kavo_abort(sprintf("kavo: cannot compare identifiers of type %s with %s",
                       id_type_label(e1), id_type_label(e2)))
  }
  kavo_call(kavo_c_id_compare, e1, e2, code)
}

#' @export
xtfrm.kavo_id <- function(x) kavo_call(kavo_c_id_order, x, TRUE)

#' @export
sort.kavo_id <- function(x, decreasing = FALSE, na.last = NA, ...) {
  o <- kavo_call(kavo_c_id_order, x, FALSE)
  absent <- is.na(x)
  present <- o[!absent[o]]
  if (decreasing) present <- rev(present)
  x[if (is.na(na.last)) present else if (na.last) c(present, which(absent)) else c(which(absent), present)]
}

# min(), max() and range() by bytes; NA unless `na.rm`, as for numbers.
#' @export
Summary.kavo_id <- function(..., na.rm = FALSE) {
  if (!(.Generic %in% c("min", "max", "range"))) {
    kavo_abort(sprintf("kavo: `%s` is not defined for identifier vectors", .Generic))
  }
  x <- c(...)
  ends <- if (.Generic == "range") c(1L, 2L) else if (.Generic == "min") 1L else 2L
  if (!na.rm && anyNA(x)) return(x[rep(NA_integer_, length(ends))])
  x <- x[!is.na(x)]
  if (!length(x)) return(x[rep(NA_integer_, length(ends))])
  range_id(x)[ends]
}

#' @export
duplicated.kavo_id <- function(x, incomparables = FALSE, fromLast = FALSE, ...) {
  if (fromLast) return(rev(kavo_call(kavo_c_id_match, rev(x), NULL)))
  kavo_call(kavo_c_id_match, x, NULL)
}

#' @export
unique.kavo_id <- function(x, incomparables = FALSE, fromLast = FALSE, ...) {
  x[which(!duplicated(x, fromLast = fromLast))]
}

#' @export
anyDuplicated.kavo_id <- function(x, incomparables = FALSE, fromLast = FALSE, ...) {
  found <- which(duplicated(x, fromLast = fromLast))
  if (length(found)) if (fromLast) found[[length(found)]] else found[[1L]] else 0L
}

# match() and %in% reach an identifier vector through mtfrm(): the canonical
# texts, so that vectors match texts as well as vectors of their format.
#' @export
mtfrm.kavo_id <- function(x) as.character(x)

#' Match identifier vectors by their bytes
#'
#' Base R's [base::match()] and `%in%` take identifier vectors as they are,
#' through their canonical texts, which costs a new string per element.
#' `id_match()` and `id_in()` match an identifier vector `x` against a `table`
#' of the same type by their bytes, without texts; for every other pair they
#' give what [base::match()] and `%in%` give.
#'
#' kavo leaves base R's `match()` as it is, rather than masking it with a
#' generic of its own.
#'
#' @param x,table Vectors; see [base::match()].
#' @param nomatch The value for no match: a single whole number or `NA`.
#' @return `id_match()`: an integer vector as long as `x`, as [base::match()]
#'   gives it; `id_in()`: a logical vector.
#' @export
#' @examples
#' x <- uuid_generate(3, as = "id")
#' id_match(rev(x), x)
#' id_in(x[2], x)
#' match(x[2], x) # the same answer, through texts
id_match <- function(x, table, nomatch = NA_integer_) {
  check_nomatch(nomatch)
  if (!is_id_vector(x) || !is_id_vector(table) ||
      !identical(id_type_label(x), id_type_label(table))) {
    return(base::match(x, table, nomatch = nomatch))
  }
  found <- kavo_call(kavo_c_id_match, x, table)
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
