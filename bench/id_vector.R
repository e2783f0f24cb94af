# Identifier vectors against texts, as ratios measured in one R process, at
# one million UUIDv7 unless said: memory (by gc(), since object.size() reads
# an alternative representation through its texts), generating, reading and
# writing texts, sorting and equality on ascending, descending and shuffled
# input, single elements and assignment loops (against texts and POSIXct),
# comparison with texts, the first and second call of what asks for the
# texts, and a vector in R's wrapper (growth with the vector's length is
# bench/growth.R's). Each figure is the fastest of `reps` runs, as elapsed time
# (what a user waits for; on a shared machine fresh memory makes it differ)
# and processor time; the goals, met by elapsed time, are printed beside,
# with the megabytes each call leaves alive and its peak, by gc(), ours and
# theirs.
#
#   R_LIBS=<library with kavo> Rscript bench/id_vector.R [n=1e6] [reps=3] [costs=TRUE]
#     [only=<regular expression>]
#
# With `only`, just the rows of the second table whose measure it matches.
library(kavo)

args <- commandArgs(trailingOnly = TRUE)
opt <- function(name, default) {
  hit <- grep(paste0("^", name, "="), args, value = TRUE)
  if (length(hit) == 0L) default else sub("^[^=]*=", "", hit[[length(hit)]])
}
n <- as.numeric(opt("n", "1e6"))
reps <- as.integer(opt("reps", "3"))
costs <- as.logical(opt("costs", "TRUE"))
only <- opt("only", "")
bench_dir <- dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1L])))
source(file.path(bench_dir, "floor.R"))

cpu <- function() sum(proc.time()[c("user.self", "sys.self")])
# The fastest run of `f` as c(elapsed, cpu) seconds; `setup` runs before
# each, untimed (a fresh vector for a first call).
timed <- function(f, setup = NULL) {
  best <- c(elapsed = Inf, cpu = Inf)
  for (r in seq_len(reps)) {
    arg <- if (is.null(setup)) NULL else setup()
    gc(verbose = FALSE)
    start <- c(proc.time()[["elapsed"]], cpu())
    if (is.null(setup)) f() else f(arg)
    took <- c(proc.time()[["elapsed"]], cpu()) - start
    best <- pmin(best, took)
  }
  best
}
fastest <- function(f) timed(f)[["cpu"]]

# Bytes of vector memory that `f` leaves alive, by gc()'s count of cells.
cells <- function() gc(full = TRUE)["Vcells", 1L] * 8
texts <- uuid_generate(n)
before <- cells()
x <- as_id(texts, "uuid")
made_bytes <- cells() - before
# A vector of x's elements that has made no texts (a slice would take
# those x has made), sharing its planes.
fresh <- function() {
  planes <- kavo:::planes_of(x)
  attr(planes, "kavo_texts") <- NULL
  attr(planes, "kavo_packed") <- NULL
  kavo:::wrap_planes(planes)
}
y <- x[sample.int(length(x))]
z <- rev(x)
y_texts <- as.character(y)
z_texts <- rev(texts)
invisible(make_strings(texts))

