# The one reader of the package's functions that take identifiers: texts
# in any shape users hold them (through texts_arg()), or an identifier
# vector, whose bytes and format are read with no text made. The routines
# take either: a vector's planes stand in for its texts.

# `ids`: planes or texts; `format`: the format, which an identifier vector
# supplies (and which must agree when given); `vector`: whether `x` was one.
ids_arg <- function(x, format, name = "format") {
  if (is_id_vector(x)) {
    given <- if (missing(format)) NULL else format
    return(list(ids = planes_of(x), format = vector_format(x, given), vector = TRUE))
  }
  if (missing(format)) {
    if (name == "format") check_format_given()
    abort_missing(name, "the format of `x`")
  }
  list(ids = texts_arg(x, format = format), format = format, vector = FALSE)
}
