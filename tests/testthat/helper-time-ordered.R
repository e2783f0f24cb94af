# The time-ordered formats with a generator that takes the time and fixed
# bytes for everything else, so a test can make the smallest (fill 0x00) and
# the largest (fill 0xff) identifier that each format writes at a time
# (made one per call: within a call, counters run on from the first).
# `unit` is the length of the format's time unit in seconds and `base` a
# time on a unit boundary.
snowflake_63 <- function() {
  snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 1023,
                   epoch = 1288834974.657, unit = 0.001)
}

time_ordered <- list(
  uuid7 = list(format = "uuid", version = 7, unit = 0.001, base = 1714521600.123,
               make = function(time, fill) {
                 uuid_generate(length(time), 7, time = time, random = rep(fill, 10 * length(time)))
               }),
    # Versions 1 and 6 count 100 ns but take their times in microseconds.
  uuid6 = list(format = "uuid", version = 6, unit = 1e-6, base = 1714521600.123456,
               make = function(time, fill) {
                 uuid_generate(length(time), 6, time = time, random = rep(fill, 8))
               }),
  ulid = list(format = "ulid", unit = 0.001, base = 1714521600.123,
              make = function(time, fill) {
                ulid_generate(length(time), time = time, random = rep(fill, 10 * length(time)))
              }),
  scru128 = list(format = "scru128", unit = 0.001, base = 1714521600.123,
                 make = function(time, fill) {
                   scru128_generate(length(time), time = time, random = rep(fill, 10 * length(time)))
                 }),
  scru64 = list(format = "scru64", unit = 0.256, base = 6697350000 * 0.256,
                make = function(time, fill) {
                  scru64_generate(length(time), node = if (fill == 0) 0 else 255, node_bits = 8,
                                  time = time, random = rep(fill, 3 * length(time)))
                }),
  ksuid = list(format = "ksuid", unit = 1, base = 1714521600,
               make = function(time, fill) {
                 ksuid_generate(length(time), time = time, random = rep(fill, 16 * length(time)))
               }),
  xid = list(format = "xid", unit = 1, base = 1714521600,
             make = function(time, fill) {
               xid_generate(length(time), time = time, pid = 0, random = rep(fill, 6))
             }),
  objectid = list(format = "objectid", unit = 1, base = 1714521600,
                  make = function(time, fill) {
                    objectid_generate(length(time), time = time, random = rep(fill, 8))
                  }),
  snowflake = list(format = "snowflake", layout = snowflake_63(), unit = 0.001,
                   base = 1288834974.657 + 425686625.466,
                   make = function(time, fill) {
                     layout <- snowflake_63()
                     if (fill == 0) layout$node[] <- 0
                     generator_reset()
                     snowflake_generate(length(time), layout, time = time)
                   })
)

# A format that id_lower_bound() takes without a case above gets one made
# from the facts of its time field (kavo_c_format_facts: epoch, unit, width
# and bits, in the row named after the format) and its generator, when
# `<format>_generate(n, time = , random = )` takes random bytes for every
# byte after the time field, as those of ULID, SCRU128, KSUID and ObjectID
# do. A generator that takes them otherwise, or needs more arguments, fails
# the tests of test-lower-bound.R, and its format needs a case above.
derived_case <- function(format) {
  facts <- kavo:::format_facts()
  if (!format %in% names(facts$unit)) {
    stop(sprintf("helper-time-ordered.R: \"%s\" has no time facts of its own; give it a case", format))
  }
  generate <- getExportedValue("kavo", paste0(format, "_generate"))
  # The bits after the time field in whole bytes (a field that ends within
  # a byte leaves the rest of that byte to the random part).
  rest <- ceiling((8 * facts$width[[format]] - facts$bits[[format]]) / 8)
  unit <- facts$unit[[format]]
  epoch <- facts$epoch[[format]]
  # The start of a unit in May 2024, in whole microseconds as generators
  # read times.
  base <- round((epoch + unit * floor((1714521600.5 - epoch) / unit)) * 1e6) / 1e6
  list(format = format, unit = unit, base = base,
       make = function(time, fill) {
         generate(length(time), time = time, random = rep(fill, rest * length(time)))
       })
}

local({
  covered <- vapply(time_ordered, function(case) case$format, "")
  for (name in setdiff(kavo:::bound_formats(), covered)) {
    time_ordered[[name]] <<- derived_case(name)
  }
})

# The identifiers of a case at each of `times`, one call each.
case_make <- function(case, times, fill) {
  vapply(times, function(time) case$make(time, fill), "")
}

# The bound of a case at `time`, as id_lower_bound() takes the case.
case_bound <- function(case, time, as = "text") {
  id_lower_bound(time, case$format, layout = case$layout, version = case$version, as = as)
}
