# Time per element at 1e4, 1e5 and 1e6 elements for the functions whose
# texts are the same on every call (conversions, fields, name-based UUIDs).
# Repeating one small call would find its texts still in R's string cache
# and look cheaper than one large call that makes them all anew; here every
# call gets inputs of its own, so each size makes a million new strings.
#
#   R_LIBS=<library with kavo> Rscript bench/growth.R [reps=3]
library(kavo)

args <- commandArgs(trailingOnly = TRUE)
reps <- as.integer(sub("^reps=", "", c(grep("^reps=", args, value = TRUE), "reps=3")[[1L]]))

cpu_seconds <- function() {
  t <- proc.time()
  t[["user.self"]] + t[["sys.self"]]
}
fastest <- function(run) {
  min(vapply(seq_len(reps), function(r) {
    gc(verbose = FALSE)
    start <- cpu_seconds()
    run()
    cpu_seconds() - start
  }, 0))
}

total <- 1e6
ulids <- ulid_generate(total)
uuids <- uuid_generate(total)
cases <- list(
  "id_recode(ulids, \"ulid\", \"uuid\")" = list(ulids, function(x) id_recode(x, "ulid", "uuid")),
  "id_fields(uuids, \"uuid\")" = list(uuids, function(x) id_fields(x, "uuid")),
  "id_convert(uuids, \"uuid\", to = \"base58\")" = list(uuids, function(x) id_convert(x, "uuid", to = "base58")),
  "uuid_from_name(uuids, \"url\")" = list(uuids, function(x) uuid_from_name(x, "url"))
)

sizes <- c(1e4, 1e5, 1e6)
table <- t(vapply(cases, function(cs) {
  vapply(sizes, function(n) {
    parts <- split(cs[[1L]], rep(seq_len(total / n), each = n))
    fastest(function() for (x in parts) cs[[2L]](x)) / total * 1e9
  }, 0)
}, numeric(length(sizes))))
colnames(table) <- sprintf("ns at %g", sizes)
cat(sprintf("kavo %s; %g elements in calls of each size, fastest of %d\n\n", packageVersion("kavo"),
            total, reps))
cat("growth: ns per element at 1e6 over that at 1e4 (1 is linear)\n\n")
print(cbind(round(table), growth = round(table[, 3] / table[, 1], 2)))
