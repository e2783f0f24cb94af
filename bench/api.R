# Every exported function on one million elements, in one R process, beside
# the floor: a small C routine that makes the same number of new R strings of
# the same lengths (those the function writes, or for functions that write no
# text, those it reads), strings that R's string cache has not seen before,
# as the functions' own results are. Where a peer package does the same job, it runs
# beside. One table: ns per element, the ratio to the floor and to the peer,
# and how the time per element grows from 1e4 to 1e6 elements (1.0 is
# linear). Functions whose natural unit is a call (id_formats(), ...) are
# timed per call. Functions and arguments that this build lacks are skipped,
# so the script runs on any version of the package.
#
#   R_LIBS=<library with kavo> Rscript bench/api.R [n=1e6] [reps=3] [only=<regex>] [scaling=FALSE]
#
# The machine is noisy: each figure is the fastest of `reps` runs, and the
# ratios, all taken in one run, are the figures to compare.
library(kavo)

args <- commandArgs(trailingOnly = TRUE)
opt <- function(name, default) {
  hit <- grep(paste0("^", name, "="), args, value = TRUE)
  if (length(hit) == 0L) default else sub("^[^=]*=", "", hit[[length(hit)]])
}
n_main <- as.numeric(opt("n", "1e6"))
reps <- as.integer(opt("reps", "3"))
only <- opt("only", "")
scaling <- as.logical(opt("scaling", "TRUE"))

# The floor's routine, make_strings(like), from bench/floor.R beside this file.
bench_dir <- dirname(normalizePath(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1L])))
source(file.path(bench_dir, "floor.R"))

# The first million strings a process makes cost more than later ones (R's
# string cache and heap grow): pay for that before the first case.
invisible(lapply(1:3, function(k) make_strings(rep(strrep("a", 36), n_main))))

# What this build offers.
exported <- getNamespaceExports("kavo")
has <- function(f) f %in% exported
has_arg <- function(f, arg) has(f) && arg %in% names(formals(getExportedValue("kavo", f)))
has_peer <- function(pkg) requireNamespace(pkg, quietly = TRUE)

# Processor time (user and system) of this process, which varies much less
# than elapsed time on a machine shared with other work. The figure is the
# fastest of `runs` runs; a run repeats a short call until it takes at least
# a twentieth of a second.
cpu_seconds <- function() {
  t <- proc.time()
  t[["user.self"]] + t[["sys.self"]]
}
fastest <- function(f, n, runs = reps, keep = FALSE) {
  gc(verbose = FALSE)
  start <- cpu_seconds()
  value <- f()
  once <- cpu_seconds() - start
  # Only the texts' lengths are kept (for the floor): the texts themselves
  # would stay in R's string cache and make later runs cheaper.
  value <- if (keep && is.character(value)) {
    ifelse(is.na(value), NA_character_, strrep("a", nchar(value, "bytes")))
  }
  # Short calls repeat until a run is long enough for the clock's resolution.
  inner <- 1L
  best <- once
  while (best < 0.05 && inner < 1e6) {
    inner <- inner * 4L
    start <- cpu_seconds()
    for (k in seq_len(inner)) f()
    best <- cpu_seconds() - start
  }
  best <- best / inner
  for (r in seq_len(runs - 1L)) {
    # The strings of the run before are collected, so that a function whose
    # texts are the same every run makes them anew, as a random one does.
    gc(verbose = FALSE)
    start <- cpu_seconds()
    for (k in seq_len(inner)) f()
    best <- min(best, (cpu_seconds() - start) / inner)
  }
  list(time = best, value = value)
}

