# How an identifier vector shows itself: its texts, print(), str(),
# summary() and a column of a data frame.

#' @rdname as_id
#' @param ... Passed on, or unused.
#' @export
format.kavo_id <- function(x, form = NULL, ...) {
  out <- kavo_call(kavo_c_id_text, planes_of(x), form)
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
  if (!is.null(form)) return(kavo_call(kavo_c_id_text, planes_of(x), form))
  held <- .Call(kavo_c_id_held, x)
  if (!is.null(held)) return(held)
  if (is.character(x)) return(as.vector(unclass(x), "character"))
  kavo_call(kavo_c_id_text, planes_of(x), NULL)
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
  cat(sprintf("<kavo_id %s[%.0f]>\n", type_label(x), n))
  limit <- if (is.null(max)) getOption("max.print", 99999L) else max
  if (n) print(format(x[seq_len(min(n, limit))]), quote = FALSE, max = limit, ...)
  if (n > limit) {
    cat(sprintf(" [ reached getOption(\"max.print\") -- omitted %.0f entries ]\n", n - limit))
  }
  invisible(x)
}

#' @export
as.data.frame.kavo_id <- function(x, row.names = NULL, optional = FALSE, ...,
                                  nm = deparse1(substitute(x))) {
  force(nm)
  as.data.frame.vector(x, row.names = row.names, optional = optional, ..., nm = nm)
}

#' @export
str.kavo_id <- function(object, ...) {
  shown <- format(object[seq_len(min(length(object), 3L))])
  cat(sprintf(" %s [1:%.0f] %s%s\n", type_label(object), length(object),
              paste(ifelse(is.na(shown), "NA", shown), collapse = " "),
              if (length(object) > 3L) " ..." else ""))
  invisible()
}

#' @export
summary.kavo_id <- function(object, ...) {
  object <- as_id(object)
  present <- object[!is.na(object)]
  ends <- if (length(present)) format(range_id(present)) else c(NA, NA)
  structure(c(Length = as.character(length(object)), Type = type_label(object),
              `NA's` = as.character(sum(is.na(object))), Min = ends[[1L]], Max = ends[[2L]]),
            class = c("summaryDefault", "table"))
}

range_id <- function(x) {
  o <- kavo_call(kavo_c_id_order, planes_of(x), FALSE)
  out <- x[c(o[[1L]], o[[length(o)]])]
  names(out) <- NULL
  out
}
