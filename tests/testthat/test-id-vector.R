# Identifier vectors against the same operations on their canonical texts,
# for every fixed-width format, on generated identifiers and edge patterns.

# Ranks of texts by their bytes, as the sort key orders them in any locale.
byte_ranks <- function(texts, format) {
  keys <- id_sort_key(texts, format)
  match(keys, sort(unique(keys), method = "radix"))
}

for (format in names(id_widths)) {
  test_that(sprintf("%s vectors behave as their texts do", format), {
    x <- c(id_generated(format), id_edges(format))
    x <- c(x, NA, x[3:1])
    texts <- as.character(x)
    n <- length(x)
    expect_identical(length(x), n)
    expect_identical(as_id(texts, format, prefix = attr(x, "prefix")), x)
    expect_identical(format(x), texts)
    expect_identical(is.na(x), is.na(texts))
    expect_true(anyNA(x))
    expect_identical(as.character(x[c(3, 1, NA)]), texts[c(3, 1, NA)])
    expect_identical(as.character(x[[2]]), texts[[2]])
    expect_identical(as.character(x[-1]), texts[-1])
    expect_identical(as.character(x[c(0, 2, 0)]), texts[c(0, 2, 0)])
    expect_identical(as.character(x[c(TRUE, FALSE, NA)]), texts[c(TRUE, FALSE, NA)])
    expect_identical(as.character(x[n + 1]), NA_character_)
    expect_identical(length(x[0]), 0L)
    expect_identical(as.character(head(x, 3)), head(texts, 3))
    expect_identical(as.character(tail(x, 3)), tail(texts, 3))
    expect_identical(as.character(rev(x)), rev(texts))
    expect_identical(as.character(rep(x[1:2], times = 2, each = 2)), rep(texts[1:2], times = 2, each = 2))
    expect_identical(as.character(c(x[1:2], x[5])), texts[c(1:2, 5)])
    groups <- rep(c("b", "a"), length.out = n)
    expect_identical(lapply(split(x, groups), as.character), split(texts, groups))

    y <- rev(x)
    ranks <- byte_ranks(texts, format)
    expect_identical(x == y, texts == rev(texts))
    expect_identical(x != y, texts != rev(texts))
    expect_identical(x < y, ranks < rev(ranks))
    expect_identical(x >= y, ranks >= rev(ranks))
    expect_identical(x > y[1], ranks > rev(ranks)[1])
    expect_identical(x == texts[[1]], texts == texts[[1]])
    expect_identical(order(x), order(ranks))
    expect_identical(order(x, decreasing = TRUE), order(ranks, decreasing = TRUE))
    expect_identical(xtfrm(x), ranks)
    top <- max(ranks, na.rm = TRUE)
    expect_identical(as.character(range(x, na.rm = TRUE)),
                     texts[c(which(ranks == 1L)[1], which(ranks == top)[1])])
    expect_identical(as.character(min(x[!is.na(x)])), texts[which(ranks == 1L)[1]])
    expect_true(is.na(max(x)))
    expect_identical(rank(x), rank(ranks))
    expect_identical(as.character(sort(x)), texts[order(ranks, na.last = NA)])
    expect_identical(as.character(sort(x, decreasing = TRUE, na.last = TRUE)),
                     texts[order(ranks, decreasing = TRUE, na.last = TRUE)])
    expect_identical(duplicated(x), duplicated(texts))
    expect_identical(duplicated(x, fromLast = TRUE), duplicated(texts, fromLast = TRUE))
    expect_identical(anyDuplicated(x), anyDuplicated(texts))
    expect_identical(as.character(unique(x)), unique(texts))
    expect_identical(match(x, y), match(texts, rev(texts)))
    expect_identical(match(x, rev(texts)), match(texts, rev(texts)))
    expect_identical(x %in% y[1:3], texts %in% rev(texts)[1:3])
    expect_identical(id_match(x, y), match(texts, rev(texts)))
    expect_identical(id_match(x, y[1:2], nomatch = 0L), match(texts, rev(texts)[1:2], nomatch = 0L))
    expect_identical(id_in(x, y[1:3]), texts %in% rev(texts)[1:3])
    expect_identical(id_match(x, rev(texts)), match(texts, rev(texts)))

    expect_identical(id_status(x), id_status(texts, format, form = NULL))
    expect_identical(id_valid(x), id_valid(texts, format))
    expect_identical(id_canonical(x), id_canonical(texts, format))
    expect_identical(id_check(x, format, now = as.POSIXct("2020-01-01", tz = "UTC")),
                     id_check(texts, format, form = NULL, now = as.POSIXct("2020-01-01", tz = "UTC")))
    if (format == "snowflake") {
      expect_error(id_time(x), "depends on the layout", class = "kavo_error")
    } else {
      expect_identical(id_time(x), id_time(texts, format))
    }
    expect_identical(id_fields(x), id_fields(texts, format))
    expect_identical(id_sort_key(x), id_sort_key(texts, format))
    expect_identical(id_to_raw(x), id_to_raw(texts, format))
    expect_identical(id_to_raw(x, as = "list"), id_to_raw(texts, format, as = "list"))
    expect_identical(id_convert(x), id_convert(texts, format))
    expect_identical(id_from_raw(id_to_raw(texts, format), format, as = "id"),
                     kavo:::read_as_format(x, format))
    expect_identical(as_id(id_to_raw(x, as = "list"), format), kavo:::read_as_format(x, format))
    expect_identical(as.list(x), as.list(texts))

    path <- tempfile(fileext = ".rds")
    saveRDS(x, path)
    expect_identical(readRDS(path), x)
    frame <- data.frame(id = x, i = seq_len(n))
    expect_identical(frame$id, x)
    expect_identical(frame[order(frame$id), "i"], order(ranks))
    expect_identical(rbind(frame, frame)$id, c(x, x))
  })
}

