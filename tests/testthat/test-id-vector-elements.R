# Elements at the cost of elements: assignment in place where nothing else
# holds the vector, R's wrapper seen through, comparison with texts by
# bytes, and the texts a vector makes kept. What each costs is measured in
# bench/id_vector.R; here, that the results and every other object stay
# right.

inspected <- function(x) paste(capture.output(.Internal(inspect(x))), collapse = "\n")

test_that("assignments in a loop write in place and never into another object", {
  x <- uuid_generate(100, as = "id")
  texts <- as.character(x)
  v <- x[100]
  # Each holder keeps what it held; the loop's vector gets every value.
  y <- x
  l <- list(x)
  e <- new.env()
  e$x <- x
  d <- data.frame(id = x)
  f <- function(z) {
    for (k in 1:3) z[k] <- v
    z
  }
  from_f <- f(x)
  for (k in 1:5) x[k] <- v
  for (k in 6:8) x[[k]] <- as.character(v)
  for (k in 1:2) e$x[k] <- v
  for (k in 1:2) d$id[k] <- v
  replaced <- replace(y, 9, v)
  direct <- `[<-`(y, 10, value = v)
  expect_identical(as.character(y), texts)
  expect_identical(as.character(l[[1L]]), texts)
  expect_identical(as.character(x), c(rep(texts[100], 8), texts[9:100]))
  expect_identical(as.character(from_f), c(rep(texts[100], 3), texts[4:100]))
  expect_identical(as.character(e$x), c(rep(texts[100], 2), texts[3:100]))
  expect_identical(as.character(d$id), c(rep(texts[100], 2), texts[3:100]))
  expect_identical(as.character(replaced)[9], texts[100])
  expect_identical(as.character(direct)[10], texts[100])
  expect_true(kavo:::is_compact(x))
  # The vector itself as the value, read as it was.
  w <- y[1:3]
  w[3:1] <- w
  expect_identical(as.character(w), rev(texts[1:3]))
  # A vector in R's wrapper, and the vector it wraps.
  z <- y
  attr(z, "note") <- 1
  for (k in 1:2) z[k] <- v
  expect_identical(as.character(y), texts)
  expect_identical(as.character(z)[1:3], texts[c(100, 100, 3)])
  expect_identical(attr(z, "note"), 1)
})

test_that("kavo reads the bytes inside R's wrapper", {
  x <- uuid_generate(100, as = "id")
  y <- x
  attr(y, "note") <- 1
  z <- y
  attr(z, "more") <- 2
  expect_match(inspected(z), "wrapper.*kavo_id, bytes only")
  for (v in list(y, z)) {
    expect_true(kavo:::is_compact(v))
    expect_identical(as.character(sort(v)), sort(as.character(x)))
    expect_true(all(v == x))
    expect_identical(id_time(v), id_time(x))
  }
  # x's texts, made for the comparisons above, are the wrapped vector's.
  expect_match(inspected(z), "wrapper.*kavo_id, bytes and texts")
})

test_that("sort() places NA, keeps names and the prefix as sorting the texts does", {
  # The base32 digits of TypeID are in ASCII order: texts sort as bytes.
  x <- typeid_generate(6, prefix = "user", as = "id")[c(4, 2, 6, 2, 1, 5, 3)]
  x[c(2, 6)] <- NA
  texts <- as.character(x)
  for (down in c(FALSE, TRUE)) for (na in list(NA, TRUE, FALSE)) {
    got <- sort(x, decreasing = down, na.last = na)
    expect_identical(as.character(got), sort(texts, decreasing = down, na.last = na, method = "radix"))
    expect_identical(attr(got, "prefix"), "user")
    expect_true(kavo:::is_compact(got))
  }
  names(x) <- names(texts) <- letters[1:7]
  expect_identical(names(sort(x, decreasing = TRUE, na.last = FALSE)),
                   names(sort(texts, decreasing = TRUE, na.last = FALSE, method = "radix")))
  expect_identical(length(sort(x[c(2, 6)])), 0L)
  expect_identical(as.character(sort(x[0], na.last = TRUE)), character())
})

test_that("rev() reverses the bytes, names and NA, and keeps the prefix", {
  x <- typeid_generate(5, prefix = "user", as = "id")
  x[2] <- NA
  names(x) <- letters[1:5]
  wrapped <- x
  attr(wrapped, "note") <- 1
  for (v in list(x, x[0], unname(x), wrapped)) {
    expect_identical(as.character(rev(v)), unname(rev(as.character(v))))
    expect_identical(names(rev(v)), rev(names(v)))
    expect_identical(attr(rev(v), "prefix"), "user")
    expect_null(attr(rev(v), "note"))
  }
  expect_identical(rev(wrapped), x[5:1])
})

