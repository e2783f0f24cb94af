# id_lower_bound() against identifiers generated at the edges of each
# format's time unit: the last instant before a unit, its first instant,
# its last instant and the first of the next unit, each with the smallest
# and the largest bytes the generator writes there.

# Beside the cases of helper-time-ordered.R, the cases made from the time
# facts (derived_case()) for formats whose generators allow one, so that
# the case a new format gets that way is itself held to the identifiers.
cases <- c(time_ordered, lapply(c(made_ulid = "ulid", made_scru128 = "scru128",
                                  made_ksuid = "ksuid", made_objectid = "objectid"),
                                derived_case))

test_that("the half-open range of bounds holds exactly the identifiers of its time units", {
  for (name in names(cases)) {
    case <- cases[[name]]
    # Generators take times in microseconds.
    eps <- 1e-6
    times <- case$base + c(-eps, 0, case$unit - eps, case$unit, 2 * case$unit - eps)
    inside <- c(FALSE, TRUE, TRUE, FALSE, FALSE)
    bounds <- id_sort_key(case_bound(case, case$base + c(0, case$unit)), case$format)
    lower <- case_bound(case, case$base + c(0, case$unit), as = "id")
    for (fill in as.raw(c(0x00, 0xff))) {
      made <- case_make(case, times, fill)
      label <- sprintf("%s with bytes %s", name, fill)
      key <- id_sort_key(made, case$format)
      expect_identical(key >= bounds[[1]] & key < bounds[[2]], inside, label = label)
      ids <- as_id(made, case$format)
      expect_identical(ids >= lower[1] & ids < lower[2], inside, label = label)
    }
    # The bound is the smallest identifier of its unit (versions 1 and 6
    # set the multicast bit of a node drawn from bytes).
    smallest <- id_sort_key(case$make(case$base, as.raw(0)), case$format)
    if (name == "uuid6") smallest <- sub("01(0{10})$", "00\\1", smallest)
    expect_identical(smallest, bounds[[1]], label = name)
  }
})

test_that("bounds are valid identifiers whose time is the start of their unit", {
  for (name in setdiff(names(cases), "snowflake")) {
    case <- cases[[name]]
    bound <- case_bound(case, case$base + case$unit / 2)
    expect_true(id_valid(bound, case$format), label = name)
    expect_equal(as.double(id_time(bound, case$format)), case$base, tolerance = 1e-9,
                 label = name)
  }
  layout <- snowflake_63()
  parts <- snowflake_unpack(id_lower_bound(time_ordered$snowflake$base, "snowflake", layout), layout)
  expect_equal(as.double(parts$time), time_ordered$snowflake$base, tolerance = 1e-9)
  expect_identical(c(parts$node, parts$sequence), c(0, 0))
})

test_that("bounds are made for every format of the catalogue whose smallest identifier has its time", {
  catalogue <- id_formats()
  timed <- catalogue$format[!is.na(catalogue$time_unit) & !is.na(catalogue$width)]
  taken <- kavo:::bound_formats()
  # Every format taken has a case above, and only timed formats are taken.
  expect_setequal(vapply(time_ordered, function(case) case$format, ""), taken)
  expect_true(all(taken %in% timed))
  for (format in setdiff(timed, taken)) {
    expect_error(id_lower_bound(0, format), "`format` must be one of", class = "kavo_error_argument",
                 info = format)
  }
  # A UPID defines its time only in version 6, held in its last four bits:
  # the smallest UPID of a time, version 0, has none.
  expect_false("upid" %in% taken)
  smallest <- id_from_raw(c(as.raw(c(0, 0, 0, 0, 1)), raw(11)), "upid")
  expect_identical(as.character(id_check(smallest, "upid")$status), "untimed")
})

test_that("bounds keep NA and length, and take the times that R users hold", {
  day <- as.POSIXct("2024-05-01", tz = "UTC")
  expected <- c(id_lower_bound(day, "ulid"), NA)
  expect_identical(id_lower_bound(c(day, NA), "ulid"), expected)
  expect_identical(id_lower_bound(c(as.double(day), NA), "ulid"), expected)
  expect_identical(id_lower_bound(as.Date(c("2024-05-01", NA)), "ulid"), expected)
  expect_identical(id_lower_bound(as.POSIXlt(c(day, NA)), "ulid"), expected)
  expect_identical(id_lower_bound(c("2024-05-01T00:00:00Z", NA), "ulid"), expected)
  expect_identical(id_lower_bound(NA, "ulid"), NA_character_)
  expect_identical(id_lower_bound(numeric(0), "ksuid"), character(0))
  bytes <- id_lower_bound(c(day, NA), "ulid", as = "raw")
  expect_identical(dim(bytes), c(16L, 2L))
  expect_identical(attr(bytes, "na"), c(FALSE, TRUE))
  expect_identical(id_from_raw(bytes, "ulid"), expected)
  expect_identical(as.character(id_lower_bound(c(day, NA), "ulid", as = "id")), expected)
})