test_that("edge patterns stay distinct, equal to themselves and never NA", {
  for (format in names(id_widths)) {
    x <- id_edges(format)
    expect_false(anyNA(x), label = format)
    expect_true(all(x == x), label = format)
    expect_false(anyDuplicated(x) > 0, label = format)
    expect_identical(match(x, x), seq_along(x), label = format)
    expect_identical(id_match(x, x), seq_along(x), label = format)
  }
  # NA equals NA for matching, compares as NA, and is never an identifier.
  x <- as_id(c(NA, "00000000-0000-0000-0000-000000000000", NA), "uuid")
  expect_identical(is.na(x), c(TRUE, FALSE, TRUE))
  expect_identical(x == x, c(NA, TRUE, NA))
  expect_identical(match(x, x), c(1L, 2L, 1L))
  expect_identical(id_match(x, x), c(1L, 2L, 1L))
  expect_identical(length(unique(x)), 2L)
})

test_that("reading texts warns about invalid ones; assignment refuses them", {
  expect_warning(x <- as_id(c("01ARZ3NDEKTSV4RRFFQ69G5FAV", "nope", NA), "ulid"),
                 "1 element of `x` is no valid ulid identifier and became NA \\(element 2\\)", class = "kavo_warning_invalid")
  expect_identical(is.na(x), c(FALSE, TRUE, TRUE))
  x[2] <- "01arz3ndektsv4rrffq69g5fav"
  expect_identical(as.character(x[2]), "01ARZ3NDEKTSV4RRFFQ69G5FAV")
  x[5] <- "01ARZ3NDEKTSV4RRFFQ69G5FAV"
  expect_identical(is.na(x), c(FALSE, FALSE, TRUE, TRUE, FALSE))
  expect_error(x[1] <- "nope", "element 1 is not", class = "kavo_error")
  expect_error(x[1] <- as_id(ksuid_generate(1), "ksuid"), "type ksuid with ulid", class = "kavo_error")
  expect_error(c(x, as_id(uuid_generate(1), "uuid")), "cannot combine", class = "kavo_error")
  expect_error(x + x, "not defined", class = "kavo_error")
  expect_error(id_status(x, "uuid"), "holds identifiers of format \"ulid\"", class = "kavo_error")
  expect_error(as_id("a", "nanoid"), "no fixed width", class = "kavo_error")
})

