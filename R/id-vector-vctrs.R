# Methods for vctrs, pillar, blob and bit64, registered when each package
# loads (S3method(pkg::generic, class) in NAMESPACE); none of them is needed.
#
# vctrs keeps an identifier vector as the character vector it is: with no
# proxy of ours it slices and assigns through `[` and `[<-`, and combines
# into a character vector, which the vector's own methods keep exact and
# which never writes into another object. Equality, comparison and order go
# through packed proxies of the bytes instead of texts: three bytes to an
# integer column (never negative, so the columns compare as the bytes do),
# NA in every column of an NA element, so that vctrs and dplyr treat NA as
# R does, and joins, grouping and arrange() make no texts.

proxy_frame <- function(columns, n) {
  structure(columns, names = paste0("v", seq_along(columns)), class = "data.frame",
            row.names = c(NA_integer_, -n))
}

packed_keys <- function(x) proxy_frame(.Call(kavo_c_id_packed, planes_of(x)), length(x))

#' @exportS3Method vctrs::vec_proxy_equal
vec_proxy_equal.kavo_id <- function(x, ...) packed_keys(x)

#' @exportS3Method vctrs::vec_proxy_compare
vec_proxy_compare.kavo_id <- function(x, ...) packed_keys(x)

#' @exportS3Method vctrs::vec_proxy_order
vec_proxy_order.kavo_id <- function(x, ...) packed_keys(x)

#' @exportS3Method vctrs::vec_ptype_abbr
vec_ptype_abbr.kavo_id <- function(x, ...) format_of(x)

#' @exportS3Method vctrs::vec_ptype_full
vec_ptype_full.kavo_id <- function(x, ...) type_label(x)

#' @exportS3Method pillar::type_sum
type_sum.kavo_id <- function(x) format_of(x)

#' @exportS3Method pillar::pillar_shaft
pillar_shaft.kavo_id <- function(x, ...) {
  pillar::new_pillar_shaft_simple(format(x), align = "left", na = pillar::style_na("NA"))
}

#' @exportS3Method vctrs::vec_ptype2
vec_ptype2.kavo_id.kavo_id <- function(x, y, ...) {
  if (!identical(type_label(x), type_label(y))) {
    vctrs::stop_incompatible_type(x, y, ..., details = paste(
      "Identifiers of different types never combine: convert one with id_recode(),",
      "or combine texts with as.character()."))
  }
  x[0L]
}

# A plain text meets an identifier as a text (the rule of identity in
# ?as_id): combined, or joined, they are texts; so is a factor, as its
# labels, as c() has it.
#' @exportS3Method vctrs::vec_ptype2
vec_ptype2.kavo_id.character <- function(x, y, ...) character()

#' @exportS3Method vctrs::vec_ptype2
vec_ptype2.character.kavo_id <- function(x, y, ...) character()

#' @exportS3Method vctrs::vec_ptype2
vec_ptype2.kavo_id.factor <- function(x, y, ...) character()

#' @exportS3Method vctrs::vec_ptype2
vec_ptype2.factor.kavo_id <- function(x, y, ...) character()

#' @exportS3Method vctrs::vec_cast
vec_cast.kavo_id.kavo_id <- function(x, to, ...) {
  if (!identical(type_label(x), type_label(to))) vctrs::stop_incompatible_cast(x, to, ...)
  x
}

#' @exportS3Method vctrs::vec_cast
vec_cast.kavo_id.character <- function(x, to, ..., x_arg = "") {
  read_like(x, to, if (is.character(x_arg) && length(x_arg) == 1L && nzchar(x_arg)) x_arg else "x")
}

#' @exportS3Method vctrs::vec_cast
vec_cast.character.kavo_id <- function(x, to, ...) {
  out <- as.character(x)
  names(out) <- names(x)
  out
}

#' @exportS3Method vctrs::vec_cast
vec_cast.blob.kavo_id <- function(x, to, ...) blob::new_blob(kavo_call(kavo_c_id_to_raw, planes_of(x), TRUE))

#' @exportS3Method bit64::as.integer64
as.integer64.kavo_id <- function(x, ...) to_integer64(x)
