# A new SQLite database in memory, or a skip where DBI and RSQLite are not
# installed.
sqlite_connect <- function() {
  skip_if_not_installed("DBI")
  skip_if_not_installed("RSQLite")
  DBI::dbConnect(RSQLite::SQLite(), ":memory:")
}