# Inputs for n elements, made by the package itself (distinct, valid), each
# only when a case first asks for it.
inputs <- function(n) {
  d <- new.env()
  lazy <- function(name, value) do.call(delayedAssign, list(name, substitute(value), d, d))
  d$n <- n
  lazy("seed", set.seed(1))
  lazy("uuid_list", {
    seed
    bytes <- matrix(as.raw(sample.int(256L, 16L * n, replace = TRUE) - 1L), nrow = 16L)
    lapply(seq_len(n), function(i) bytes[, i])
  })
  lazy("uuids", uuid_generate(n))
  lazy("uuid_bytes", id_to_raw(uuids, "uuid"))
  # Of other UUIDs than `uuids`: their canonical texts must be strings that
  # R's string cache does not hold already.
  lazy("upper_uuids", toupper(uuid_generate(n, version = 4)))
  lazy("peer_uuids", uuid::as.UUID(uuids))
  lazy("ulids", ulid_generate(n))
  lazy("scru128", scru128_generate(n))
  lazy("mixed", {
    half <- seq_len(n %/% 2)
    c(uuids[half], ulids[-half])
  })
  lazy("base64url", raw_encode(uuid_list, "base64url"))
  lazy("nanoids", nanoid_generate(n))
  lazy("nanoid_alphabet", "useandom-26T198340PX75pxJACKVERYMINDBUSHWOLF_GQZbfghjklqvwyzrict")
  lazy("cuid2", paste0("k", raw_encode(uuid_list, "base36")))
  lazy("cid_bytes", {
    head <- as.raw(c(0x01, 0x55, 0x12, 0x20))
    lapply(seq_len(n), function(i) c(head, uuid_list[[i]], uuid_list[[n + 1L - i]]))
  })
  lazy("cids", cid_format(cid_bytes))
  lazy("numbers", {
    seed
    floor(runif(n, 0, 1e9))
  })
  lazy("singles", as.list(numbers))
  lazy("triples", {
    seed
    m <- matrix(floor(runif(3 * n, 0, 1e9)), nrow = 3L)
    lapply(seq_len(n), function(i) m[, i])
  })
  lazy("single_ids", sqids_encode(singles))
  lazy("triple_ids", sqids_encode(triples))
  lazy("twitter", snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 7,
                                   epoch = 1288834974.657, unit = 0.001))
  lazy("snowflakes", snowflake_generate(n, twitter))
  lazy("names", sprintf("https://example.com/items/%d", seq_len(n)))
  d
}

# A case: a label, a function of the inputs that runs the call, optionally a
# peer doing the same job, and which texts give the floor ("out" for the
# result, or the name of an input).
cases <- list()
case <- function(label, run, floor = "out", peer = NULL, peer_label = NA_character_, when = TRUE) {
  if (!isTRUE(when)) return(invisible())
  if (nzchar(only) && !grepl(only, label)) return(invisible())
  cases[[length(cases) + 1L]] <<- list(label = label, run = run, floor = floor, peer = peer,
                                       peer_label = peer_label)
}

# Generators.
case("uuid_generate(n)", function(d) uuid_generate(d$n))
case("uuid_generate(n, version = 4)", function(d) uuid_generate(d$n, version = 4),
     peer = function(d) uuid::UUIDgenerate(FALSE, d$n), peer_label = "uuid::UUIDgenerate",
     when = has_peer("uuid"))
case("uuid_generate(n, version = 1)", function(d) uuid_generate(d$n, version = 1),
     peer = function(d) uuid::UUIDgenerate(TRUE, d$n), peer_label = "uuid::UUIDgenerate(TRUE)",
     when = has_peer("uuid"))
case("uuid_generate(n, version = 6)", function(d) uuid_generate(d$n, version = 6))
case("uuid_generate(n, version = 8)", function(d) uuid_generate(d$n, version = 8))
case("uuid_generate(n, as = \"raw\")", function(d) uuid_generate(d$n, as = "raw"),
     floor = "uuids", when = has_arg("uuid_generate", "as"))
case("uuid_generate(n, version = 4, as = \"raw\")",
     function(d) uuid_generate(d$n, version = 4, as = "raw"), floor = "uuids",
     peer = function(d) uuid::UUIDgenerate(FALSE, d$n, "raw"),
     peer_label = "uuid::UUIDgenerate(raw)",
     when = has_arg("uuid_generate", "as") && has_peer("uuid"))
case("uuid_from_name(names, \"url\")", function(d) uuid_from_name(d$names, "url"),
     peer = function(d) openssl::sha1(d$names), peer_label = "openssl::sha1 (hash only)",
     when = has("uuid_from_name") && has_peer("openssl"))
case("ulid_generate(n)", function(d) ulid_generate(d$n))
case("ulid_generate(n, as = \"raw\")", function(d) ulid_generate(d$n, as = "raw"),
     floor = "ulids", when = has_arg("ulid_generate", "as"))
case("typeid_generate(n, \"user\")", function(d) typeid_generate(d$n, "user"))
case("typeid_generate(n)", function(d) typeid_generate(d$n))
case("upid_generate(n, \"user\")", function(d) upid_generate(d$n, "user"))
case("scru128_generate(n)", function(d) scru128_generate(d$n))
case("scru128_generate(n, as = \"raw\")", function(d) scru128_generate(d$n, as = "raw"),
     floor = "scru128", when = has_arg("scru128_generate", "as"))
case("scru64_generate(n, node = 1, node_bits = 8)",
     function(d) scru64_generate(d$n, node = 1, node_bits = 8))
