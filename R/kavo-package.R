#' kavo: unique identifiers and binary-to-text encodings
#'
#' Creates, checks, converts and takes apart unique identifiers of fourteen
#' kinds, and encodes bytes in fifteen binary-to-text encodings. Every
#' function is vectorised over its main input and keeps `NA` in place.
#'
#' Errors are conditions of class `kavo_error` with one of the subclasses
#' `kavo_error_argument`, `kavo_error_clock`, `kavo_error_exhausted` or
#' `kavo_error_entropy`.
#'
#' @keywords internal
#' @useDynLib kavo, .registration = TRUE
"_PACKAGE"
