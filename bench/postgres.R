# UUIDv7 against UUIDv4 as a PostgreSQL primary key: the time to insert
# rows in batches through RPostgreSQL (COPY by dbWriteTable()), and the
# size and leaf density of the primary-key index afterwards. Starts its own
# cluster (tools/pg-cluster.sh, with the server's usual durable settings)
# and stops it at the end.
#
#   R_LIBS=/tmp/rlib-<you> Rscript bench/postgres.R [rows] [batch] [rounds]
#
# Defaults: 1e6 rows in batches of 10,000, two rounds per version taken in
# turns (v7, v4, v7, v4); the time of a version is the median of its rounds.
library(kavo)
library(DBI)

args <- as.numeric(commandArgs(trailingOnly = TRUE))
rows <- if (length(args) >= 1) args[[1]] else 1e6
batch <- if (length(args) >= 2) args[[2]] else 1e4
rounds <- if (length(args) >= 3) args[[3]] else 2

# In /tmp: the server's user must reach the directory, and R's own
# temporary directory is private to this user.
cluster <- tempfile("kavo-pg.", tmpdir = "/tmp")
script <- file.path("tools", "pg-cluster.sh")
if (!file.exists(script)) stop("run from the package's root directory")
# A script's top level has no on.exit(): the cluster stops when R ends,
# also after an error.
reg.finalizer(environment(), function(e) system2(script, c("stop", cluster)), onexit = TRUE)
assignments <- suppressWarnings(system2(script, c("start", cluster, "durable"), stdout = TRUE))
if (!is.null(attr(assignments, "status"))) stop("the PostgreSQL cluster did not start")
settings <- regmatches(assignments, regexec("^(KAVO_PG_[A-Z]+)=(.*)$", assignments))
settings <- Filter(length, settings)
pg <- setNames(vapply(settings, `[[`, "", 3), vapply(settings, `[[`, "", 2))

con <- dbConnect(RPostgreSQL::PostgreSQL(), host = pg[["KAVO_PG_HOST"]],
                 port = as.integer(pg[["KAVO_PG_PORT"]]), user = pg[["KAVO_PG_USER"]],
                 dbname = pg[["KAVO_PG_DBNAME"]])
invisible(dbExecute(con, "SET client_min_messages = warning"))
invisible(dbExecute(con, "CREATE EXTENSION IF NOT EXISTS pgstattuple"))

# One round: a fresh table, `rows` UUIDs of the version inserted in
# batches, each batch made before its insert is timed.
run <- function(version) {
  dbExecute(con, "DROP TABLE IF EXISTS keyed")
  dbExecute(con, "CREATE TABLE keyed (id uuid PRIMARY KEY, n integer NOT NULL)")
  dbExecute(con, "CHECKPOINT")
  elapsed <- 0
  for (first in seq(1, rows, by = batch)) {
    n <- min(batch, rows - first + 1)
    chunk <- data.frame(id = uuid_generate(n, version = version), n = seq(first, length.out = n))
    elapsed <- elapsed + system.time(
      stopifnot(dbWriteTable(con, "keyed", chunk, append = TRUE, row.names = FALSE))
    )[["elapsed"]]
  }
  index <- dbGetQuery(con, paste("SELECT pg_relation_size('keyed_pkey') AS bytes,",
                                 "avg_leaf_density, leaf_pages FROM pgstatindex('keyed_pkey')"))
  data.frame(version = version, seconds = elapsed, index_mb = index$bytes / 2^20,
             leaf_density = index$avg_leaf_density, leaf_pages = index$leaf_pages)
}

cat(sprintf("%s rows in batches of %s, %d rounds per version\n",
            format(rows, big.mark = ",", scientific = FALSE),
            format(batch, big.mark = ",", scientific = FALSE), rounds))
results <- do.call(rbind, lapply(rep(c(7, 4), rounds), function(version) {
  result <- run(version)
  message(sprintf("v%d: %.2f s, index %.1f MB, leaf density %.1f%%", version, result$seconds,
                  result$index_mb, result$leaf_density))
  result
}))
summary <- do.call(rbind, lapply(split(results, results$version), function(r) {
  data.frame(version = paste0("v", r$version[[1]]), seconds = median(r$seconds),
             index_mb = median(r$index_mb), leaf_density = median(r$leaf_density),
             leaf_pages = median(r$leaf_pages))
}))
print(summary[order(summary$version, decreasing = TRUE), ], row.names = FALSE, digits = 4)
v4 <- summary[summary$version == "v4", ]
v7 <- summary[summary$version == "v7", ]
cat(sprintf("v4 against v7: %.2fx the insert time, %.2fx the index size\n",
            v4$seconds / v7$seconds, v4$index_mb / v7$index_mb))

cpu <- grep("^model name", readLines("/proc/cpuinfo"), value = TRUE)
cat(sprintf("Measured %s UTC on %s (%d cores available), %s, %s, RPostgreSQL %s\n",
            format(Sys.time(), "%Y-%m-%d %H:%M", tz = "UTC"), sub(".*:\\s*", "", cpu[[1]]),
            parallel::detectCores(), dbGetQuery(con, "SHOW server_version")[[1]],
            R.version.string, packageVersion("RPostgreSQL")))
invisible(dbDisconnect(con))