test_that("TypeID vectors keep one prefix", {
  t <- c("user_01h455vb4pex5vsknk084sn02q", "post_01h455vb4pex5vsknk084sn02q", NA)
  expect_warning(x <- as_id(t, "typeid"), "element 2", class = "kavo_warning_invalid")
  expect_identical(attr(x, "prefix"), "user")
  expect_identical(id_fields(x)$prefix, c("user", NA, NA))
  y <- suppressWarnings(as_id(t, "typeid", prefix = "post"))
  expect_identical(as.character(y), c(NA, t[2], NA))
  expect_error(x == y, "type typeid<user> with typeid<post>", class = "kavo_error")
  expect_identical(id_recode(x, to = "uuid")[1], as_id("01890a5d-ac96-774b-bcce-b302099a8057", "uuid"))
})

test_that("KSUIDs sort in time order by bytes, whatever the locale", {
  times <- as.POSIXct("2024-01-01", tz = "UTC") + c(5, 1, 3, 2, 4) * 1e5
  x <- ksuid_generate(5, time = times, as = "id")
  expect_identical(order(x), order(times))
  expect_identical(order(as.character(x), method = "radix"), order(times))
})

test_that("vectors in order, in reverse or all equal sort, rank and match as their texts", {
  # Runs of equal elements, longer than a block of the in-order pass, with
  # NA between elements and at the ends.
  base <- sort(uuid_generate(300, as = "id"))
  na <- base[NA_integer_]
  runs <- base[rep(seq_along(base), times = rep(c(1, 7, 2), 100))]
  cases <- list(
    empty = base[0], one = base[1], na_only = base[NA_integer_], two_equal = base[c(1, 1)],
    sorted = runs, reversed = rev(runs), all_equal = base[rep(5, 3000)],
    sorted_with_na = c(na, runs[1:1000], na, runs[1001:2000], na),
    reversed_with_na = rev(c(runs[1:1500], na, runs[1501:2500])),
    almost_sorted = c(runs[-1], runs[1]), na_between_equals = base[c(2, NA, 2, 3, NA, 3)],
    shuffled_with_na = c(runs, na, na)[(seq_len(1002) * 7919) %% 1002 + 1])
  for (name in names(cases)) {
    x <- cases[[name]]
    texts <- as.character(x)
    ranks <- byte_ranks(texts, "uuid")
    expect_identical(order(x), order(ranks), info = name)
    expect_identical(order(x, decreasing = TRUE), order(ranks, decreasing = TRUE), info = name)
    expect_identical(xtfrm(x), ranks, info = name)
    expect_identical(duplicated(x), duplicated(texts), info = name)
    expect_identical(as.character(unique(x)), unique(texts), info = name)
    expect_identical(id_match(x, rev(x)), match(texts, rev(texts)), info = name)
  }
})

test_that("ranks, duplicate flags and match positions are the same written through buckets", {
  # Large results are written bucket by bucket, one bucket per slice of the
  # result; here from one element on, in slices of four, against the
  # direct writes: ties, NA, reversed runs and a prefixed format.
  scatter <- function(from, bits) .Call(kavo:::kavo_c_id_scatter_configure, from, bits)
  shuffle <- function(x) x[(seq_along(x) * 7919) %% length(x) + 1]
  u <- uuid_generate(400, as = "id")
  t <- typeid_generate(300, prefix = "user", as = "id")
  cases <- list(
    ties_and_na = shuffle(c(u, u[1:60], u[1:5], u[NA_integer_], u[NA_integer_])),
    reversed_with_na = c(rev(sort(c(u, u[1:30]))), u[NA_integer_]),
    all_equal_with_na = u[c(3, 3, NA, 3, NA, 3)],
    typeid = shuffle(c(t, t[1:40], t[NA_integer_])))
  results <- function(x) {
    list(xtfrm(x), duplicated(x), unique(x), order(x), id_match(x, rev(x)),
         id_match(x, x[1:37]), id_match(x[1:37], x))
  }
  direct <- lapply(cases, results)
  scatter(1, 2)
  on.exit(scatter(0, 0))
  expect_identical(lapply(cases, results), direct)
  expect_identical(scatter(0, 0), 1)
  texts <- as.character(cases$typeid)
  expect_identical(direct$typeid[[2]], duplicated(texts))
  expect_identical(direct$typeid[[5]], match(texts, rev(texts)))
})