test_that("single elements and split() follow R's rules on the bytes", {
  x <- as_id(c(a = "01890a5d-ac96-774b-bcce-b302099a8057", b = NA,
               c = "017f22e2-79b0-7cc3-98c4-dc0c0c07398f"), "uuid")
  texts <- c(a = "01890a5d-ac96-774b-bcce-b302099a8057", b = NA,
             c = "017f22e2-79b0-7cc3-98c4-dc0c0c07398f")
  for (i in list(2, 2.9, c(3, 1, NA, 7), 1e10, c(1L, 1L))) {
    expect_identical(c(format(x[i])), texts[i], label = deparse(i))
  }
  err <- tryCatch(x[[20]], error = identity)
  expect_identical(conditionMessage(err), "subscript out of bounds")
  expect_identical(deparse(conditionCall(err)), "x[[20]]")
  length(x) <- 5
  expect_identical(names(x), c("a", "b", "c", "", ""))
  groups <- c("p", "q", "p", "q", "r")
  padded <- c(texts, NA, NA)
  names(padded) <- names(x)
  expect_identical(lapply(split(x, groups), function(g) c(format(g))), split(padded, groups))
  expect_true(all(vapply(split(x, groups), kavo:::is_compact, TRUE)))
  t <- as_id(c("user_01h455vb4pex5vsknk084sn02q", NA, "user_01h455vb4pex5vsknk084sn02r"), "typeid")
  parts <- split(t, c(2, 1, 2))
  expect_identical(lapply(parts, as.character), split(as.character(t), c(2, 1, 2)))
  expect_identical(attr(parts[[2L]], "prefix"), "user")
  # Few large groups and many small ones are made apart.
  y <- uuid_generate(300, as = "id")
  for (g in list(rep(1:2, 150), rep(1:100, 3))) {
    expect_identical(lapply(split(y, g), as.character), split(as.character(y), g))
  }
  y <- uuid_generate(30, as = "id")
  expect_identical(rank(y), rank(as.character(y)))
  first <- function(g) as.character(sort(g))[[1L]]
  expect_identical(tapply(y, rep(1:3, 10), first), tapply(as.character(y), rep(1:3, 10), first))
})

test_that("groups of split() take their bytes at the first read, as x was", {
  x <- uuid_generate(200, as = "id")
  texts <- as.character(x)
  g <- rep(1:100, 2)
  parts <- split(x, g)
  expect_match(capture.output(.Internal(inspect(parts[[1L]]))), "not taken yet", all = FALSE)
  expect_identical(lengths(parts), lengths(split(texts, g)))
  # Writes into x, into a group and into a copy of a group reach no other.
  x[1:200] <- x[200:1]
  p <- parts[[1L]]
  p[1L] <- x[7L]
  copy <- parts[[2L]]
  attr(copy, "note") <- 1
  copy[[2L]] <- x[9L]
  expect_identical(lapply(parts, as.character), split(texts, g))
  expect_identical(as.character(p), c(texts[194L], texts[101L]))
  expect_identical(as.character(copy), c(texts[2L], texts[192L]))
  expect_identical(unserialize(serialize(parts[[3L]], NULL)), parts[[3L]])
  expect_identical(id_time(parts[[4L]]), id_time(texts[c(4L, 104L)], "uuid"))
})

test_that("== and != with texts compare bytes, as the texts would", {
  x <- as_id(c(p = "01890a5d-ac96-774b-bcce-b302099a8057", q = NA,
               r = "017f22e2-79b0-7cc3-98c4-dc0c0c07398f"), "uuid")
  # The texts as base R sees them: as.character() gives no names.
  texts <- unname(unclass(format(x)))
  others <- list(texts[[1L]], toupper(texts[[1L]]), paste0("{", texts[[3L]], "}"), NA,
                 NA_character_, c(a = texts[[3L]], b = "x", c = texts[[1L]]), rev(texts),
                 character(), matrix(texts[c(1, 3, 1)], 1), texts[1:2])
  # Named or not, as the texts the vector stands for.
  for (v in list(x, unname(x))) {
    plain <- texts
    for (s in others) {
      for (op in c("==", "!=")) {
        f <- get(op, baseenv())
        label <- paste(op, deparse(s), !is.null(names(v)))
        expect_identical(suppressWarnings(f(v, s)), suppressWarnings(f(plain, s)), label = label)
        expect_identical(suppressWarnings(f(s, v)), suppressWarnings(f(s, plain)), label = label)
      }
    }
  }
  expect_warning(x == texts[1:2], "longer object length")
  expect_match(inspected(x), "bytes only")
  t <- as_id(c("user_01h455vb4pex5vsknk084sn02q", NA), "typeid")
  expect_identical(t == "user_01h455vb4pex5vsknk084sn02q", c(TRUE, NA))
  expect_identical(t == "01h455vb4pex5vsknk084sn02q", c(FALSE, NA))
})

test_that("a vector that holds texts is those texts to base R", {
  x <- uuid_generate(3, as = "id")
  s <- as.character(x)
  expect_identical(as.character(substr(x, 1, 8)), substr(s, 1, 8))
  up <- toupper(x)
  expect_identical(up == toupper(s[[1L]]), c(TRUE, FALSE, FALSE))
  expect_identical(up %in% toupper(s[[1L]]), c(TRUE, FALSE, FALSE))
  expect_identical(paste(up), toupper(s))
  # kavo's own functions read such texts strictly.
  expect_warning(id_time(up), "no canonical identifier")
  skip_if_not_installed("vctrs")
  expect_error(vctrs::vec_assign(x, 2L, "none", x_arg = "data", value_arg = "replace"),
               "`replace` must be identifiers", class = "kavo_error")
})

