# Runs every registered `.Call` routine on small inputs twice, once normally
# and once under gctorture(TRUE), and compares the results. An object left
# unprotected across an allocation shows up as a crash or a different result.
# Generators run with fixed `time` and `random`, after a state reset, so that
# both runs must agree. A registered routine without a case here fails.
suppressPackageStartupMessages(library(kavo))
ns <- asNamespace("kavo")
routines <- names(getDLLRegisteredRoutines("kavo")$.Call)

texts <- c("01890a5d-ac96-774b-bcce-b302099a8057", NA, "", "not an id", "\u00e9",
           "01ARZ3NDEKTSV4RRFFQ69G5FAV")
r16 <- as.raw(0:15)
# Canonical texts first, then one that is not: the canonical column is made
# only at that point, while the new string for it is unprotected.
late <- c("01890a5d-ac96-774b-bcce-b302099a8057", "0189FFFF-AC96-774B-BCCE-B302099A8057")

# Identifier vectors: a UUID vector with an NA, TypeIDs with a prefix, and
# one of another format for the refusals.
# The routines take the planes behind the vectors.
vectors <- list(ids = suppressWarnings(as_id(texts, "uuid")),
                typeids = as_id(c("user_01h455vb4pex5vsknk084sn02q", NA, "user_01h455vb4pex5vsknk084sn02r"), "typeid"),
                ulids = suppressWarnings(as_id(texts, "ulid")))
ids <- kavo:::planes_of(vectors$ids)
typeids <- kavo:::planes_of(vectors$typeids)
ulids <- kavo:::planes_of(vectors$ulids)
held <- structure(c("01890a5d-ac96-774b-bcce-b302099a8057", NA, "01890A5D-AC96-774B-BCCE-B302099A8057"),
                  class = "kavo_id", format = "uuid")

# TypeID planes as an earlier version kept them, with a refused flag.
earlier <- function(prefix) {
  structure(c(unclass(typeids)[1:16], list(as.raw(c(1, 2, 1)))), format = "typeid", prefix = prefix,
            class = "kavo_id")
}

