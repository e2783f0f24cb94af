# The checking functions on one million elements, each beside the routine it
# should stay close to: id_check() and id_status() of valid UUIDs, id_time()
# and id_status(), id_detect() over every format and id_status() of one,
# id_convert() to base58 and id_canonical(). Ratios of medians, measured in
# one process; the machine's noise makes absolute times unstable.
#
# Run after installing the package: R_LIBS=<lib> Rscript bench/checks.R
library(kavo)

n <- 1e6
set.seed(1)
uuids <- uuid_generate(n, version = 7)
ulids <- ulid_generate(n / 2)
mixed <- c(uuids[seq_len(n / 2)], ulids)

timings <- bench::mark(
  id_status = id_status(uuids, "uuid"),
  id_check = id_check(uuids, "uuid"),
  id_time = id_time(uuids, "uuid"),
  id_detect = id_detect(mixed),
  id_detect_first = id_detect(mixed, first = TRUE),
  id_canonical = id_canonical(uuids, "uuid"),
  id_convert_base58 = id_convert(uuids, "uuid", to = "base58"),
  check = FALSE, min_iterations = 5, filter_gc = FALSE
)

median_of <- function(name) as.numeric(timings$median[as.character(timings$expression) == name])
ns <- function(name) median_of(name) / n * 1e9
pairs <- list(
  c("id_check", "id_status", 1.3),
  c("id_time", "id_status", 2),
  c("id_detect", "id_status", 4),
  c("id_detect_first", "id_status", 4),
  c("id_convert_base58", "id_canonical", 1.5)
)
cat(sprintf("%-18s %8s  %-13s %8s  %6s  %s\n", "function", "ns/elt", "against", "ns/elt",
            "ratio", "goal"))
for (p in pairs) {
  cat(sprintf("%-18s %8.0f  %-13s %8.0f  %6.2f  %s\n", p[[1]], ns(p[[1]]), p[[2]], ns(p[[2]]),
              median_of(p[[1]]) / median_of(p[[2]]), p[[3]]))
}
