# Identifiers as bytes: one million UUIDv7 (and ULIDs, SCRU128) made as raw
# matrices with `as = "raw"` beside the same made as texts, and the ways to a
# database BLOB column and back (id_to_raw(as = "list"), id_from_raw()).
#
#   R_LIBS=/tmp/rlib-<you> Rscript bench/generate_raw.R
library(kavo)

n <- 1e6
timings <- bench::mark(
  uuid7_text = uuid_generate(n),
  uuid7_raw = uuid_generate(n, as = "raw"),
  ulid_text = ulid_generate(n),
  ulid_raw = ulid_generate(n, as = "raw"),
  scru128_text = scru128_generate(n),
  scru128_raw = scru128_generate(n, as = "raw"),
  check = FALSE, min_iterations = 5, filter_gc = FALSE
)
print(timings[, c("expression", "min", "median", "mem_alloc")])
median <- setNames(as.numeric(timings$median), as.character(timings$expression))
cat(sprintf("UUIDv7 as text / as raw: %.1f times\n", median[["uuid7_text"]] / median[["uuid7_raw"]]))

ids <- uuid_generate(n)
bytes <- id_to_raw(ids, "uuid")
blobs <- id_to_raw(ids, "uuid", as = "list")
print(bench::mark(
  to_matrix = id_to_raw(ids, "uuid"),
  to_list = id_to_raw(ids, "uuid", as = "list"),
  from_matrix = id_from_raw(bytes, "uuid"),
  from_list = id_from_raw(blobs, "uuid"),
  check = FALSE, min_iterations = 3, filter_gc = FALSE
)[, c("expression", "min", "median", "mem_alloc")])