test_that("the texts are made once and kavo goes on reading the bytes", {
  x <- uuid_generate(5, as = "id")
  expect_identical(id_match(format(x[4:2]), x), 4:2)
  expect_identical(id_in(toupper(format(x[2])), x), TRUE)
  expect_match(inspected(x), "bytes only")
  first <- as.character(x)
  expect_match(inspected(x), "bytes and texts")
  expect_identical(as.character(x), first)
  expect_identical(match(first[3], x), 3L)
  expect_identical(order(x), order(first))
  z <- uuid_generate(4, as = "id")
  expect_identical(setdiff(z, as.character(z[2])), as.character(z)[-2])
  expect_match(inspected(z), "bytes and texts")
  y <- uuid_generate(5, as = "id")
  back <- unserialize(serialize(y, NULL))
  expect_identical(c(back), c(y))
  expect_match(inspected(y), "bytes and texts")
})

test_that("texts kept are shared with copies and never written through", {
  x <- uuid_generate(3, as = "id")
  s <- as.character(x)
  kept <- s[[1L]]
  u <- unclass(x)
  u[1L] <- "written"
  v <- x
  attr(v, "note") <- 1
  w <- unclass(v)
  w[2L] <- "also written"
  expect_identical(s[[1L]], kept)
  expect_identical(as.character(x), s)
  expect_identical(as.vector(u), c("written", s[2:3]))
  expect_identical(as.vector(w), c(s[1L], "also written", s[3L]))
  expect_true(kavo:::is_compact(x))
})

test_that("slices and deep copies take the texts made, and copies stay apart", {
  x <- as_id(c(a = "01890a5d-ac96-774b-bcce-b302099a8057", b = NA,
               c = "017f22e2-79b0-7cc3-98c4-dc0c0c07398f"), "uuid")
  texts <- unclass(format(x))
  expect_match(inspected(x[3:1]), "bytes only")
  s <- as.character(x)
  # Any slice carries its texts, the whole vector in order its planes too.
  for (i in list(3:1, c(1, NA, 7, 2.5), -2, c(TRUE, FALSE), integer(), "c", seq_along(x))) {
    slice <- x[i]
    expect_match(inspected(slice), "bytes and texts", label = deparse(i))
    expect_identical(names(slice), names(texts[i]), label = deparse(i))
    expect_identical(as.character(slice), unname(texts[i]), label = deparse(i))
    expect_true(kavo:::is_compact(slice), label = deparse(i))
  }
  expect_identical(kavo:::planes_of(x[seq_along(x)]), kavo:::planes_of(x))
  # Writing into a slice forgets its texts and leaves the vector alone.
  w <- x[1:3]
  w[3] <- x[1]
  w[[2]] <- x[[1]]
  expect_identical(as.character(w), unname(texts[c(1, 1, 1)]))
  expect_identical(as.character(x), unname(texts))
  # A deep copy is the texts, an ordinary character vector of the class:
  # data.table copies each column so, then writes into its own.
  skip_if_not_installed("data.table")
  y <- uuid_generate(100, as = "id")
  y_texts <- as.character(y)
  copied <- data.table::copy(y)
  expect_false(kavo:::is_compact(copied))
  expect_identical(as.character(copied), y_texts)
  expect_identical(attributes(copied), attributes(y))
  dt <- data.table::data.table(id = y, k = 100:1)
  data.table::setorder(dt, k)
  data.table::set(dt, 1L, "id", "written")
  expect_identical(as.character(dt$id), c("written", rev(y_texts)[-1]))
  expect_identical(as.character(y), y_texts)
  expect_true(kavo:::is_compact(y))
  expect_identical(id_time(y), id_time(y_texts, "uuid"))
})

test_that("a canonical text written into an element keeps the bytes true", {
  x <- as_id(c("user_01h455vb4pex5vsknk084sn02q", "user_01h455vb4pex5vsknk084sn02r", NA), "typeid")
  texts <- as.character(x)
  cases <- list(list(texts[[2L]], TRUE), list(NA_character_, TRUE),
                list("user_01H455VB4PEX5VSKNK084SN02R", FALSE),
                list("team_01h455vb4pex5vsknk084sn02r", FALSE), list("written", FALSE))
  for (case in cases) {
    for (held in c(FALSE, TRUE)) {
      u <- unclass(x[1:3])
      if (held) invisible(as.vector(u))
      u[1L] <- case[[1L]]
      label <- paste(case[[1L]], held)
      expect_identical(kavo:::is_compact(u), case[[2L]], label = label)
      expect_identical(as.vector(u), c(case[[1L]], texts[2:3]), label = label)
      if (case[[2L]]) expect_identical(is.na(structure(u, class = "kavo_id")), c(is.na(case[[1L]]), FALSE, TRUE))
    }
  }
  expect_identical(as.character(x), texts)
  expect_true(kavo:::is_compact(x))
})