cases <- list(
  kavo_c_table = list(list("sqids_blocklist"), list(NA_character_)),
  kavo_c_parse = list(list(texts, "uuid", NULL, 0, 0, TRUE), list(texts, "ulid", NULL, NA, 0, NA),
                      list(texts, "uuid", "urn", 0, 0, TRUE), list(late, "uuid", NULL, 0, 0, TRUE),
                      list(texts, "cid", NULL, 0, 0, TRUE)),
  kavo_c_status = list(list(texts, "uuid", "any", 0, 0, TRUE), list(texts, "cid", NULL, 0, 0, TRUE),
                       list(texts, "sqids", "any", 0, 0, TRUE), list(late, "uuid", "any", 0, 0, TRUE),
                       list(texts, "uuid", "nope", 0, 0, TRUE)),
  kavo_c_format = list(list(texts, "uuid", "braced"), list(texts, "uuid", "any")),
  kavo_c_convert = list(list(texts, "uuid", "braced", NULL), list(texts, "uuid", "words", "any"),
                        list(texts, "uuid", "base64", "nope")),
  kavo_c_check = list(list(texts, "uuid", "any", 0, 0), list(texts, "ulid", NULL, NA, 0),
                      list(texts, "cid", NULL, 0, 0), list(texts, "sqids", "any", 0, 0),
                      list(late, "uuid", "any", 0, 0)),
  kavo_c_time = list(list(texts, "uuid", "any"), list(texts, "nanoid", NULL)),
  kavo_c_detect = list(list(texts, TRUE), list(texts, FALSE)),
  kavo_c_bytes = list(list(texts, "uuid"), list(texts, "nanoid")),
  kavo_c_to_raw = list(list(texts, "uuid", "any", FALSE), list(texts, "uuid", "any", TRUE)),
  kavo_c_from_bytes = list(list(as.raw(0:47), "uuid", c(FALSE, NA, TRUE))),
  kavo_c_from_raw = list(list(as.raw(0:47), "uuid", c(FALSE, NA, TRUE)),
                         list(list(r16, NULL, NA, r16), "uuid", c(FALSE, FALSE, FALSE, TRUE)),
                         list(list(r16, as.raw(1:3)), "uuid", c(FALSE, FALSE))),
  kavo_c_fields = list(list(texts, "uuid"), list(texts, "ulid")),
  kavo_c_fields_in = list(list(texts, "uuid", "any"), list(texts, "nanoid", NULL)),
  kavo_c_formats = list(list()),
  kavo_c_forms = list(list()),
  kavo_c_key = list(list(texts, "uuid")),
  kavo_c_sort_key = list(list(texts, "uuid", "any"), list(c("user_01h455vb4pex5vsknk084sn02q", NA), "typeid", NULL)),
  kavo_c_cid_parse = list(list(c("QmY7Yh4UquoXHLPFo2XbhXkhBvFoPwmQUSa92pxnxjQuPU", NA, "",
                                 "bafkreiggefvbnaixbnw4pjdasbdo67pkr22azrx3wfscbjga3x4rnzkxli",
                                 "bag2ciqqfjb24bxcb", "zzz"))),
  kavo_c_cid_text = list(list(list(as.raw(c(1, 0x55, 0, 0)), NULL, raw(), "b",
                                   as.raw(c(0x12, 0x20, 0:31))))),
  kavo_c_encode = list(list(list(r16, NULL, raw()), "base58", NULL, "-"),
                       list(list(r16, NULL), "words", NULL, " ")),
  kavo_c_encode_with = list(list(list(r16, NULL, raw()), "base64", NULL, "-", NULL),
                            list(matrix(as.raw(0:47), 16), "base58", NULL, "-", c(FALSE, TRUE, FALSE)),
                            list(list(r16, "x"), "hex", NULL, "-", NULL)),
  kavo_c_sqids_encode = list(list(list(c(1, 2, 3), NULL, numeric(), -0.5), "abcdefghijk", 10L, NULL),
                             list(list(c(1, 2, 3), 0), "abcdefghijk", 0L, c("abc", NA, "x")),
                             list(list(1, 2^53), "abcdefghijk", 0L, NULL)),
  kavo_c_sqids_encode_with = list(list(list(c(1, 2, 3), NULL, numeric(), 2^53), "abcdefghijk", 10L, NULL),
                                  list(list(c(1, 2, 3), 0), "abcdefghijk", 0L, c("abc", NA, "x")),
                                  list(c(1, NA, 0, 2^52), "abcdefghijk", 10L, NULL),
                                  list(c(1, 1.5), "abcdefghijk", 0L, NULL),
                                  list(c(1, -1), "abcdefghijk", 0L, NULL)),
  kavo_c_sqids_parse = list(list(c("86Rf07", NA, "", "86RF07", "8-", "Uk"),
                                 "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0L, NULL)),
  kavo_c_sqids_parse_with = lapply(c("status", "list", "number"), function(shape) {
    list(c("86Rf07", NA, "", "86RF07", "8-", "Uk"),
         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0L, NULL, shape)
  }),
  kavo_c_uuid = list(list(3, 7, c(1e15, 1e15, 2e15), as.raw(1:30), NULL, 10000),
                     list(2, 4, c(1e15, 1e15), as.raw(1:32), NULL, 0),
                     list(2, 6, c(1e15, 0), as.raw(1:8), NULL, 10000),
                     list(2, 1, c(1e15, 1e15), as.raw(1:2), as.raw(1:6), 10000)),
  kavo_c_uuid_as = list(list(3, 7, c(1e15, 1e15, 2e15), as.raw(1:30), NULL, 10000, "text"),
                        list(2, 4, c(1e15, 1e15), as.raw(1:32), NULL, 0, "raw"),
                        list(2, 1, c(1e15, 1e15), as.raw(1:2), as.raw(1:6), 10000, "raw"),
                        list(2, 7, c(1e15, 1e15), as.raw(1:20), NULL, 10000, "id")),
  kavo_c_typeid = list(list(3, "user", c(1e15, 1e15, 2e15), as.raw(1:30), 10000),
                       list(0, "", numeric(), raw(), 10000), list(1, "User", 1e15, as.raw(1:10), 0)),
  kavo_c_state = list(list()),
  kavo_c_reset_state = list(list()),
  kavo_c_entropy_fail = list(list(FALSE)),
  kavo_c_ulid = list(list(3, c(1e15, 1e15, 2e15), as.raw(1:30), 10000),
                     list(2, c(1e15, 1e15), as.raw(rep(255, 20)), 0)),
  kavo_c_ulid_as = list(list(3, c(1e15, 1e15, 2e15), as.raw(1:30), 10000, "text"),
                        list(2, c(1e15, 2e15), as.raw(1:20), 0, "raw")),
  kavo_c_upid = list(list(2, c(1e15, 2e15), as.raw(1:16), as.raw(1:3))),
  kavo_c_upid_as = list(list(2, c(1e15, 2e15), as.raw(1:16), as.raw(1:3), "raw")),
  kavo_c_scru128 = list(list(3, c(1e15, 1e15, 2e15), as.raw(1:30), 10000, FALSE),
                        list(2, c(1e15, -1), as.raw(1:20), 0, FALSE)),
  kavo_c_scru128_as = list(list(2, c(1e15, 0), as.raw(1:20), 0, FALSE, "raw")),
  kavo_c_scru64 = list(list(3, c(1e15, 1e15, 1e15), as.raw(1:9), 5, 8L, 10000, FALSE)),
  kavo_c_scru64_as = list(list(3, c(1e15, 1e15, 1e15), as.raw(1:9), 5, 8L, 10000, FALSE, "raw")),
  kavo_c_ksuid = list(list(2, c(1.5e15, 1.6e15), as.raw(1:32))),
  kavo_c_ksuid_as = list(list(2, c(1.5e15, 1.6e15), as.raw(1:32), "raw")),
  kavo_c_timed_as = list(list("ulid", 3, c(1e15, 1e15, 2e15), as.raw(1:30), 10000, "text"),
                         list("ksuid", 2, c(1.5e15, 1.6e15), as.raw(1:32), NULL, "id"),
                         list("upid", 1, 1e15, as.raw(1:10), NULL, "raw")),
  kavo_c_layout_unpack = list(list(as.raw(1:16), c(41L, 10L, 12L), 0:2)),
  kavo_c_snowflake = list(list(c(5, 5, 6), c(41L, 10L, 12L), 0:2, c(0, 7, 0), 0, 1, 0, FALSE),
                          list(c(5, 2^41), c(41L, 10L, 12L), 0:2, c(0, 7, 0), 0, 1, 0, FALSE)),
  kavo_c_snowflake_as = list(list(c(5, 6), c(41L, 10L, 12L), 0:2, c(0, 7, 0), 0, 1, 0, FALSE, "raw")),
  kavo_c_xid = list(list(c(1, 2), as.raw(1:3), 70000L, as.raw(1:6))),
  kavo_c_xid_as = list(list(c(1, 2), as.raw(1:3), 70000L, as.raw(1:6), "raw")),
  kavo_c_objectid = list(list(c(1, 2), as.raw(1:8))),
  kavo_c_objectid_as = list(list(c(1, 2), as.raw(1:8), "raw")),
  kavo_c_charset = list(list(c("cab", NA, "", "abd"), "abc")),
  kavo_c_cuid2 = list(list(c("a1", NA, "1a", "A"))),
  kavo_c_nanoid = list(list(3, 5, "abcdefghij", as.raw(0:99)), list(2, 4, "ab", as.raw(1:5))),
  kavo_c_decode = list(list(c("abc", NA, "zz", ""), "base58", NULL, NULL),
                       list(c("a-aah", NA), "words", NULL, 4L)),
  kavo_c_decode_with = list(list(c("abc", NA, "0zz", "", "l!"), "base58", NULL, NULL, FALSE),
                            list(c("Zm9v\nYmFy", "Zg=", NA), "base64", NULL, NULL, TRUE),
                            list(c("a-aah", "qqqq"), "words", NULL, 4L, FALSE)),
  kavo_c_uuid_name = list(list(c("www.example.com", NA, "", "caf\u00e9"), "dns", 5),
                          list(list(as.raw(1:3), NULL, raw()), c("url", NA, texts[1]), 3),
                          list("a", "not a namespace", 5)),
  kavo_c_cuid2_generate = list(list(3, 24, "host", c(1e15, 1e15, 2e15), c("a", "b", "c"),
                                    c(strrep("0", 24), strrep("z", 24), strrep("5", 24)), 10),
                               list(2, 2, "", c(0, -1e6), c("q", "r"), c("ab", "cd"), 2^53 - 2),
                               list(1, 40, NULL, NULL, NULL, NULL, NULL)),
  kavo_c_id_parse = list(list(texts, "uuid", "any", NULL), list(c(texts, NA, "user_01h455vb4pex5vsknk084sn02q",
                                                                  "x_01h455vb4pex5vsknk084sn02q"), "typeid", "any", NULL),
                         list(texts, "typeid", NULL, "user")),
  kavo_c_id_text = list(list(ids, NULL), list(ids, "words"), list(typeids, NULL), list(ulids, "braced")),
  kavo_c_id_from_raw = list(list(as.raw(0:47), "uuid", c(FALSE, NA, TRUE), FALSE),
                            list(list(as.raw(1:8), NULL, NA, as.raw(rep(255, 8))), "scru64", NULL, TRUE),
                            list(list(as.raw(1:3)), "scru64", NULL, TRUE)),
  kavo_c_id_to_raw = list(list(ids, FALSE), list(typeids, TRUE)),
  kavo_c_id_subset = list(list(ids, c(3L, NA, 1L, 99L)), list(typeids, c(2, 0.5, 3))),
  kavo_c_id_order = list(list(ids, FALSE), list(ids, TRUE), list(typeids, TRUE)),
  kavo_c_id_compare = list(list(ids, rev(ids), 3L), list(ids, ids[2], 1L), list(ids, ulids, 1L)),
  kavo_c_id_match = list(list(ids, NULL), list(ids, rev(ids)), list(typeids, ids)),
  kavo_c_id_status = list(list(ids, 0, 0), list(typeids, NA, 0)),
  kavo_c_id_read = list(list(vectors$ids), list(held), list(structure(1:2, class = "kavo_id", format = "uuid")),
                        list(unclass(ids)), list(earlier("user")), list(earlier("Bad Prefix!"))),
  kavo_c_id_wrap = list(list(ids), list(typeids), list(list(1))),
  kavo_c_id_assign = list(list(ids, typeids, c(3L, -1L, NA, -3L, 9L)), list(ids, ids, c(-2, 1, 0.5))),
  kavo_c_id_compact = list(list(vectors$ids), list(held)),
  kavo_c_rules = list(list()),
  kavo_c_id_kept = list(list(vectors$ids), list(held)),
  kavo_c_id_held = list(list(vectors$typeids), list(held)),
  kavo_c_id_set = list(list(vectors$ids, kavo:::planes_of(vectors$ids[3]), c(1, 2.5)),
                       list(vectors$ids, ids, 3:1), list(vectors$ids, typeids, 1L),
                       list(vectors$ids, ids, 9L), list(held, ids, 1L)),
  kavo_c_id_split = list(list(ids, list(a = c(1L, 3L), b = 2L, c = integer())),
                         list(typeids, list(NA_integer_, c(2, 3, 9)))),
  kavo_c_id_packed = list(list(ids), list(typeids), list(ids)),
  kavo_c_id_unread = list(list(ids, texts), list(ids, texts[1:2]), list(typeids, 1)),
  kavo_c_id_compare_texts = list(list(ids, texts, 1L), list(ids, texts[1:2], 2L),
                                 list(typeids, c("user_01h455vb4pex5vsknk084sn02q", NA, "x"), 1L),
                                 list(ids, 1, 1L)),
  kavo_c_format_facts = list(list()),
  kavo_c_bound_formats = list(list()),
  kavo_c_id_sort = list(list(ids, FALSE, NA), list(ids, TRUE, TRUE), list(typeids, FALSE, FALSE)),
  kavo_c_id_rev = list(list(ids), list(typeids)),
  kavo_c_upid_tail = list(list("user"), list(""), list("bad!")),
  kavo_c_id_scatter_configure = list(list(0, 0)),
  kavo_c_lower_bound = list(list("uuid6", c(1.7e15, NA, -1), NULL, NULL),
                            list("ksuid", c(1.7e12, 1e20), NULL, NULL),
                            list("snowflake", c(5, NA), c(1L, 41L, 10L, 12L), c(1L, 0L, 1L, 2L)),
                            list("snowflake", 5, c(41L, 10L, 12L), c(0L, 1L, 2L))),
  kavo_c_time_range = list(list("scru128", c(1.7e15, 2.9e17)), list("uuid6", c(1.7e15, -1.3e16)))
)

# The routines registered after the thirty read a vector's planes in place of its texts.
cases$kavo_c_to_raw <- c(cases$kavo_c_to_raw, list(list(ids, "uuid", "any", FALSE), list(ids, "uuid", "any", TRUE),
                                                   list(ids, "ulid", "any", TRUE)))
cases$kavo_c_fields_in <- c(cases$kavo_c_fields_in, list(list(typeids, "typeid", "any")))
cases$kavo_c_time <- c(cases$kavo_c_time, list(list(ids, "uuid", "any")))
cases$kavo_c_sort_key <- c(cases$kavo_c_sort_key, list(list(typeids, "typeid", NULL)))
cases$kavo_c_convert <- c(cases$kavo_c_convert, list(list(ids, "uuid", "base58", "any")))

# The vector's own methods, as R calls them: one element, the whole data,
# writing an element, duplication, and what R then reads.
altrep_steps <- function() {
  x <- kavo:::wrap_planes(typeids)
  one <- x[[1L]]
  copy <- unclass(x)
  whole <- nchar(as.vector(x))
  copy[2L] <- "written"
  # Assignment in place, into R's wrapper and into a copy.
  y <- kavo:::wrap_planes(typeids)
  for (k in 1:2) y[k] <- y[3]
  attr(y, "note") <- 1
  z <- y
  for (k in 2:3) z[[k]] <- x[[1L]]
  # Groups of split() take their bytes at the first read: of an element,
  # of the whole data, and by a copy made before.
  parts <- split(x, c(2, 1, 2))
  kept <- unclass(parts[[2L]])
  read <- list(nchar(parts[[1L]]), parts[[2L]][[2L]], as.vector(parts[[2L]]), as.vector(kept))
  list(read, one, whole, copy, unclass(x), kavo:::is_compact(x), kavo:::is_compact(copy),
       as.vector(rev(x)), unclass(c(x, x)), unclass(y), unclass(z), as.character(z))
}

failures <- 0L
for (name in routines) {
  calls <- cases[[name]]
  if (is.null(calls)) {
    cat("no gctorture case for", name, "\n")
    failures <- failures + 1L
    next
  }
  routine <- get(name, envir = ns)
  for (args in calls) {
    run <- function() {
      if (exists("kavo_c_reset_state", envir = ns, inherits = FALSE) &&
          "kavo_c_reset_state" %in% routines) .Call(get("kavo_c_reset_state", envir = ns))
      tryCatch(do.call(.Call, c(list(routine), args)), error = function(e) conditionMessage(e))
    }
    plain <- run()
    gctorture(TRUE)
    tortured <- run()
    gctorture(FALSE)
    if (!identical(plain, tortured)) {
      cat("different under gctorture:", name, "\n")
      failures <- failures + 1L
    }
  }
}
plain <- altrep_steps()
gctorture(TRUE)
tortured <- altrep_steps()
gctorture(FALSE)
if (!identical(plain, tortured)) {
  cat("different under gctorture: the identifier vector's methods\n")
  failures <- failures + 1L
}
cat(sprintf("gctorture: %d routines, %d failures\n", length(routines), failures))
quit(status = if (failures > 0L) 1L else 0L)
