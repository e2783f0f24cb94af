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
# planes_of(): the planes it keeps, or, once R has written texts into it
# (or it was read back from a file or built by hand), its texts, read
# strictly in its format, so that what is no canonical identifier becomes NA
# with a warning. The class's methods for sorting, matching, comparison,
# format and vctrs' proxies work on the planes and make no texts.

vector_class <- "kavo_id"

is_id_vector <- function(x) inherits(x, vector_class)

# Packages that choose a method by S4 dispatch (jsonlite, DBI's data types)
# find their methods for character vectors through this registration. Code
# sourced outside a package (roxygen reads the files so) cannot register it.
tryCatch(setOldClass(c("kavo_id", "character")), error = function(e) NULL)

format_of <- function(x) attr(x, "format", exact = TRUE)

type_label <- function(x) {
  prefix <- attr(x, "prefix", exact = TRUE)
  format <- format_of(x)
  if (!is.character(format) || length(format) != 1L) format <- "?"
  if (is.null(prefix) || !nzchar(prefix[1L])) format else sprintf("%s<%s>", format, prefix[1L])
}

# The planes of an identifier vector (see above), with a warning for texts
# that are no canonical identifier of its format, or, in the list of planes
# an earlier version kept, bytes that are none or a presence flag other than
# 0 or 1.
planes_of <- function(x) {
  kept <- .Call(kavo_c_id_kept, x)
  if (!is.null(kept)) return(kept)
  planes <- kavo_call(kavo_c_id_read, x)
  refused <- attr(planes, "refused", exact = TRUE)
  if (!is.null(refused)) {
    one <- refused[[1L]] == 1
    what <- if (refused[[3L]] == 1) {
      sprintf("element%s of `x` %s no identifier of type %s (bytes or presence flag)",
              if (one) "" else "s", if (one) "holds" else "hold", type_label(x))
    } else {
      sprintf("text%s of `x` %s no canonical identifier of type %s",
              if (one) "" else "s", if (one) "is" else "are", type_label(x))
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
planes_absent <- function(planes) planes[[length(planes)]] != as.raw(1L)

# Planes as a vector, with the names and any other attributes of `like`.
wrap_planes <- function(planes, like = NULL, names = NULL) {
  with_attributes_of(.Call(kavo_c_id_wrap, planes), like, names)
}

# A vector with `names` and the attributes of `like` other than the class,
# format and prefix, which come with the vector.
with_attributes_of <- function(out, like = NULL, names = NULL) {
  if (!is.null(like)) {
    extra <- attributes(like)
    extra <- extra[setdiff(names(extra), c("names", "class", "format", "prefix"))]
    for (name in names(extra)) attr(out, name) <- extra[[name]]
  }
  if (!is.null(names)) names(out) <- names
  out
}

# Whether a vector keeps its bytes (for tests and benchmarks).
is_compact <- function(x) .Call(kavo_c_id_compact, x)

#' @export
is.na.kavo_id <- function(x) {
  out <- planes_absent(planes_of(x))
  names(out) <- names(x)
  out
}

#' @export
anyNA.kavo_id <- function(x, recursive = FALSE) any(is.na(x))
