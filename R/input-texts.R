# The reader of identifier texts, through which every function that takes
# texts reads them (numbers through R/input-numbers.R).

# Texts as R users hold them, as a character vector that keeps the names
# of `x`: a character vector as it is, a factor as its labels, a classed
# object through its as.character() method (identifiers kept in a class of
# their own), and a vector of nothing but NA of any type as NA texts (an
# empty column of a CSV file is read as logical). Every function that reads
# identifier texts reads them through this step, with the `format` it reads.
#
# A time is no identifier, whatever text its as.character() method makes:
# it is refused. For a function that reads identifiers of one `format`,
# numbers (whole doubles up to 2^53, and bit64's integer64, which DBI
# drivers return for BIGINT) are identifiers of the 64-bit formats, SCRU64
# and Snowflake, and become their canonical texts; for any other format they
# are refused. `identifiers = FALSE` reads texts that are no identifiers
# (names to hash), where neither rule applies.
texts_arg <- function(x, name = "x", must = "a character vector", format = NULL,
                      identifiers = TRUE) {
  if (is.character(x) && !is.object(x)) return(x)
  if (identifiers) {
    if (inherits(x, c("POSIXt", "Date", "difftime"))) {
      kavo_abort(sprintf(paste("kavo: `%s` must be identifier texts, not %s: a time is no identifier.",
                               "id_lower_bound() gives the smallest identifier of a time, for ranges"),
                         name, show_value(x)))
    }
    if (!is.null(format) && is_number_input(x)) return(number_texts(x, format, name))
  }
  texts <- if (is.object(x) && !is.list(x) && (is.character(x) || has_text_method(x))) {
    as.character(x)
  } else if (is.atomic(x) && !is.null(x) && !is.raw(x) && all(is.na(x))) {
    rep(NA_character_, length(x))
  }
  if (!is.character(texts) || length(texts) != length(x)) {
    abort_argument(name, must, x)
  }
  names(texts) <- names(x)
  texts
}

# Whether one of the classes of `x` has an as.character() method of its own.
has_text_method <- function(x) {
  any(vapply(class(x), function(class) {
    !is.null(utils::getS3method("as.character", class, optional = TRUE))
  }, logical(1)))
}
