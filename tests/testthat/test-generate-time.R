# Times given to the generators: every kind of time R users hold, and a
# time given at a format's resolution written as exactly that time.

test_that("times given at a format's resolution come back exactly", {
  set.seed(20240101)
  # generator of n identifiers at the times given, format, one unit as a
  # ratio of whole numbers of seconds, and the range of times drawn, in units
  cases <- list(
    list(function(t) uuid_generate(length(t), 7, time = t, random = raw(10 * length(t))), "uuid", c(1, 1e3), c(0, 2^48 - 1)),
    # A double holds every microsecond up to 2^33 seconds from 1970.
    list(function(t) uuid_generate(length(t), 1, time = t, random = raw(8)), "uuid", c(1, 1e6), c(-8e15, 8e15)),
    list(function(t) uuid_generate(length(t), 6, time = t, random = raw(8)), "uuid", c(1, 1e6), c(1e15, 2e15)),
    list(function(t) ulid_generate(length(t), time = t, random = raw(10 * length(t))), "ulid", c(1, 1e3), c(0, 2^48 - 1)),
    list(function(t) typeid_generate(length(t), "user", time = t, random = raw(10 * length(t))), "typeid", c(1, 1e3), c(1e12, 2e12)),
    list(function(t) upid_generate(length(t), time = t), "upid", c(256, 1e3), c(0, 2^40 - 1)),
    list(function(t) scru128_generate(length(t), time = t, random = raw(10 * length(t))), "scru128", c(1, 1e3), c(0, 2^48 - 2)),
    list(function(t) scru64_generate(length(t), 1, 8, time = t, random = raw(3 * length(t))), "scru64", c(256, 1e3), c(0, 3^24 - 2)),
    list(function(t) ksuid_generate(length(t), time = t), "ksuid", c(1, 1), c(1.4e9, 1.4e9 + 2^32 - 1)),
    list(function(t) xid_generate(length(t), time = t), "xid", c(1, 1), c(0, 2^32 - 1)),
    list(function(t) objectid_generate(length(t), time = t), "objectid", c(1, 1), c(0, 2^32 - 1))
  )
  for (case in cases) {
    units <- sort(unique(round(runif(500, case[[4]][1], case[[4]][2]))))
    # A time at the resolution as R holds it: the double nearest to it.
    unit <- case[[3]]
    seconds <- units * unit[[1]] / unit[[2]]
    generator_reset()
    got <- as.double(id_time(case[[1]](seconds), case[[2]])) * unit[[2]] / unit[[1]]
    expect_identical(round(got), units, label = case[[2]])
  }
})

test_that("Snowflake times at the layout's unit are written as that unit, for any epoch", {
  set.seed(1288834974)
  # epoch and unit, each as a whole number of units per second
  layouts <- list(c(1288834974657, 1000), c(0, 1000), c(1420070400, 1), c(100000000010, 100),
                  c(-5, 10), c(17040672001234, 10000))
  for (layout_case in layouts) {
    per_second <- layout_case[[2]]
    epoch_units <- layout_case[[1]]
    layout <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 7,
                               epoch = epoch_units / per_second, unit = 1 / per_second)
    # 2,000 times from the epoch on, at the layout's unit since 1970.
    ticks <- sort(unique(round(runif(2000, 0, 2^40))))
    seconds <- (epoch_units + ticks) / per_second
    generator_reset()
    parts <- snowflake_unpack(snowflake_generate(length(ticks), layout, time = seconds), layout)
    back <- round((as.double(parts$time) - layout$epoch) / layout$unit)
    expect_identical(back, ticks, label = sprintf("epoch %s, unit %s", layout$epoch, layout$unit))
    expect_identical(parts$sequence, rep(0, length(ticks)))
  }
  # A time just short of a unit is still the unit before.
  layout <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), epoch = 1288834974.657,
                             unit = 0.001)
  generator_reset()
  x <- snowflake_generate(2, layout, time = c(1704067200 - 1e-6, 1704067200))
  expect_identical(x, format(c(415232225342, 415232225343) * 2^22, scientific = FALSE))
})