rows <- list()
# Rows take their figures lazily: with `only`, none is measured.
row <- function(what, ours, theirs, goal, pass) {
  if (nzchar(only)) return(invisible())
  rows[[length(rows) + 1L]] <<- data.frame(measure = what, ratio = round(ours / theirs, 2),
                                          goal = goal, met = pass(ours / theirs))
}
measure <- function(what, value, goal, met) {
  if (nzchar(only)) return(invisible())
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

delayedAssign("gen_id", fastest(function() uuid_generate(n, as = "id")))
delayedAssign("gen_raw", fastest(function() uuid_generate(n, as = "raw")))
delayedAssign("gen_text", fastest(function() uuid_generate(n)))
row("generate as id / as raw", gen_id, gen_raw, "<= 1.25", function(r) r <= 1.25)
row("generate as id / as text", gen_id, gen_text, "<= 0.25", function(r) r <= 0.25)
row("as_id(texts) / id_status(texts)", fastest(function() as_id(texts, "uuid")),
    fastest(function() id_status(texts, "uuid")), "<= 1.5", function(r) r <= 1.5)
# A vector that has made no texts yet each time: it keeps those it makes.
row("as.character(x) / new strings", timed(function(v) as.character(v), fresh)[["cpu"]],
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
if (length(rows) > 0L) print(do.call(rbind, rows), row.names = FALSE)

if (costs) {
  # Ratios of elapsed and processor time, ours over theirs, each the
  # fastest of `reps`. Memory, by gc() around one more call of each: what
  # the call leaves alive (its result, and texts it kept) and its peak,
  # both in MB over what was in use before it (gc(reset = TRUE), then the
  # "max used" column).
  cost_rows <- list()
  memory <- function(f, setup) {
    arg <- if (is.null(setup)) NULL else setup()
    before <- gc(full = TRUE, reset = TRUE)
    out <- if (is.null(setup)) f() else f(arg)
    after <- gc(full = TRUE)
    c(left = sum(after[, 2L]) - sum(before[, 2L]), peak = sum(after[, 6L]) - sum(before[, 2L]))
  }
  cost <- function(what, ours, theirs, goal, limit = NA, setup = NULL, setup_theirs = setup) {
    if (nzchar(only) && !grepl(only, what)) return(invisible())
    a <- timed(ours, setup)
    b <- timed(theirs, setup_theirs)
    mb <- memory(ours, setup)
    mb_theirs <- memory(theirs, setup_theirs)
    ratio <- a / b
    message(sprintf("%s: %.3f s / %.3f s elapsed", what, a[["elapsed"]], b[["elapsed"]]))
    cost_rows[[length(cost_rows) + 1L]] <<- data.frame(
      measure = what, elapsed = round(ratio[["elapsed"]], 2), cpu = round(ratio[["cpu"]], 2),
      goal = goal, met = if (is.na(limit)) NA else ratio[["elapsed"]] <= limit,
      "ms ours" = round(a[["elapsed"]] * 1e3, 1),
      "MB left" = sprintf("%.0f / %.0f", mb[["left"]], mb_theirs[["left"]]),
      "MB peak" = sprintf("%.0f / %.0f", mb[["peak"]], mb_theirs[["peak"]]),
      check.names = FALSE)
  }
  loop_get <- function(v, k) function() for (j in seq_len(k)) v[[j]]
  loop_sub <- function(v, k) function() for (j in seq_len(k)) v[j]
  loop_set <- function(v, k, value) {
    m <- length(v)
    function() for (j in seq_len(k)) v[(j - 1L) %% m + 1L] <- value
  }
  small <- x[seq_len(1e3)]
  ct <- as.POSIXct(seq_len(n), origin = "1970-01-01", tz = "UTC")
  ct_small <- ct[seq_len(1e3)]
  for (case in list(list("1e3", small, texts[seq_len(1e3)], ct_small), list(format(n), x, texts, ct))) {
    cost(sprintf("x[[i]] loop of 1e3, n = %s / POSIXct", case[[1L]]), loop_get(case[[2L]], 1e3),
         loop_get(case[[4L]], 1e3), "<= 2", 2)
    cost(sprintf("x[i] loop of 1e3, n = %s / POSIXct", case[[1L]]), loop_sub(case[[2L]], 1e3),
         loop_sub(case[[4L]], 1e3), "<= 2", 2)
    cost(sprintf("x[i] <- v loop of 1e4, n = %s / texts", case[[1L]]),
         loop_set(case[[2L]], 1e4, x[[2L]]), loop_set(case[[3L]], 1e4, texts[[2L]]), "-")
  }
  cost("x[i] <- v loop of 1e4, n = 1e6 / n = 1e3 (O(n + k))", loop_set(x, 1e4, x[[2L]]),
       loop_set(small, 1e4, x[[2L]]), "<= 2", 2)
  cost("rank(x) / rank(POSIXct), 1e3", function() rank(small), function() rank(ct_small), "<= 1", 1)
  groups <- sample.int(2000L, 1e5, replace = TRUE)
  mid <- x[seq_len(1e5)]
  mid_texts <- texts[seq_len(1e5)]
  cost("split(), 2000 groups of 1e5 / texts", function() split(mid, groups),
       function() split(mid_texts, groups), "<= 2", 2)
  cost("tapply(), 2000 groups of 1e5 / texts", function() tapply(mid, groups, length),
       function() tapply(mid_texts, groups, length), "<= 2", 2)
  s1 <- texts[[n %/% 2]]
  cost("x == s / texts", function() x == s1, function() texts == s1, "<= 1.5", 1.5)
  cost("x != s / texts", function() x != s1, function() texts != s1, "<= 1.5", 1.5)
  have <- function(pkg) requireNamespace(pkg, quietly = TRUE)
  if (have("dplyr")) {
    frame <- dplyr::tibble(id = x)
    frame_texts <- dplyr::tibble(id = texts)
    cost("filter(id == s) / texts", function() dplyr::filter(frame, id == s1),
         function() dplyr::filter(frame_texts, id == s1), "<= 1.5", 1.5)
  }
  # First calls: a vector that has made no texts yet, against the same call
  # on texts plus the making of as many new strings; second calls: the same
  # vector again, against the call on texts.
  some <- texts[seq(1, n, by = 1000)]
  calls <- list(
    "%in%" = function(v) v %in% some,
    "match()" = function(v) match(v, some),
    "setdiff()" = function(v) setdiff(v, some),
    "serialize()" = function(v) serialize(v, NULL),
    "nchar()" = function(v) nchar(v),
    "for (e in x)" = function(v) for (e in v) NULL)
  if (have("dplyr")) {
    keys <- dplyr::tibble(id = some, k = seq_along(some))
    calls[["distinct()"]] <- function(v) dplyr::distinct(dplyr::tibble(id = v))
    calls[["left_join() with texts"]] <- function(v) dplyr::left_join(dplyr::tibble(id = v), keys, by = "id")
  }
  if (have("data.table")) {
    calls[["data.table(id = x)"]] <- function(v) data.table::data.table(id = v)
    out_file <- tempfile(fileext = ".csv")
    calls[["fwrite()"]] <- function(v) data.table::fwrite(list(id = v), out_file)
  }
  if (have("readr")) calls[["write_csv()"]] <- function(v) readr::write_csv(data.frame(id = v), tempfile())
  if (have("jsonlite")) calls[["toJSON()"]] <- function(v) jsonlite::toJSON(v)
  for (name in names(calls)) {
    call <- calls[[name]]
    # Element by element, R keeps no texts: after a call that makes them all.
    element_wise <- name %in% c("nchar()", "for (e in x)")
    first <- sprintf("%s, first call / new strings + texts", name)
    second <- sprintf(if (element_wise) "%s, once x holds its texts / texts" else "%s, second call / texts", name)
    if (nzchar(only) && !any(grepl(only, c(first, second)))) next
    cost(first, call, function(v) call(make_strings(v)), "<= 1.3", 1.3, setup = fresh,
         setup_theirs = function() texts)
    held <- fresh()
    call(held)
    if (element_wise) invisible(as.character(held))
    cost(second, function() call(held), function() call(texts), "<= 1.5", 1.5)
  }
  # A vector in R's wrapper costs what the vector costs.
  wrapped <- x
  attr(wrapped, "note") <- 1
  stopifnot(kavo:::is_compact(wrapped))
  cost("sort(), wrapped / unwrapped", function() sort(wrapped), function() sort(x), "<= 1.2", 1.2)
  cost("y == x, wrapped / unwrapped", function() wrapped == y, function() x == y, "<= 1.2", 1.2)
  cost("id_time(), wrapped / unwrapped", function() id_time(wrapped), function() id_time(x), "<= 1.2", 1.2)
  cost("u[1] <- u[2], wrapped / unwrapped", function() { u <- wrapped; u[1] <- u[2] },
       function() { u <- x; u[1] <- u[2] }, "<= 1.2", 1.2)
  cost("as_id(texts) / id_status(texts)", function() as_id(texts, "uuid"),
       function() id_status(texts, "uuid"), "<= 1.5", 1.5)
  print(do.call(rbind, cost_rows), row.names = FALSE)
}

