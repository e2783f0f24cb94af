# Identifiers stored in a database as bytes (BLOB) and as sort keys (TEXT)
# come back identical, and the database orders either column as they were
# made.

test_that("UUIDv7, ULID and SCRU128 round-trip through SQLite as BLOB and sort-key TEXT", {
  skip_if_not_installed("DBI")
  skip_if_not_installed("RSQLite")
  skip_if_not_installed("blob")
  con <- DBI::dbConnect(RSQLite::SQLite(), ":memory:")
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
