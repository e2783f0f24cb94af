# What the generators and id_lower_bound() share beyond reading their times
# (R/input-times.R): the time fields of the formats.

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
