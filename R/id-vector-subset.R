# Elements of identifier vectors: `[`, `[[`, their assignments, split(),
# rep(), rev() and `length<-`, by R's own index rules, each costing what its
# elements cost.

# The positions of `x`, named as `x` is: R's own rules for `[`, `[[`, `[<-`,
# rep() and `length<-` applied to them (logical, negative and character
# indices, fractions truncated, growth, recycling, names) give the positions
# of the result and its names.
positions_of <- function(x) {
  at <- seq_along(x)
  names(at) <- names(x)
  at
}

# Positions from 1 up (NA and past the end give NA): R's rules for them are
# read from `i` alone, so that an element costs what an element costs.
is_forward_index <- function(i) is.numeric(i) && !is.object(i) && !any(i < 1, na.rm = TRUE)

# Positions within `x` (1 to length(x), fractions truncated), where `[<-`
# writes without growing.
is_inner_index <- function(i, n) {
  is.numeric(i) && !is.object(i) && length(i) > 0L && !anyNA(i) && min(i) >= 1 && max(i) < n + 1
}

#' @export
`[.kavo_id` <- function(x, i, ...) {
  if (missing(i)) return(x)
  if (is_forward_index(i)) {
    out <- .Call(kavo_c_id_subset, planes_of(x), i)
    nm <- names(x)
    if (!is.null(nm)) names(out) <- nm[i]
    return(out)
  }
  at <- positions_of(x)[i]
  with_attributes_of(kavo_call(kavo_c_id_subset, planes_of(x), at), names = names(at))
}

#' @export
`[[.kavo_id` <- function(x, i, ...) {
  if (is.numeric(i) && length(i) == 1L && !is.object(i) && isTRUE(i >= 1 && i < length(x) + 1)) {
    return(.Call(kavo_c_id_subset, planes_of(x), i))
  }
  # R's own refusals, said of the call as for a character vector.
  call <- sys.call()
  call[[1L]] <- as.name("[[")
  at <- tryCatch(positions_of(x)[[i]], error = function(e) stop(simpleError(conditionMessage(e), call)))
  out <- x[at]
  names(out) <- NULL
  out
}

#' @export
split.kavo_id <- function(x, f, drop = FALSE, ...) {
  groups <- split(seq_along(x), f, drop = drop, ...)
  out <- kavo_call(kavo_c_id_split, planes_of(x), groups)
  nm <- names(x)
  if (!is.null(nm)) for (g in seq_along(out)) names(out[[g]]) <- nm[groups[[g]]]
  out
}

# An assignment into `x` by R's own rules for `[<-` (or `[[<-`): `assign`
# writes the value's positions, negated, into the positions of `x`, which
# grows with NA as R grows a vector, recycling and warning as R does.
assign_by_positions <- function(x, value, assign) {
  value <- read_like(value, x)
  where <- assign(positions_of(x), -seq_along(value))
  with_attributes_of(kavo_call(kavo_c_id_assign, planes_of(x), planes_of(value), where),
           like = x, names = names(where))
}

# Assignment within `x` by positions writes the bytes of `x` in place when
# nothing else shares them, or one copy (kavo_c_id_set); other assignments
# follow R's rules on positions. planes_to_set() gives the planes of the
# value for such an assignment, or NULL. kavo_c_id_set is called from the
# methods themselves: R's count of references to `x` there is the caller's
# and the method's, which tells whether anything else holds it.
planes_to_set <- function(x, i, value) {
  if (!is_inner_index(i, length(x)) || is.null(.Call(kavo_c_id_kept, x))) return(NULL)
  value <- read_like(value, x)
  if (length(value) != length(i) && length(value) != 1L) return(NULL)
  planes_of(value)
}

#' @export
`[<-.kavo_id` <- function(x, i, value) {
  if (missing(i)) return(assign_by_positions(x, value, function(where, v) `[<-`(where, , value = v)))
  planes <- planes_to_set(x, i, value)
  if (!is.null(planes)) return(.Call(kavo_c_id_set, x, planes, i))
  assign_by_positions(x, value, function(where, v) `[<-`(where, i, value = v))
}

#' @export
`[[<-.kavo_id` <- function(x, i, value) {
  planes <- if (length(i) == 1L && length(value) == 1L) planes_to_set(x, i, value)
  if (!is.null(planes)) return(.Call(kavo_c_id_set, x, planes, i))
  assign_by_positions(x, value, function(where, v) `[[<-`(where, i, value = v))
}

#' @export
rep.kavo_id <- function(x, ...) {
  at <- rep(positions_of(x), ...)
  with_attributes_of(kavo_call(kavo_c_id_subset, planes_of(x), at), names = names(at))
}

#' @export
rev.kavo_id <- function(x) {
  out <- .Call(kavo_c_id_rev, planes_of(x))
  nm <- names(x)
  if (!is.null(nm)) names(out) <- rev(nm)
  out
}

#' @export
`length<-.kavo_id` <- function(x, value) {
  # R's rules for `value` on an empty stand-in, then positions as long as
  # the result.
  grown <- logical()
  length(grown) <- value
  n <- length(x)
  m <- length(grown)
  at <- seq_len(min(m, n))
  length(at) <- m
  nm <- names(x)
  if (!is.null(nm)) {
    nm <- nm[seq_len(min(m, n))]
    if (m > n) nm <- c(nm, character(m - n))
  }
  with_attributes_of(kavo_call(kavo_c_id_subset, planes_of(x), at), like = x, names = nm)
}