test_that("a vector takes little more than its bytes, also once printed and subset", {
  n <- 1e5
  cells <- function() gc(full = TRUE)["Vcells", 1L] * 8
  before <- cells()
  x <- uuid_generate(n, as = "id")
  made <- cells() - before
  expect_lt(made, 17 * n + 4096)
  expect_identical(attr(x, "format"), "uuid")
  before <- cells()
  capture.output(print(x, max = 20), head(x), x[c(1, n)], str(x), sort(x[1:10]))
  expect_lt(cells() - before, 2 * n)
  expect_true(kavo:::is_compact(x))
})

test_that("str, summary and print show canonical texts", {
  x <- as_id(c("01ARZ3NDEKTSV4RRFFQ69G5FAV", NA), "ulid")
  expect_output(print(x), "<kavo_id ulid\\[2\\]>")
  expect_output(str(x), "ulid \\[1:2\\] 01ARZ3NDEKTSV4RRFFQ69G5FAV NA")
  expect_identical(as.vector(summary(x)[c("Length", "NA's", "Min")]),
                   c("2", "1", "01ARZ3NDEKTSV4RRFFQ69G5FAV"))
  expect_identical(format(x, form = NULL), c("01ARZ3NDEKTSV4RRFFQ69G5FAV", NA))
  u <- as_id("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", "uuid")
  expect_identical(format(u, form = "braced"), "{017f22e2-79b0-7cc3-98c4-dc0c0c07398f}")
  expect_identical(id_convert(u, to = "base58"), id_convert(as.character(u), "uuid", to = "base58"))
})

test_that("as_id() reads what id_from_raw() reads, and says what it refuses", {
  u <- as_id(c("12345678-1234-5678-1234-567812345678", NA), "uuid")
  # Python's documented example: UUID('12345678-...').bytes_le.
  guid <- as.raw(c(0x78, 0x56, 0x34, 0x12, 0x34, 0x12, 0x78, 0x56, 0x12, 0x34, 0x56, 0x78,
                   0x12, 0x34, 0x56, 0x78))
  expect_identical(as_id(list(guid, NULL), "uuid", byte_order = "guid"), u)
  expect_identical(as_id(id_to_raw(u, byte_order = "guid"), "uuid", byte_order = "guid"), u)
  expect_identical(as_id(id_to_raw(u, as = "bytea"), "uuid"), u)
  refusals <- list(
    list(quote(as_id("12345678-1234-5678-1234-567812345678")), "`format` is missing.*\"uuid\".*id_detect"),
    list(quote(as_id(as.POSIXlt("2024-01-01", tz = "UTC"), "uuid")), "a time is no identifier"),
    list(quote(as_id(as.Date("2024-01-01"), "ulid")), "a time is no identifier"),
    list(quote(as_id(list("a"), "uuid")), "element 1 of `x` is a character vector, not a raw vector of 16 bytes or NULL$"),
    list(quote(as_id("12345678-1234-5678-1234-567812345678", "uuid", byte_order = "guid")),
         "`byte_order` cannot be used with texts"),
    list(quote(as_id(list(guid), "ulid", byte_order = "guid")), "UUIDs only"))
  for (case in refusals) {
    expect_error(eval(case[[1L]]), case[[2L]], class = "kavo_error", label = deparse(case[[1L]]))
  }
  t <- c("user_01h455vb4pex5vsknk084sn02q", "post_01h455vb4pex5vsknk084sn02q", "nope")
  expect_warning(expect_warning(as_id(t, "typeid"),
                                "1 element of `x` is a TypeID with a prefix other than \"user\".*element 2, prefix \"post\""),
                 "1 element of `x` is no valid typeid identifier and became NA \\(element 3\\)")
})