case("ksuid_generate(n)", function(d) ksuid_generate(d$n))
case("xid_generate(n)", function(d) xid_generate(d$n))
case("objectid_generate(n)", function(d) objectid_generate(d$n))
case("snowflake_generate(n, layout)", function(d) snowflake_generate(d$n, d$twitter))
case("nanoid_generate(n)", function(d) nanoid_generate(d$n))
case("cuid2_generate(n)", function(d) cuid2_generate(d$n), when = has("cuid2_generate"))

# Checking and reading identifiers.
case("id_status(uuids, \"uuid\")", function(d) id_status(d$uuids, "uuid"), floor = "uuids",
     peer = function(d) uuid::UUIDvalidate(d$uuids), peer_label = "uuid::UUIDvalidate",
     when = has_peer("uuid"))
case("id_status(ulids, \"ulid\")", function(d) id_status(d$ulids, "ulid"), floor = "ulids")
case("id_valid(uuids, \"uuid\")", function(d) id_valid(d$uuids, "uuid"), floor = "uuids")
case("id_check(uuids, \"uuid\")", function(d) id_check(d$uuids, "uuid"), floor = "uuids",
     when = has("id_check"))
case("id_canonical(uuids, \"uuid\")", function(d) id_canonical(d$uuids, "uuid"),
     peer = function(d) as.character(uuid::as.UUID(d$uuids)),
     peer_label = "uuid::as.UUID + as.character", when = has_peer("uuid"))
case("id_canonical(upper-case uuids, \"uuid\")", function(d) id_canonical(d$upper_uuids, "uuid"),
     floor = "upper_uuids")
case("id_convert(uuids, \"uuid\", to = \"base58\")",
     function(d) id_convert(d$uuids, "uuid", to = "base58"))
case("id_recode(ulids, \"ulid\", \"uuid\")", function(d) id_recode(d$ulids, "ulid", "uuid"))
case("id_detect(uuids and ulids)", function(d) id_detect(d$mixed), floor = "mixed")
case("id_detect(uuids and ulids, first = TRUE)", function(d) id_detect(d$mixed, first = TRUE),
     floor = "mixed")
case("id_fields(uuids, \"uuid\")", function(d) id_fields(d$uuids, "uuid"), floor = "uuids")
case("id_time(uuids, \"uuid\")", function(d) id_time(d$uuids, "uuid"), floor = "uuids")
case("id_sort_key(uuids, \"uuid\")", function(d) id_sort_key(d$uuids, "uuid"))
case("id_to_raw(uuids, \"uuid\")", function(d) id_to_raw(d$uuids, "uuid"), floor = "uuids",
     peer = function(d) uuid::as.UUID(d$uuids), peer_label = "uuid::as.UUID",
     when = has_peer("uuid"))
case("id_from_raw(bytes, \"uuid\")", function(d) id_from_raw(d$uuid_bytes, "uuid"),
     peer = function(d) as.character(d$peer_uuids), peer_label = "as.character(<UUID>)",
     when = has_peer("uuid"))
case("cuid2_status(x)", function(d) cuid2_status(d$cuid2), floor = "cuid2")
case("charset_status(nanoids, alphabet)",
     function(d) charset_status(d$nanoids, d$nanoid_alphabet), floor = "nanoids")
case("cid_parse(cids)", function(d) cid_parse(d$cids), floor = "cids")
case("cid_format(bytes)", function(d) cid_format(d$cid_bytes))
case("snowflake_unpack(x, layout)", function(d) snowflake_unpack(d$snowflakes, d$twitter),
     floor = "snowflakes")

# Bytes and text.
case("raw_encode(16 bytes, \"base64url\")", function(d) raw_encode(d$uuid_list, "base64url"),
     peer = function(d) vapply(d$uuid_list, base64enc::base64encode, ""),
     peer_label = "base64enc::base64encode", when = has_peer("base64enc"))
case("raw_encode(16 bytes, \"hex\")", function(d) raw_encode(d$uuid_list, "hex"))
case("raw_encode(16 bytes, \"base58\")", function(d) raw_encode(d$uuid_list, "base58"))
case("raw_encode(id_to_raw(uuids), \"base58\")", function(d) raw_encode(d$uuid_bytes, "base58"))
case("raw_decode(base64url, \"base64url\")", function(d) raw_decode(d$base64url, "base64url"),
     floor = "base64url",
     peer = function(d) lapply(d$base64url, base64enc::base64decode),
     peer_label = "base64enc::base64decode", when = has_peer("base64enc"))

# Sqids.
case("sqids_encode(numbers)", function(d) sqids_encode(d$numbers), floor = "single_ids",
     when = length(sqids_encode(c(1, 2))) == 2L)