test_that("times are POSIXct, POSIXlt, Date, ISO 8601 text or seconds", {
  base <- 1704067200  # 2024-01-01 00:00:00 UTC
  cases <- list(
    list(as.POSIXct("2024-01-01 12:30:45", tz = "UTC"), base + 45045),
    list(as.POSIXlt(.POSIXct(base + 45045.5, tz = "UTC"), tz = "America/New_York"), base + 45045.5),
    list(as.POSIXlt("2024-01-01 12:30:45", tz = "UTC"), base + 45045),
    list(as.Date("2024-01-01"), base),
    list(as.Date("1970-01-02"), 86400),
    list("2024-01-01", base),
    list("2024-01-01T12:30", base + 45000),
    list("2024-01-01 12:30:45.123Z", base + 45045.123),
    list("2024-01-01t12:30:45,5z", base + 45045.5),
    list("2024-01-01T12:30:45+02:00", base + 45045 - 7200),
    list("2024-01-01T12:30:45-0130", base + 45045 + 5400),
    list("2024-01-01T12:30:45+05", base + 45045 - 18000),
    list(base + 0.25, base + 0.25),
    list(as.integer(base), base)
  )
  for (case in cases) {
    label <- paste(format(case[[1]]), class(case[[1]])[1])
    expect_identical(uuid_generate(1, 7, time = case[[1]], random = raw(10)),
                     uuid_generate(1, 7, time = case[[2]], random = raw(10)), label = label)
    expect_identical(as.double(id_time(ulid_generate(1, time = case[[1]], random = raw(10)), "ulid")),
                     floor(case[[2]] * 1000) / 1000, label = label)
  }
  # Before 1970 too, where a format holds such times.
  expect_identical(uuid_generate(1, 1, time = as.Date("1969-12-31"), random = raw(8)),
                   uuid_generate(1, 1, time = -86400, random = raw(8)))
  # Seconds formats and Snowflake take them too.
  expect_identical(xid_generate(1, time = as.Date("2024-01-01"), random = raw(6)),
                   xid_generate(1, time = base, random = raw(6)))
  expect_identical(objectid_generate(2, time = c("2024-01-01", "2024-01-01T00:00:01Z"), random = raw(8)),
                   objectid_generate(2, time = base + 0:1, random = raw(8)))
  layout <- snowflake_layout(c(41, 10, 12), 0:2, epoch = base, unit = 0.001)
  generator_reset()
  expect_identical(snowflake_unpack(snowflake_generate(1, layout, time = "2024-01-01T00:00:01.5Z"),
                                    layout)$time, .POSIXct(base + 1.5, tz = "UTC"))
  # A layout's epoch is read the same way.
  epochs <- list(list("2010-11-04T01:42:54.657Z", 1288834974.657), list(as.Date("2015-01-01"), 1420070400),
                 list(as.POSIXlt("2015-01-01", tz = "UTC"), 1420070400), list(0L, 0))
  for (epoch in epochs) {
    expect_identical(snowflake_layout(c(41, 22), c("time", "sequence"), epoch = epoch[[1]])$epoch,
                     epoch[[2]])
  }
  for (epoch in list("yesterday", NA, c(1, 2), list(1))) {
    expect_error(snowflake_layout(c(41, 22), c("time", "sequence"), epoch = epoch),
                 "kavo: `epoch`", class = "kavo_error_argument")
  }
  # Texts that are no ISO 8601 time, and NA, are refused with the value.
  for (bad in list("2024-13-01", "2024-02-30", "2024-01-01T24:00", "2024-01-01T12:60",
                   "01/02/2024", "", NA_character_, c("2024-01-01", NA), "2024-01-01T12:30:45+24:00")) {
    expect_error(ulid_generate(length(bad), time = bad), "kavo: `time`", class = "kavo_error_argument",
                 label = paste(bad, collapse = ","))
  }
  expect_error(ulid_generate(1, time = as.difftime(1, units = "secs")), "kavo: `time` must be NULL or times",
               class = "kavo_error_argument")
  # The element named is the first one that is no time.
  t <- as.POSIXct("2024-01-01", tz = "UTC")
  missing_time <- list(
    posixlt = function() ulid_generate(2, time = as.POSIXlt(c("2024-01-01", NA), tz = "UTC")),
    date = function() ulid_generate(2, time = as.Date(c("2024-01-01", NA))),
    posixct = function() uuid_generate(3, time = c(t, NA, t)),
    text = function() scru128_generate(3, time = c("2024-01-01", "2024-01-02", NA)),
    seconds = function() snowflake_generate(2, snowflake_63(), time = c(1.7e9, NA))
  )
  elements <- c(posixlt = 2, date = 2, posixct = 2, text = 3, seconds = 2)
  for (case in names(missing_time)) {
    expect_error(missing_time[[case]](),
                 sprintf("kavo: `time` is missing (NA) at element %d; it must be NULL or times", elements[[case]]),
                 fixed = TRUE, class = "kavo_error_argument", label = case)
  }
  expect_error(ulid_generate(3, time = c("2024-01-01", "2024-01-02", "May")),
               "ISO 8601 text or seconds since 1970-01-01 UTC, not \"May\" (element 3)", fixed = TRUE,
               class = "kavo_error_argument")
})

test_that("one time serves all identifiers; other lengths name both counts", {
  cases <- list(
    list(function(t) uuid_generate(2, time = t), "for 2 identifiers"),
    list(function(t) ulid_generate(2, time = t), "for 2 identifiers"),
    list(function(t) xid_generate(2, time = t), "for 2 identifiers"),
    list(function(t) snowflake_generate(2, snowflake_layout(c(41, 22), c("time", "sequence")), time = t),
         "for 2 identifiers")
  )
  for (case in cases) {
    expect_length(case[[1]](1), 2L)
    expect_error(case[[1]](Sys.time() + 0:2), paste("kavo: `time` has 3 values", case[[2]]),
                 fixed = TRUE, class = "kavo_error_argument")
  }
})
