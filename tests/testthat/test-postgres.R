# Identifiers through a PostgreSQL server and back with the RPostgreSQL
# driver: native uuid, bytea and BIGINT columns keep every identifier and
# NA, order them as they were made, and the bounds of id_lower_bound()
# select exact time ranges. The server is given by KAVO_PG_HOST (a host or
# a socket directory), KAVO_PG_PORT, KAVO_PG_USER and KAVO_PG_DBNAME, as
# tools/pg-cluster.sh prints them.

pg_connect <- function() {
  host <- Sys.getenv("KAVO_PG_HOST")
  if (!nzchar(host)) skip("no PostgreSQL server given (KAVO_PG_HOST and KAVO_PG_PORT are unset)")
  skip_if_not_installed("DBI")
  skip_if_not_installed("RPostgreSQL")
  con <- DBI::dbConnect(RPostgreSQL::PostgreSQL(), host = host,
                        port = as.integer(Sys.getenv("KAVO_PG_PORT", "5432")),
                        user = Sys.getenv("KAVO_PG_USER", "postgres"),
                        dbname = Sys.getenv("KAVO_PG_DBNAME", "postgres"))
  DBI::dbExecute(con, "SET client_min_messages = warning")
  con
}

# A temporary table (of this connection only) of the given columns (named SQL types) filled from a
# data frame of texts, which PostgreSQL reads as the columns' types.
pg_table <- function(con, name, columns, rows) {
  DBI::dbExecute(con, sprintf("DROP TABLE IF EXISTS %s", name))
  DBI::dbExecute(con, sprintf("CREATE TEMPORARY TABLE %s (%s)", name,
                              paste(names(columns), columns, collapse = ", ")))
  expect_true(DBI::dbWriteTable(con, name, rows, append = TRUE, row.names = FALSE))
}

test_that("UUIDs go into a uuid primary key and come back canonical, in the order made", {
  con <- pg_connect()
  on.exit(DBI::dbDisconnect(con))
  made <- uuid_generate(1e5)
  pg_table(con, "made", c(generation = "integer", id = "uuid PRIMARY KEY"),
           data.frame(generation = seq_along(made), id = toupper(made)))
  back <- DBI::dbGetQuery(con, "SELECT generation, id::text AS id FROM made ORDER BY id")
  expect_identical(back$generation, seq_along(made))
  expect_identical(back$id, made)

  # PostgreSQL orders UUIDs of every version as id_sort_key() does.
  mixed <- c(uuid_generate(2000, version = 4), uuid_generate(2000, version = 1),
             uuid_generate(2000, version = 6), sample(made, 2000), random_uuid_texts(2000))
  pg_table(con, "mixed", c(id = "uuid"), data.frame(id = mixed))
  by_server <- DBI::dbGetQuery(con, "SELECT id::text AS id FROM mixed ORDER BY id")$id
  expect_identical(by_server, mixed[order(id_sort_key(mixed, "uuid"), method = "radix")])

  # PostgreSQL's own version 4 UUIDs check as such.
  server_made <- DBI::dbGetQuery(con, "SELECT gen_random_uuid()::text AS id FROM generate_series(1, 200)")$id
  expect_true(all(id_valid(server_made, "uuid")))
  expect_identical(unique(id_fields(server_made, "uuid")$version), 4L)
})

test_that("NA goes in as NULL and comes back as NA, in uuid, bytea and BIGINT columns", {
  con <- pg_connect()
  on.exit(DBI::dbDisconnect(con))
  layout <- snowflake_63()
  uuid <- c(uuid_generate(2), NA)
  ulid <- c(NA, ulid_generate(2))
  snowflake <- c(snowflake_generate(1, layout), NA, snowflake_generate(1, layout))
  pg_table(con, "absent", c(n = "integer", uuid = "uuid", ulid = "bytea", snowflake = "bigint"),
           data.frame(n = 1:3, uuid = uuid, ulid = id_to_raw(ulid, "ulid", as = "bytea"),
                      snowflake = snowflake))
  nulls <- DBI::dbGetQuery(con, paste("SELECT uuid IS NULL AS uuid, ulid IS NULL AS ulid,",
                                      "snowflake IS NULL AS snowflake FROM absent ORDER BY n"))
  expect_identical(nulls, data.frame(uuid = is.na(uuid), ulid = is.na(ulid), snowflake = is.na(snowflake)))
  back <- DBI::dbGetQuery(con, paste("SELECT uuid::text AS uuid, ulid, snowflake::text AS snowflake",
                                     "FROM absent ORDER BY n"))
  expect_identical(back$uuid, uuid)
  expect_identical(id_from_raw(back$ulid, "ulid"), ulid)
  expect_identical(back$snowflake, snowflake)
})

