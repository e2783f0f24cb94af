# Growth: the time per element of one large call against that of smaller
# ones, for two kinds of work.
#
# 1. Functions whose texts are the same on every call (conversions, fields,
#    name-based UUIDs), at 1e4, 1e5 and 1e6 elements. Repeating one small
#    call would find its texts still in R's string cache and look cheaper
#    than one large call that makes them all anew; here every call gets
#    inputs of its own, so each size makes a million new strings.
# 2. Identifier vectors (as_id(), as = "id"): what reads only their bytes
#    (generating, `[`, `[<-`, rev(), sort(), order(), unique(), id_match(),
#    `==` with a text, is.na(), c()) at 1e5, 1e6 and 1e7 elements, and 1e8
#    with sizes=1e6,1e7,1e8 (1.7 GB of bytes a vector; the rows run one at a time
#    and free their memory between them), beside what reads or writes texts
#    (to 1e7: 1e8 texts take 8 GB) and R's own cost of the same memory.
#    Elapsed and processor time per element, each relative to 1e5; small
#    sizes repeat the call so that each measurement covers 1e6 elements.
#
#   R_LIBS=<library with kavo> Rscript bench/growth.R [reps=3] [texts=TRUE] [vectors=TRUE]
#     [sizes=1e6,1e7,1e8] [only=<regex of rows>] [scatter=<elements>]
#
# scatter= sets the size from which ranks, duplicate flags and match
# positions are written through buckets (1 always, 1e10 never), to find
# where they pay.
library(kavo)

args <- commandArgs(trailingOnly = TRUE)
opt <- function(name, default) {
  hit <- grep(paste0("^", name, "="), args, value = TRUE)
  if (length(hit) == 0L) default else sub("^[^=]*=", "", hit[[length(hit)]])
}
reps <- as.integer(opt("reps", "3"))
bench_dir <- dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1L])))
options(width = 160)

cpu_seconds <- function() {
  t <- proc.time()
  t[["user.self"]] + t[["sys.self"]]
}
# The fastest of `times` runs of `run` as c(elapsed, cpu) seconds.
timed <- function(run, times = reps) {
  best <- c(elapsed = Inf, cpu = Inf)
  for (r in seq_len(times)) {
    gc(verbose = FALSE)
    start <- c(proc.time()[["elapsed"]], cpu_seconds())
    run()
    best <- pmin(best, c(proc.time()[["elapsed"]], cpu_seconds()) - start)
  }
  best
}

if (as.logical(opt("texts", "TRUE"))) {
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
      timed(function() for (x in parts) cs[[2L]](x))[["cpu"]] / total * 1e9
    }, 0)
  }, numeric(length(sizes))))
  colnames(table) <- sprintf("ns at %g", sizes)
  cat(sprintf("kavo %s; %g elements in calls of each size, fastest of %d\n\n", packageVersion("kavo"),
              total, reps))
  cat("growth: CPU ns per element at 1e6 over that at 1e4 (1 is linear)\n\n")
  print(cbind(round(table), growth = round(table[, 3] / table[, 1], 2)))
  rm(ulids, uuids, cases)
}

