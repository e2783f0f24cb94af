# Bytes arguments as the routines take them: a list of raw vectors and
# NULLs. One raw vector becomes a list of one; NA elements become NULL,
# which the routines write as NA.
raw_list_arg <- function(x, name) {
  if (is.raw(x)) return(list(x))
  if (!is.list(x)) abort_argument(name, "a raw vector or a list of raw vectors", x)
  single <- which(lengths(x) == 1L)
  absent <- vapply(x[single], function(e) is.atomic(e) && !is.raw(e) && is.na(e), logical(1))
  x[single[absent]] <- list(NULL)
  x
}