test_that("ULID, KSUID and SCRU128 bytes round-trip through bytea, ordered as made", {
  con <- pg_connect()
  on.exit(DBI::dbDisconnect(con))
  generators <- list(ulid = ulid_generate, ksuid = ksuid_generate, scru128 = scru128_generate)
  for (format in names(generators)) {
    # Many in one clock tick and a few across ticks.
    made <- c(generators[[format]](3000), generators[[format]](3))
    if (format == "ksuid") made <- made[order(id_sort_key(made, "ksuid"), method = "radix")]
    pg_table(con, "bytes", c(generation = "integer", id = "bytea"),
             data.frame(generation = seq_along(made), id = id_to_raw(made, format, as = "bytea")))
    back <- DBI::dbGetQuery(con, "SELECT generation, id, octet_length(id) AS size FROM bytes ORDER BY id")
    expect_identical(back$generation, seq_along(made), label = format)
    expect_identical(unique(back$size), nchar(id_sort_key(made[1], format), "bytes") %/% 2L,
                     label = format)
    expect_identical(id_from_raw(back$id, format), made, label = format)
  }
})

test_that("Snowflakes round-trip through BIGINT (63-bit layouts) and numeric(20) or bytea (64-bit)", {
  con <- pg_connect()
  on.exit(DBI::dbDisconnect(con))
  # Times near 2.13e18 with the 63-bit layout: more than a double keeps.
  made <- snowflake_generate(1000, snowflake_63(), time = 1288834974.657 + 2^41 / 1000 * 0.968)
  expect_gt(min(as.double(made)), 2.1e18)
  pg_table(con, "flakes", c(generation = "integer", id = "bigint PRIMARY KEY"),
           data.frame(generation = seq_along(made), id = made))
  back <- DBI::dbGetQuery(con, "SELECT generation, id::text AS id FROM flakes ORDER BY id")
  expect_identical(back$generation, seq_along(made))
  expect_identical(back$id, made)

  # The driver's doubles have lost digits, and a double above 2^53 is
  # refused rather than read as another Snowflake; the texts go exactly to
  # integer64 and to identifier vectors.
  doubles <- DBI::dbGetQuery(con, "SELECT id FROM flakes ORDER BY id")$id
  expect_lt(length(unique(doubles)), length(made))
  expect_error(as_id(doubles, "snowflake"), "above 2\\^53", class = "kavo_error")
  if (requireNamespace("bit64", quietly = TRUE)) {
    exact <- bit64::as.integer64(back$id)
    expect_identical(as.character(as_id(exact, "snowflake")), made)
    expect_identical(bit64::as.integer64(as_id(made, "snowflake")), exact)
  }

  # 64 bits whose top bit is set do not fit a signed BIGINT; numeric(20)
  # and bytea hold them and keep their order.
  wide <- snowflake_layout(c(42, 10, 12), c("time", "node", "sequence"), node = 1023, unit = 0.001)
  made <- snowflake_generate(100, wide, time = (2^42 - 10) / 1000)
  expect_true(all(nchar(made) == 20L))
  pg_table(con, "wide", c(generation = "integer", id = "numeric(20)", bytes = "bytea"),
           data.frame(generation = seq_along(made), id = made,
                      bytes = id_to_raw(made, "snowflake", as = "bytea")))
  back <- DBI::dbGetQuery(con, "SELECT generation, id::text AS id FROM wide ORDER BY id")
  expect_identical(back$id, made)
  back <- DBI::dbGetQuery(con, "SELECT generation, bytes FROM wide ORDER BY bytes")
  expect_identical(back$generation, seq_along(made))
  expect_identical(id_from_raw(back$bytes, "snowflake"), made)
})

test_that("half-open ranges of lower bounds select exactly the identifiers of their time units", {
  con <- pg_connect()
  on.exit(DBI::dbDisconnect(con))
  # The column type of each format and the form of its values.
  column <- function(format) switch(format, uuid = "uuid", snowflake = "bigint", "bytea")
  value <- function(x, format) if (column(format) == "bytea") id_to_raw(x, format, as = "bytea") else x
  for (name in names(time_ordered)) {
    case <- time_ordered[[name]]
    eps <- 1e-6
    # The edges of four units around the two that the range covers.
    edges <- case$base + outer(c(-eps, 0, case$unit - eps), case$unit * (-1:2), `+`)
    times <- as.vector(edges)
    made <- c(case_make(case, times, as.raw(0)), case_make(case, times, as.raw(0xff)))
    times <- c(times, times)
    pg_table(con, "timed", c(n = "integer", id = column(case$format)),
             data.frame(n = seq_along(made), id = value(made, case$format)))
    bounds <- value(case_bound(case, case$base + c(0, 2 * case$unit)), case$format)
    sql <- sprintf("SELECT n FROM timed WHERE id >= $1::%1$s AND id < $2::%1$s ORDER BY n",
                   column(case$format))
    found <- DBI::dbGetQuery(con, sql, params = as.list(bounds))$n
    # Generators take microseconds: compare in them.
    us <- round(times * 1e6)
    expected <- which(us >= round(case$base * 1e6) & us < round((case$base + 2 * case$unit) * 1e6))
    expect_identical(found, expected, label = name)
  }
})