if (as.logical(opt("vectors", "TRUE"))) {
  source(file.path(bench_dir, "floor.R"))
  # 1e5 always, as the base of the ratios.
  sizes <- sort(unique(c(1e5, as.numeric(strsplit(opt("sizes", "1e6,1e7"), ",")[[1L]]))))
  only <- opt("only", "")
  scatter <- as.numeric(opt("scatter", "0"))
  if (scatter > 0) invisible(.Call(kavo:::kavo_c_id_scatter_configure, scatter, 0L))
  text_limit <- 1e7
  # Rows: what each times, given the vectors of one size (`v`, an
  # environment), and whether it makes texts (then only up to text_limit).
  rows <- list(
    "uuid_generate(as = \"id\")" = function(v) uuid_generate(v$m, as = "id"),
    "ulid_generate(as = \"id\")" = function(v) ulid_generate(v$m, as = "id"),
    "ksuid_generate(as = \"id\")" = function(v) ksuid_generate(v$m, as = "id"),
    "x[-1]" = function(v) v$x[-1],
    "x[i], every other" = function(v) v$x[v$odd],
    "x[i] <- v, every other, one copy" = function(v) {
      u <- v$x
      u[v$odd] <- v$half
      u
    },
    "rev(x)" = function(v) rev(v$x),
    "sort(x), shuffled" = function(v) sort(v$w),
    "order(x), shuffled" = function(v) order(v$w),
    "xtfrm(x), shuffled (ranks, which order() sorts)" = function(v) xtfrm(v$w),
    "unique(x), shuffled" = function(v) unique(v$w),
    "id_match(x, y), shuffled" = function(v) id_match(v$w, v$x),
    "x == s" = function(v) v$x == v$s,
    "is.na(x)" = function(v) is.na(v$x),
    "c(x, y)" = function(v) c(v$x, v$w),
    "R: rev() of each plane (floor)" = function(v) lapply(v$planes, rev),
    "R: copy of each plane (floor)" = function(v) lapply(v$planes, function(p) c(p)),
    "R: order() of xtfrm(x) (R's part of order(x))" = function(v) order(v$ranks),
    "as_id(texts)" = function(v) as_id(v$texts, "uuid"),
    "id_status(texts) (R reading texts)" = function(v) id_status(v$texts, "uuid"),
    "as.character(x)" = function(v) as.character(v$x[seq_len(v$m)]),
    "new strings (floor)" = function(v) make_strings(v$texts)
  )
  makes_texts <- c("as_id(texts)", "id_status(texts) (R reading texts)", "as.character(x)",
                   "new strings (floor)")
  if (nzchar(only)) rows <- rows[grepl(only, names(rows))]
  per <- array(NA_real_, c(length(rows), length(sizes), 2L),
               list(names(rows), format(sizes, scientific = TRUE), c("elapsed", "cpu")))
  for (s in seq_along(sizes)) {
    m <- sizes[[s]]
    v <- new.env()
    v$m <- m
    v$x <- uuid_generate(m, as = "id")
    v$w <- v$x[sample.int(m)]
    v$odd <- seq.int(1, m, by = 2)
    v$half <- v$w[v$odd]
    v$s <- as.character(v$x[[m %/% 2]])
    v$planes <- kavo:::planes_of(v$x)
    v$ranks <- xtfrm(v$w)
    for (name in names(rows)) {
      text_row <- name %in% makes_texts
      if (text_row && m > text_limit) next
      if (text_row) v$texts <- uuid_generate(m)
      # Small sizes run several times per measurement, for the clock's sake;
      # one run at 1e8, where each takes seconds.
      k <- max(1, ceiling(1e6 / m))
      took <- timed(function() for (r in seq_len(k)) rows[[name]](v), if (m >= 1e8) 1L else reps)
      per[name, s, ] <- took / (k * m) * 1e9
      message(sprintf("%-40s %g: %8.1f ns elapsed, %8.1f ns CPU per element", name, m,
                      per[name, s, "elapsed"], per[name, s, "cpu"]))
      if (text_row) v$texts <- NULL
    }
    rm(v)
    invisible(gc(full = TRUE))
  }
  base <- which(sizes == 1e5)
  growth <- function(kind) {
    out <- round(per[, , kind] / per[, base, kind], 2)
    out[, -base, drop = FALSE]
  }
  cat(sprintf("\nkavo %s; time per element relative to 1e5 elements (1.0 is linear), fastest of %d",
              packageVersion("kavo"), reps), "(one run at 1e8); ns per element at 1e5 last\n\n")
  el <- growth("elapsed")
  cp <- growth("cpu")
  colnames(el) <- paste("elapsed", colnames(el))
  colnames(cp) <- paste("CPU", colnames(cp))
  print(cbind(el, cp, "ns at 1e5 elapsed" = round(per[, base, "elapsed"]),
              "ns at 1e5 CPU" = round(per[, base, "cpu"])))
}
