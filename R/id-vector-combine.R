# Values put beside the identifiers of a vector: read in its type
# (read_like()) and combined by c(), min(), max() and range().

# A value assigned into `x` or combined with it: a vector of its format and
# prefix, or texts read in its format, where an invalid text is an error.
# `what` names the value in the messages, which say how to go on.
read_like <- function(value, x, what = "value") {
  if (is_id_vector(value)) {
    if (!identical(type_label(value), type_label(x))) abort_other_type(what, value, x)
    return(value)
  }
  if (is.logical(value) && all(is.na(value))) value <- as.character(value)
  if (is.factor(value)) value <- as.character(value)
  if (!is.character(value)) {
    abort_argument(what, sprintf("an identifier vector of type %s or texts", type_label(x)), value)
  }
  prefix <- attr(x, "prefix", exact = TRUE)
  out <- kavo_call(kavo_c_id_parse, enc2utf8(value), format_of(x), "any", prefix)
  bad <- which(!is.na(value) & is.na(out))
  if (length(bad)) {
    read <- sprintf("as_id(%s, \"%s\"%s)", what, format_of(x),
                    if (is.null(prefix)) "" else sprintf(", prefix = \"%s\"", prefix))
    kavo_abort(sprintf(paste("kavo: `%s` must be identifiers of type %s, but element %d is not: %s;",
                             "%s makes such texts NA (with a warning), or as.character() on the",
                             "identifiers works with texts"),
                       what, type_label(x), bad[[1L]], show_value(value[[bad[[1L]]]]), read))
  }
  out
}

# Names R would give c(...) of vectors with these lengths and names.
combined_names <- function(parts) {
  names(do.call(c, lapply(parts, positions_of)))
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
combine_parts <- function(parts) {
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
  planes <- lapply(given, function(i) planes_of(read_like(parts[[i]], first, sprintf("..%d", i))))
  joined <- lapply(seq_along(planes[[1L]]), function(k) {
    unlist(lapply(planes, `[[`, k), use.names = FALSE)
  })
  kept <- attributes(planes[[type]])
  attributes(joined) <- kept[intersect(c("names", "format", "prefix", "class"), names(kept))]
  wrap_planes(joined, names = combined_names(parts[given]))
}

#' @export
c.kavo_id <- function(...) combine_parts(list(...))
