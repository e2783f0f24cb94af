# Identifiers stored in a database as bytes (BLOB) and as sort keys (TEXT)
# come back identical, and the database orders either column as they were
# made.

test_that("UUIDv7, ULID and SCRU128 round-trip through SQLite as BLOB and sort-key TEXT", {
  skip_if_not_installed("blob")
  con <- sqlite_connect()
  on.exit(DBI::dbDisconnect(con))
  generators <- list(uuid = function(n) uuid_generate(n), ulid = function(n) ulid_generate(n),
                     scru128 = function(n) scru128_generate(n))
  for (format in names(generators)) {
    # Many in one clock tick and a few across ticks, so that order comes
    # from the counters as well as from the time.
    made <- c(generators[[format]](500), generators[[format]](3), NA)
    generation <- seq_along(made)
    DBI::dbExecute(con, "CREATE TABLE ids (generation INTEGER, bytes BLOB, sort_key TEXT)")
    DBI::dbExecute(con, "INSERT INTO ids VALUES (?, ?, ?)", params = list(
      generation, blob::as_blob(id_to_raw(made, format, as = "list")), id_sort_key(made, format)
    ))
    by_bytes <- DBI::dbGetQuery(con, "SELECT generation, bytes FROM ids WHERE bytes IS NOT NULL ORDER BY bytes")
    by_key <- DBI::dbGetQuery(con, "SELECT generation, sort_key FROM ids WHERE sort_key IS NOT NULL ORDER BY sort_key")
    expect_identical(by_bytes$generation, generation[-length(made)], label = format)
    expect_identical(by_key$generation, generation[-length(made)], label = format)

    back <- DBI::dbGetQuery(con, "SELECT bytes FROM ids ORDER BY generation")$bytes
    expect_identical(id_from_raw(back, format), made, label = format)
    expect_identical(id_from_raw(unclass(back), format), made, label = format)
    DBI::dbExecute(con, "DROP TABLE ids")
  }
})

test_that("as = \"blob\" goes into SQLite as BLOB through dbWriteTable() and comes back", {
  skip_if_not_installed("blob")
  con <- sqlite_connect()
  on.exit(DBI::dbDisconnect(con))
  made <- c(ulid_generate(50), NA)
  DBI::dbWriteTable(con, "ids", data.frame(generation = seq_along(made),
                                           id = id_to_raw(made, "ulid", as = "blob")))
  expect_identical(DBI::dbGetQuery(con, "SELECT DISTINCT typeof(id) AS type FROM ids ORDER BY type")$type,
                   c("blob", "null"))
  back <- DBI::dbGetQuery(con, "SELECT generation, id FROM ids ORDER BY id")
  expect_identical(back$generation, c(length(made), seq_len(50)))
  expect_identical(id_from_raw(back$id[order(back$generation)], "ulid"), made)
})

test_that("PostgreSQL bytea text is written and read in either case, NA kept", {
  x <- c("01ARZ3NDEKTSV4RRFFQ69G5FAV", NA, "not a ulid")
  expect_warning(bytea <- id_to_raw(x, "ulid", as = "bytea"), "became NA \\(element 3\\)",
                 class = "kavo_warning_invalid")
  expect_identical(bytea, c("\\x01563e3ab5d3d6764c61efb99302bd5b", NA, NA))
  expect_identical(id_from_raw(bytea, "ulid"), c(x[1:2], NA))
  expect_identical(id_from_raw(toupper(bytea), "ulid"), c(x[1:2], NA))
  expect_identical(id_from_raw(character(0), "ulid"), character(0))
  cases <- list(
    list(c("\\x01", NA), "16 bytes"),
    list(c(NA, "01563e3ab5d3d6764c61efb99302bd5b"), "element 2 of `x` is not bytea text"),
    list("\\x01563e3ab5d3d6764c61efb99302bd5", "element 1 of `x` is not bytea text"),
    list("\\x01563e3ab5d3d6764c61efb99302bd5g", "element 1 of `x` is not bytea text")
  )
  for (case in cases) {
    expect_error(id_from_raw(case[[1]], "ulid"), case[[2]], class = "kavo_error_argument")
  }
})