case("sqids_encode(as.list(numbers))", function(d) sqids_encode(d$singles))
case("sqids_encode(three numbers each)", function(d) sqids_encode(d$triples))
case("sqids_decode(single, simplify = TRUE)",
     function(d) sqids_decode(d$single_ids, simplify = TRUE), floor = "single_ids",
     when = has_arg("sqids_decode", "simplify"))
case("sqids_decode(single)", function(d) sqids_decode(d$single_ids), floor = "single_ids")
case("sqids_decode(three numbers each)", function(d) sqids_decode(d$triple_ids),
     floor = "triple_ids")
case("sqids_status(single)", function(d) sqids_status(d$single_ids), floor = "single_ids")

# Per call.
per_call <- list(
  "id_formats()" = function() id_formats(),
  "word_table(\"niceware_words\")" = function() word_table("niceware_words"),
  "generator_state()" = function() generator_state(),
  "generator_reset()" = function() generator_reset(),
  "snowflake_layout(...)" = function() {
    snowflake_layout(c(41, 10, 12), c("time", "node", "sequence"), node = 7)
  }
)
if (nzchar(only)) per_call <- per_call[grepl(only, names(per_call))]

# A line on standard error per step, for long runs.
progress <- function(what) message(format(Sys.time(), "%H:%M:%S "), what)

# Runs every case at one size: seconds, or NA (with the error) where it fails.
floor_cache <- new.env()
run_size <- function(n, with_peers, d = inputs(n)) {
  lapply(cases, function(cs) {
    progress(sprintf("%g: %s", n, cs$label))
    first <- tryCatch(fastest(function() cs$run(d), n, keep = TRUE), error = function(e) e)
    if (inherits(first, "error")) {
      return(list(time = NA_real_, floor = NA_real_, peer = NA_real_,
                  note = conditionMessage(first)))
    }
    texts <- if (identical(cs$floor, "out")) first$value else d[[cs$floor]]
    if (!is.character(texts)) texts <- d$uuids
    key <- sprintf("%s/%d/%.0f", cs$floor, length(texts), sum(nchar(texts, "bytes"), na.rm = TRUE))
    if (is.null(floor_cache[[key]])) {
      # The floor is cheap, and every row's ratio depends on it: more runs.
      floor_cache[[key]] <- fastest(function() make_strings(texts), n, max(reps, 5L))$time
    }
    peer <- if (with_peers && !is.null(cs$peer)) fastest(function() cs$peer(d), n, 1L)$time else NA_real_
    list(time = first$time, floor = floor_cache[[key]], peer = peer, note = "")
  })
}

cat(sprintf("kavo %s, R %s, %s; n = %g, fastest of %d runs\n\n", packageVersion("kavo"),
            getRversion(), format(Sys.time(), tz = "UTC", usetz = TRUE), n_main, reps))
main_inputs <- inputs(n_main)
main <- run_size(n_main, TRUE, main_inputs)

# The goals: each a ratio of two calls, timed again in turns (A, B, A, B,
# ...) so that both meet the same state of R's heap and string cache, which
# drifts over a long run; the fastest of each, as elsewhere.
goals <- list(
  list("typeid_generate(n, \"user\")", "uuid_generate(n)", 1.3),
  list("nanoid_generate(n)", "uuid_generate(n, version = 4)", 1.3),
  list("id_time(uuids, \"uuid\")", "id_status(uuids, \"uuid\")", 2),
  list("id_detect(uuids and ulids)", "id_status(uuids, \"uuid\")", 4),
  # id_canonical() of canonical texts gives back the input, writing nothing;
  # of upper-case ones it writes one new string each, as id_convert() does.
  list("id_convert(uuids, \"uuid\", to = \"base58\")", "id_canonical(upper-case uuids, \"uuid\")", 1.5),
  list("sqids_encode(numbers)", "uuid_generate(n, version = 4)", 2),
  list("sqids_decode(single, simplify = TRUE)", "uuid_generate(n, version = 4)", 2),
  list("id_check(uuids, \"uuid\")", "id_status(uuids, \"uuid\")", 1.3),
  list("uuid_generate(n, as = \"raw\")", "uuid_generate(n)", 0.1),
  # A raw matrix is read in the routine, column by column, as id_convert()
  # reads the texts it converts.
  list("raw_encode(id_to_raw(uuids), \"base58\")", "id_convert(uuids, \"uuid\", to = \"base58\")", 1.5)
)
labels <- vapply(cases, `[[`, "", "label")
failed <- vapply(main, function(r) is.na(r$time), NA)
paired_ratio <- function(a, b, turns = max(reps, 5L)) {
  ia <- match(a, labels)
  ib <- match(b, labels)
  if (is.na(ia) || is.na(ib) || failed[ia] || failed[ib]) return(NA_real_)
  best <- c(Inf, Inf)
  for (turn in seq_len(turns)) {
    for (k in 1:2) {
      run <- cases[[c(ia, ib)[k]]]$run
      best[k] <- min(best[k], fastest(function() run(main_inputs), n_main, 1L)$time)
    }
  }
  best[1] / best[2]
}
goal_ratios <- vapply(goals, function(g) {
  progress(sprintf("goal: %s / %s", g[[1L]], g[[2L]]))
  paired_ratio(g[[1L]], g[[2L]])
}, 0)
# The smaller sizes run without the large inputs, whose objects every
# garbage collection would otherwise walk.
rm(main_inputs)
invisible(gc())
small <- if (scaling && n_main >= 1e6) list(run_size(1e4, FALSE), run_size(1e5, FALSE)) else NULL

