# Texts that help pages show from the facts the compiled code holds, so
# that no page restates a range, a unit or a list of formats by hand. A
# page asks for one with \Sexpr[results=text,stage=render]{kavo:::doc_...()}
# in its roxygen comment (results=rd for doc_choices(), which gives Rd
# markup): R runs it when the page is shown, with the package installed
# (roxygen, which reads the R code without the compiled code, cannot).
# pkgdown ends Rd results with a line break, shown as a space: a page puts
# no punctuation right after one. R's HTML help drops the spaces that begin
# a text of an Rd result whose \Sexpr begins its line: a page writes it
# after other text on the line.

# The time ranges of the format_facts() rows `keys`, as the generators'
# refusals name them: "KSUID: 2014-05-13 16:53:20 to 2150-06-19 23:21:35
# UTC; XID: ...".
doc_time_ranges <- function(keys) paste(format_facts()$range[keys], collapse = "; ")

# `choices` as code, "a", "b" and "c".
doc_choices <- function(choices) word_list(sprintf("\\code{\"%s\"}", choices))

# The units to which id_lower_bound() cuts the times of each format, as
# its generators cut them: "microseconds for UUIDv6; milliseconds for
# UUIDv7, ULID and SCRU128; ...", formats of one unit together.
doc_bound_units <- function() {
  facts <- format_facts()
  keys <- bound_keys()
  step <- pmax(facts$unit[keys], facts$reads[keys])
  units <- unique(step)
  paste(sprintf("%s for %s", doc_unit(units),
                vapply(units, function(u) word_list(facts$label[keys][step == u]), "")),
        collapse = "; ")
}

# A unit in seconds in words: "seconds", "256 milliseconds", "100
# nanoseconds".
doc_unit <- function(seconds) {
  scales <- c(seconds = 1, milliseconds = 1e-3, microseconds = 1e-6, nanoseconds = 1e-9)
  vapply(seconds, function(s) {
    scale <- scales[scales <= s * (1 + 1e-9)][1L]
    count <- round(s / scale, 6)
    if (count == 1) names(scale) else paste(format(count), names(scale))
  }, "")
}