test_that("the version and variant bits of UUIDs are set, every other bit is zero", {
  day <- as.POSIXct("2024-05-01", tz = "UTC")
  expect_identical(id_lower_bound(day, "uuid"), "018f3173-7000-7000-8000-000000000000")
  expect_identical(id_lower_bound(day, "uuid", version = 7), "018f3173-7000-7000-8000-000000000000")
  # 2024-05-01 in 100-ns ticks since 1582-10-15 is 0x1EF074DC0C84000.
  expect_identical(id_lower_bound(day, "uuid", version = 6), "1ef074dc-0c84-6000-8000-000000000000")
})

test_that("times before the epoch give the smallest identifier, past the end an error", {
  early <- as.POSIXct("1960-01-01", tz = "UTC")
  cases <- list(
    # format, layout, bound before the epoch, first second past the end
    list("uuid", NULL, "00000000-0000-7000-8000-000000000000", 2^48 / 1000),
    list("ulid", NULL, strrep("0", 26), 2^48 / 1000),
    list("scru64", NULL, strrep("0", 12), 2^40 * 0.256),
    list("ksuid", NULL, strrep("0", 27), 1400000000 + 2^32),
    list("xid", NULL, strrep("0", 20), 2^32),
    list("objectid", NULL, strrep("0", 24), 2^32),
    list("snowflake", snowflake_63(), "0", 1288834974.657 + 2^41 / 1000)
  )
  for (case in cases) {
    expect_identical(id_lower_bound(early, case[[1]], case[[2]]), case[[3]], label = case[[1]])
    expect_no_error(id_lower_bound(case[[4]] - 1, case[[1]], case[[2]]))
    late <- c(as.double(Sys.time()), case[[4]])
    expect_error(id_lower_bound(late, case[[1]], case[[2]]), "element 2 is past the last time",
                 class = "kavo_error_argument")
  }
  # 1960-01-01 in 100-ns ticks since 1582-10-15 is 0x1A6E747DC808000.
  expect_identical(id_lower_bound(early, "uuid", version = 6),
                   "1a6e747d-c808-6000-8000-000000000000")
  expect_identical(id_lower_bound(as.POSIXct("1500-01-01", tz = "UTC"), "uuid", version = 6),
                   "00000000-0000-6000-8000-000000000000")
})

test_that("arguments are checked", {
  day <- as.POSIXct("2024-05-01", tz = "UTC")
  expect_error(id_lower_bound(day, "nanoid"), "`format` must be one of", class = "kavo_error_argument")
  expect_error(id_lower_bound(day, "snowflake"), "`layout` is missing", class = "kavo_error_argument")
  expect_error(id_lower_bound(day, "ulid", layout = snowflake_63()), "`layout`",
               class = "kavo_error_argument")
  expect_error(id_lower_bound(day, "ulid", version = 7), "`version`", class = "kavo_error_argument")
  expect_error(id_lower_bound(day, "uuid", version = 4), "`version` must be one of",
               class = "kavo_error_argument")
  expect_error(id_lower_bound(c("2024-05-01", "May 2024"), "ulid"), "`time` must be times",
               class = "kavo_error_argument")
  expect_error(id_lower_bound(as.difftime(1, units = "days"), "ulid"), "`time` must be times",
               class = "kavo_error_argument")
  node_first <- snowflake_layout(c(10, 41, 12), c("node", "time", "sequence"))
  expect_error(id_lower_bound(day, "snowflake", node_first), "first part is the time",
               class = "kavo_error_argument")
})

test_that("a Date and a text without a zone are read in UTC; local days need local times", {
  old <- Sys.getenv("TZ", unset = NA)
  Sys.setenv(TZ = "Pacific/Auckland")
  on.exit(if (is.na(old)) Sys.unsetenv("TZ") else Sys.setenv(TZ = old))
  day <- as.Date("2024-05-01")
  utc <- as.POSIXct("2024-05-01", tz = "UTC")
  expect_identical(id_lower_bound(day, "ulid"), id_lower_bound(utc, "ulid"))
  expect_identical(id_lower_bound("2024-05-01 00:00", "ulid"), id_lower_bound(utc, "ulid"))
  expect_identical(id_lower_bound("2024-05-01T00:00+12:00", "ulid"), id_lower_bound(utc - 12 * 3600, "ulid"))
  # Rows made during the local day (UTC+12): the local midnights, as the
  # documents show them, hold them all; Dates miss those before noon.
  local <- as.POSIXct(format(day + 0:1))
  made <- ulid_generate(3, time = local[1] + c(1800, 43200, 86000))
  key <- id_sort_key(made, "ulid")
  inside <- function(bounds) {
    limits <- id_sort_key(bounds, "ulid")
    key >= limits[1] & key < limits[2]
  }
  expect_identical(inside(id_lower_bound(local, "ulid")), c(TRUE, TRUE, TRUE))
  expect_identical(inside(id_lower_bound(day + 0:1, "ulid")), c(FALSE, TRUE, TRUE))
})

test_that("a matrix of bounds is refused past what a matrix can number", {
  # Compact sequences: their length is known without their data.
  for (n in c(2^31, 2^32 + 1)) {
    expect_error(.Call(kavo:::kavo_c_lower_bound, "ulid", seq_len(n), NULL, NULL),
                 "too many elements for a raw matrix", label = format(n))
  }
})