ns <- function(r, n) r$time / n * 1e9
table <- data.frame(
  function_call = vapply(cases, `[[`, "", "label"),
  ns = vapply(main, ns, 0, n_main),
  floor_ns = vapply(main, function(r) r$floor / n_main * 1e9, 0),
  stringsAsFactors = FALSE
)
table$x_floor <- table$ns / table$floor_ns
table$peer <- vapply(cases, `[[`, "", "peer_label")
table$peer_ns <- vapply(main, function(r) r$peer / n_main * 1e9, 0)
table$x_peer <- table$ns / table$peer_ns
if (!is.null(small)) {
  per <- function(res, n) vapply(res, ns, 0, n)
  table$growth_1e4 <- table$ns / per(small[[1L]], 1e4)
  table$growth_1e5 <- table$ns / per(small[[2L]], 1e5)
}
notes <- vapply(main, `[[`, "", "note")

cat("ns per element; x_floor = time / floor, x_peer = time / peer; growth = ns per element\n")
cat("at n over ns per element at 1e4 and at 1e5 (1 is linear)\n\n")
num <- function(x, digits = 0) ifelse(is.na(x), "", formatC(x, format = "f", digits = digits, big.mark = ","))
width <- max(nchar(table$function_call))
cat(sprintf("%-*s %9s %7s %7s %9s %7s %11s  %s\n", width, "function", "ns", "floor", "x_floor",
            "peer_ns", "x_peer", "growth", "peer"))
for (i in seq_len(nrow(table))) {
  growth <- if (is.null(table$growth_1e4)) "" else
    paste(num(table$growth_1e4[i], 2), num(table$growth_1e5[i], 2))
  cat(sprintf("%-*s %9s %7s %7s %9s %7s %11s  %s\n", width, table$function_call[i],
              num(table$ns[i]), num(table$floor_ns[i]), num(table$x_floor[i], 2),
              num(table$peer_ns[i]), num(table$x_peer[i], 2), growth,
              ifelse(is.na(table$peer[i]), "", table$peer[i])))
}
if (any(nzchar(notes))) {
  cat("\nfailed:\n")
  for (i in which(nzchar(notes))) cat(sprintf("  %s: %s\n", table$function_call[i], notes[i]))
}

if (length(per_call) > 0L) {
  cat("\nper call (ns):\n")
  for (name in names(per_call)) {
    cat(sprintf("  %-32s %10.0f\n", name, fastest(per_call[[name]], 1, 5L)$time * 1e9))
  }
}

# Growth beyond linear: the time per element at full size more than 1.5 times
# that at 1e5 and more than 1.5 times the floor's own growth.
if (!is.null(small)) {
  floor_growth <- table$floor_ns / vapply(small[[2L]], function(r) r$floor / 1e5 * 1e9, 0)
  super <- which(table$growth_1e5 > 1.5 & table$growth_1e5 > 1.5 * floor_growth)
  cat(if (length(super) == 0L) "\nno function grows faster than linearly from 1e4 to 1e6\n"
      else sprintf("\ngrows faster than linearly: %s\n", paste(table$function_call[super], collapse = "; ")))
}

cat("\ngoals (ratio of the two calls, timed in turns):\n")
for (k in seq_along(goals)) {
  g <- goals[[k]]
  r <- goal_ratios[[k]]
  verdict <- if (is.na(r)) "not measured" else if (r <= g[[3L]]) "met" else "NOT met"
  cat(sprintf("  %-44s / %-40s %6.2f (goal <= %.2f) %s\n", g[[1L]], g[[2L]], r, g[[3L]], verdict))
}
