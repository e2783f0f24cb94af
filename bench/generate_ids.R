# Generating 100,000 identifiers per call: SCRU128, SCRU64, KSUID, XID,
# ObjectID, Snowflake and NanoID, beside the peers that make random or
# time-based identifiers (uuid, ids, openssl).
#   R_LIBS=/tmp/rlib-<you> Rscript bench/generate_ids.R
library(kavo)

n <- 1e5
layout <- snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 7,
                           epoch = 1288834974.657, unit = 0.001)
times <- Sys.time() + seq_len(n) / 1000
iso_texts <- format(times, "%Y-%m-%dT%H:%M:%OS3Z", tz = "UTC")
print(bench::mark(
  scru128 = scru128_generate(n),
  scru64 = scru64_generate(n, node = 3, node_bits = 4),
  ksuid = ksuid_generate(n),
  xid = xid_generate(n),
  objectid = objectid_generate(n),
  # Sequences run ahead of the clock; a large allowance keeps repeated calls going.
  snowflake = snowflake_generate(n, layout, allowance = 1e9),
  # Times given: each is turned into whole layout units (or milliseconds)
  # in R before the call.
  snowflake_times = snowflake_generate(n, layout, time = times, allowance = 1e9),
  ulid_times = ulid_generate(n, time = times),
  ulid_iso_texts = ulid_generate(n, time = iso_texts),
  uuid_v7 = uuid_generate(n),
  uuid_pkg_time = uuid::UUIDgenerate(TRUE, n),
  uuid_pkg_random = uuid::UUIDgenerate(FALSE, n),
  check = FALSE, min_iterations = 5
)[, c("expression", "min", "median", "itr/sec", "mem_alloc")])

print(bench::mark(
  nanoid_64 = nanoid_generate(n),
  nanoid_62 = nanoid_generate(n, alphabet = paste(c(0:9, LETTERS, letters), collapse = "")),
  ids_random_id = ids::random_id(n, bytes = 16),
  openssl_rand_hex = openssl::rand_bytes(16 * n),
  check = FALSE, min_iterations = 5
)[, c("expression", "min", "median", "itr/sec", "mem_alloc")])

x <- nanoid_generate(n)
print(bench::mark(
  cuid2_status = cuid2_status(x),
  charset_status = charset_status(x, "useandom-26T198340PX75pxJACKVERYMINDBUSHWOLF_GQZbfghjklqvwyzrict"),
  grepl = grepl("^[A-Za-z0-9_-]+$", x),
  check = FALSE, min_iterations = 10
)[, c("expression", "min", "median", "itr/sec", "mem_alloc")])
