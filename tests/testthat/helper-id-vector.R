# Identifier vectors of every fixed-width format: generated ones across
# several times, and bytes at the edges. Texts are canonical, so that text
# equality is identifier equality. The generators' state is reset before and
# after, since the times given lie in the past of other tests' times.
# Widths in bytes of the fixed-width formats, from the catalogue.
id_widths <- local({
  catalogue <- id_formats()
  fixed <- !is.na(catalogue$width)
  setNames(catalogue$width[fixed] / 8, catalogue$format[fixed])
})

id_generated <- function(format) {
  times <- as.POSIXct("2024-03-01", tz = "UTC") + c(0, 0, 1, 86400, 3e7)
  one <- function(t) switch(format,
    typeid = typeid_generate(2, prefix = "user", time = t, as = "id"),
    upid = upid_generate(2, prefix = "ab", time = t, as = "id"),
    scru64 = scru64_generate(2, node = 5, node_bits = 8, time = t, as = "id"),
    snowflake = snowflake_generate(2, snowflake_layout(c(41, 10, 12), c("time", "node", "sequence")),
                                   time = t, as = "id"),
    # The generators that need no more than `n` and `time`.
    do.call(paste0(format, "_generate"), list(2, time = t, as = "id")))
  generator_reset()
  on.exit(generator_reset())
  do.call(c, lapply(times, one))
}

# The formats whose identifiers are also numbers (a width of 64 bits), as
# messages name them: "scru64" or "snowflake".
number_formats_named <- function() {
  f <- id_formats()
  kavo:::word_list(sprintf("\"%s\"", f$format[f$width %in% 64]), "or")
}

# Bit patterns that other storage gets wrong: all zero, all one, the bits of
# NaN, NA_real_, -NaN and Inf in the last eight bytes, and single bits.
id_edge_bytes <- function(width) {
  tails <- list(c(0x7f, 0xf8, 0, 0, 0, 0, 0, 0), c(0x7f, 0xf0, 0, 0, 0, 0, 0x07, 0xa2),
                c(0xff, 0xf8, 0, 0, 0, 0, 0, 0), c(0x7f, 0xf0, 0, 0, 0, 0, 0, 0))
  patterns <- c(list(rep(0, width), rep(255, width)),
                lapply(tails, function(tail) c(rep(0, width - 8), tail)),
                lapply(tails, function(tail) c(tail, rep(0, width - 8))),
                lapply(c(1, width %/% 2, width), function(at) replace(rep(0, width), at, 1)),
                lapply(c(1, width), function(at) replace(rep(0, width), at, 128)))
  unique(lapply(patterns, as.raw))
}

# The valid edge patterns of a format as a vector (some formats refuse some
# patterns, which become NA and are dropped).
id_edges <- function(format) {
  x <- suppressWarnings(as_id(id_edge_bytes(id_widths[[format]]), format))
  if (format == "typeid") x <- kavo:::read_as_format(x, "typeid", "user")
  x[!is.na(x)]
}