test_that("UUIDv7 made many per millisecond fall into the bounds of the milliseconds they carry", {
  con <- pg_connect()
  on.exit(DBI::dbDisconnect(con))
  # 2,000 in one call: the counter runs past the first millisecond, and
  # the identifiers are found by the milliseconds they carry.
  made <- uuid_generate(2000)
  ms <- round(as.double(id_time(made, "uuid")) * 1000)
  pg_table(con, "burst", c(n = "integer", id = "uuid"), data.frame(n = seq_along(made), id = made))
  for (first in unique(ms)) {
    bounds <- id_lower_bound(c(first, first + 1) / 1000, "uuid")
    found <- DBI::dbGetQuery(con, "SELECT n FROM burst WHERE id >= $1::uuid AND id < $2::uuid ORDER BY n",
                             params = as.list(bounds))$n
    expect_identical(found, which(ms == first))
  }
})

test_that("identifiers go in as query parameters, nothing lost, for uuid, bytea, text and bigint", {
  con <- pg_connect()
  on.exit(DBI::dbDisconnect(con))
  # Parameters as the documents show them: texts for uuid and text columns,
  # bytea texts for bytea, decimal texts for bigint. RPostgreSQL sends
  # every parameter as text, so each of these arrives as it was made.
  day <- as.POSIXct("2025-03-01", tz = "UTC")
  times <- day + c(-1, 0, 3600, 86399.999, 86400, 90000)
  uuid <- uuid_generate(length(times), time = times)
  ulid <- ulid_generate(length(times), time = times)
  flakes <- snowflake_generate(length(times), snowflake_63(), time = times)
  pg_table(con, "params", c(n = "integer", u = "uuid", b = "bytea", t = "text", f = "bigint"),
           data.frame(n = seq_along(times), u = uuid, b = id_to_raw(ulid, "ulid", as = "bytea"),
                      t = ulid, f = flakes))
  columns <- list(
    uuid = list(sql = "u = $1::uuid", value = function(i) uuid[i]),
    bytea = list(sql = "b = $1::bytea", value = function(i) id_to_raw(ulid[i], "ulid", as = "bytea")),
    text = list(sql = "t = $1", value = function(i) ulid[i]),
    bigint = list(sql = "f = $1::bigint", value = function(i) flakes[i])
  )
  for (column in names(columns)) {
    case <- columns[[column]]
    for (i in seq_along(times)) {
      found <- DBI::dbGetQuery(con, paste("SELECT n FROM params WHERE", case$sql),
                               params = list(case$value(i)))$n
      expect_identical(found, i, label = sprintf("%s, row %d", column, i))
    }
  }

  # Bounds of a day, each in the shape its column takes.
  bounds <- list(
    uuid = list(sql = "u >= $1::uuid AND u < $2::uuid", value = id_lower_bound(day + c(0, 86400), "uuid")),
    bytea = list(sql = "b >= $1::bytea AND b < $2::bytea",
                 value = id_to_raw(id_lower_bound(day + c(0, 86400), "ulid"), "ulid", as = "bytea")),
    text = list(sql = "t >= $1 AND t < $2", value = id_lower_bound(day + c(0, 86400), "ulid")),
    bigint = list(sql = "f >= $1::bigint AND f < $2::bigint",
                  value = id_lower_bound(day + c(0, 86400), "snowflake", layout = snowflake_63()))
  )
  for (column in names(bounds)) {
    found <- DBI::dbGetQuery(con, paste("SELECT n FROM params WHERE", bounds[[column]]$sql, "ORDER BY n"),
                             params = as.list(bounds[[column]]$value))$n
    expect_identical(found, 2:4, label = column)
  }

  # Bytes from a raw matrix or a list, and the numbers of bigint columns,
  # take the same shapes: bytea texts, and decimal texts exact past 2^53.
  bytes <- id_to_raw(uuid, "uuid")
  found <- DBI::dbGetQuery(con, "SELECT n FROM params WHERE u = $1::uuid",
                           params = list(id_from_raw(bytes[, 3, drop = FALSE], "uuid")))$n
  expect_identical(found, 3L)
  if (requireNamespace("bit64", quietly = TRUE)) {
    exact <- bit64::as.integer64(flakes)
    found <- DBI::dbGetQuery(con, "SELECT n FROM params WHERE f = $1::bigint",
                             params = list(as.character(exact[5])))$n
    expect_identical(found, 5L)
  }
  # A UUID stored as bytea (a UUID's bytes need no uuid column) is found by
  # its bytea text, in either byte order as written.
  for (order in c("big", "guid")) {
    pg_table(con, "uuid_bytes", c(n = "integer", b = "bytea"),
             data.frame(n = seq_along(uuid), b = id_to_raw(uuid, "uuid", as = "bytea", byte_order = order)))
    found <- DBI::dbGetQuery(con, "SELECT n FROM uuid_bytes WHERE b = $1::bytea",
                             params = list(id_to_raw(uuid[4], "uuid", as = "bytea", byte_order = order)))$n
    expect_identical(found, 4L, label = order)
    back <- DBI::dbGetQuery(con, "SELECT b FROM uuid_bytes ORDER BY n")$b
    expect_identical(id_from_raw(back, "uuid", byte_order = order), uuid, label = order)
  }
})
