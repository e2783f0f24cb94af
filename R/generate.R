# What the generators share beyond reading their times (R/input-times.R):
# the time fields of the formats and the shape of a result.

# The time field of each time-ordered format as the generators hold it:
# one vector per column of kavo_c_format_facts(), named by format. Times
# are in seconds, `epoch` counted from 1970-01-01 and `reads` the unit of
# the times the generating routine reads.
format_facts <- function() {
  facts <- kavo_call(kavo_c_format_facts)
  lapply(facts, function(column) {
    names(column) <- facts$format
    column
  })
}

# The shape of a generator's result, as the routines ending in _as take it.
as_shape <- function(as) check_as(as)
