# Identifier vectors against texts, as ratios measured in one R process, at
# one million UUIDv7 unless said: memory (by gc(), since object.size() reads
# an alternative representation through its texts), generating, reading and
# writing texts, sorting and equality on ascending, descending and shuffled
# input, and growth from 1e4 to 1e7. Each figure is the
# fastest of `reps` runs of processor time; the goals are printed beside.
#
#   R_LIBS=<library with kavo> Rscript bench/id_vector.R [n=1e6] [reps=3] [growth=TRUE]
library(kavo)

args <- commandArgs(trailingOnly = TRUE)
opt <- function(name, default) {
  hit <- grep(paste0("^", name, "="), args, value = TRUE)
  if (length(hit) == 0L) default else sub("^[^=]*=", "", hit[[length(hit)]])
}
n <- as.numeric(opt("n", "1e6"))
reps <- as.integer(opt("reps", "3"))
growth <- as.logical(opt("growth", "TRUE"))
bench_dir <- dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1L])))
source(file.path(bench_dir, "floor.R"))

cpu <- function() sum(proc.time()[c("user.self", "sys.self")])
fastest <- function(f) {
  best <- Inf
  for (r in seq_len(reps)) {
    gc(verbose = FALSE)
    start <- cpu()
    f()
    best <- min(best, cpu() - start)
  }
  best
}

# Bytes of vector memory that `f` leaves alive, by gc()'s count of cells.
cells <- function() gc(full = TRUE)["Vcells", 1L] * 8
texts <- uuid_generate(n)
before <- cells()
x <- as_id(texts, "uuid")
made_bytes <- cells() - before
y <- x[sample.int(length(x))]
z <- rev(x)
y_texts <- as.character(y)
z_texts <- rev(texts)
invisible(make_strings(texts))

rows <- list()
row <- function(what, ours, theirs, goal, pass) {
  rows[[length(rows) + 1L]] <<- data.frame(measure = what, ratio = round(ours / theirs, 2),
                                          goal = goal, met = pass(ours / theirs))
}
measure <- function(what, value, goal, met) {
  rows[[length(rows) + 1L]] <<- data.frame(measure = what, ratio = round(value, 2), goal = goal,
                                          met = met)
}
text_bytes <- as.numeric(object.size(texts)) / n
measure(sprintf("memory, bytes per UUID (texts: %.0f)", text_bytes), made_bytes / n,
        "<= 17 + 64 kB", made_bytes <= 17 * n + 65536)
before <- cells()
shown <- list(capture.output(print(x, max = 1000)), head(x), x[c(1, n)], capture.output(str(x)))
measure("printing, head(), x[c(1, n)], str(): bytes per element added", (cells() - before) / n,
        "< 2", (cells() - before) / n < 2)
rm(shown)

gen_id <- fastest(function() uuid_generate(n, as = "id"))
gen_raw <- fastest(function() uuid_generate(n, as = "raw"))
gen_text <- fastest(function() uuid_generate(n))
row("generate as id / as raw", gen_id, gen_raw, "<= 1.25", function(r) r <= 1.25)
row("generate as id / as text", gen_id, gen_text, "<= 0.25", function(r) r <= 0.25)
row("as_id(texts) / id_status(texts)", fastest(function() as_id(texts, "uuid")),
    fastest(function() id_status(texts, "uuid")), "<= 1.5", function(r) r <= 1.5)
row("as.character(x) / new strings", fastest(function() as.character(x)),
    fastest(function() make_strings(texts)), "<= 1.3", function(r) r <= 1.3)
row("order(y) / order(texts, radix), shuffled", fastest(function() order(y)),
    fastest(function() order(y_texts, method = "radix")), "<= 0.5", function(r) r <= 0.5)
row("order(x) / order(texts, radix), ascending", fastest(function() order(x)),
    fastest(function() order(texts, method = "radix")), "<= 0.5", function(r) r <= 0.5)
row("order(z) / order(texts, radix), descending", fastest(function() order(z)),
    fastest(function() order(z_texts, method = "radix")), "-", function(r) NA)
for (case in list(list("ascending", x, texts), list("descending", z, z_texts),
                  list("shuffled", y, y_texts))) {
  v <- case[[2L]]
  t <- case[[3L]]
  row(sprintf("unique() / unique(texts), %s", case[[1L]]), fastest(function() unique(v)),
      fastest(function() unique(t)), "<= 1", function(r) r <= 1)
  row(sprintf("id_match(v, x) / match(texts), %s", case[[1L]]), fastest(function() id_match(v, x)),
      fastest(function() match(t, texts)), "<= 1", function(r) r <= 1)
}
row("match(x, y) / match(texts), base R through texts", fastest(function() match(x, y)),
    fastest(function() match(texts, y_texts)), "-", function(r) NA)
options(width = 160)
print(do.call(rbind, rows), row.names = FALSE)

if (growth) {
  # Time per element at each size, relative to 1e5 (1.0 is linear). Reading
  # and writing texts are shown beside R's own cost of the same texts
  # (id_status() reads them; new strings are the floor of writing them), as
  # R's string cache slows both past a million strings. The texts are gone
  # before the vectors are timed alone: a live million strings would make
  # every garbage collection during those calls walk them.
  sizes <- c(1e4, 1e5, 1e6, 1e7)
  per <- sapply(sizes, function(m) {
    # Small sizes run several times per measurement, for the clock's sake:
    # each measurement covers a million elements at least.
    per <- function(f) {
      k <- max(1, ceiling(1e6 / m))
      fastest(function() for (r in seq_len(k)) f()) / (k * m)
    }
    t <- uuid_generate(m)
    reading <- c(as_id = per(function() as_id(t, "uuid")),
                 "id_status (texts)" = per(function() id_status(t, "uuid")))
    v <- as_id(t, "uuid")
    writing <- c(as.character = per(function() as.character(v)),
                 "new strings (floor)" = per(function() make_strings(t)))
    rm(t)
    w <- v[sample.int(m)]
    c(reading, writing,
      order = per(function() order(w)),
      unique = per(function() unique(w)),
      match = per(function() id_match(w, v)),
      # What new memory costs here: R copying the planes, as many bytes
      # as a result vector holds.
      "copy of the planes (floor)" = per(function() lapply(kavo:::id_planes(w), rev)))
  })
  colnames(per) <- format(sizes, scientific = TRUE)
  cat("time per element relative to 1e5 elements (ns at 1e5 in the last column):\n")
  print(cbind(round(per / per[, 2L], 2), "ns at 1e5" = round(per[, 2L] * 1e9)))
}
