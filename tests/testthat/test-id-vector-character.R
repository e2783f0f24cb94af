# Identifier vectors as the character vectors they are: what R and other
# packages do with texts gives the texts; what keeps the class is exact; no
# operation changes another object; texts kept under the class are read
# strictly.

uuid_fixture <- function() {
  as_id(c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", NA, "01890a5d-ac96-774b-bcce-b302099a8057",
          "017f22e2-79b0-7cc3-98c4-dc0c0c07398f"), "uuid")
}

test_that("base R gives the texts wherever a character vector gives texts", {
  x <- uuid_fixture()
  texts <- unclass(as.character(x))
  v <- 1:4
  same <- list(
    typeof = function(x) typeof(x),
    is_character = function(x) is.character(x),
    loop = function(x) { out <- character(); for (e in x) out <- c(out, e); out },
    lapply = function(x) lapply(x, function(e) e),
    vapply = function(x) unname(vapply(x, function(e) if (is.na(e)) 0L else nchar(e), 1L)),
    c_text_first = function(x) c("text", x),
    c_na_first = function(x) c(NA, x),
    ifelse = function(x) ifelse(c(TRUE, FALSE, TRUE, TRUE), x, NA),
    paste = function(x) paste("id", x),
    nchar = function(x) nchar(as.vector(x)),
    table = function(x) c(table(x)),
    tapply = function(x) tapply(v, x, sum),
    split = function(x) split(v, x),
    aggregate = function(x) aggregate(v ~ id, data.frame(v = v, id = x), sum)$v,
    setdiff = function(x) setdiff(x, x[1]),
    intersect = function(x) intersect(x, x[3]),
    union = function(x) union(x, x),
    as_matrix = function(x) unname(as.matrix(data.frame(id = x, v = v))[, "id"]),
    apply = function(x) unname(apply(data.frame(id = x, v = v), 1, function(r) r[["id"]])),
    complete_cases = function(x) complete.cases(data.frame(id = x, v = v)),
    rbind_text = function(x) as.character(rbind(data.frame(id = "text"), data.frame(id = x))$id),
    csv = function(x) {
      path <- tempfile(fileext = ".csv")
      utils::write.csv(data.frame(id = x), path, row.names = FALSE)
      utils::read.csv(path, na.strings = "NA")$id
    },
    match_texts = function(x) match(texts, x),
    in_texts = function(x) x %in% texts[3],
    unlist_list = function(x) unlist(as.list(x)),
    sprintf = function(x) sprintf("<%s>", x))
  for (name in names(same)) {
    expect_identical(same[[name]](x), same[[name]](texts), label = name)
  }
  expect_identical(as.vector(x), texts)
  expect_identical(unclass(as.character(x)), texts)
})

test_that("what keeps the class follows R's rules for character vectors exactly", {
  x <- uuid_fixture()
  names(x) <- c("a", "b", "c", "d")
  texts <- as.character(x)
  names(texts) <- names(x)
  expect_identical(names(x), c("a", "b", "c", "d"))
  indices <- list(0.5, 2.9, -1, -1.5, c(TRUE, NA), "c", c("d", "zz"), 7, NA, c(0, 3, 0),
                  integer(), c(-1, -4), 1e10)
  for (i in indices) {
    got <- x[i]
    expect_s3_class(got, "kavo_id")
    expect_identical(unclass(format(got)), texts[i], label = deparse(i))
  }
  expect_identical(x[], x)
  expect_identical(format(rev(x)), rev(texts))
  expect_identical(format(head(x, 2)), head(texts, 2))
  expect_identical(format(tail(x, -3)), tail(texts, -3))
  expect_identical(format(rep(x, 2)), rep(texts, 2))
  y <- x
  length(y) <- 6
  padded <- texts
  length(padded) <- 6
  expect_identical(format(y), padded)
  omitted <- na.omit(x)
  expect_identical(format(omitted), texts[-2])
  expect_identical(unname(c(attr(omitted, "na.action"))), 2L)
  expect_identical(x[[3]], as_id(texts[[3]], "uuid"))
  expect_error(x[[9]], "subscript out of bounds")
  # Texts, identifier vectors and factors are read and checked on assignment.
  y <- x
  y[2] <- "{01890A5D-AC96-774B-BCCE-B302099A8057}"
  y[["d"]] <- factor("01890a5d-ac96-774b-bcce-b302099a8057")
  y[6] <- x[1]
  expect_identical(unname(format(y)),
                   unname(c(texts[1], texts[3], texts[3], texts[3], NA, texts[1])))
  expect_identical(names(y), c(names(x), "", ""))
  expect_error(y[1] <- "nope", "element 1 is not", class = "kavo_error")
  expect_error(y[1] <- ksuid_generate(1, as = "id"), "type ksuid with uuid", class = "kavo_error")
  # A huge index fails at once with R's own allocation error.
  expect_error(y[1e10] <- NA, "cannot allocate")
})

test_that("no operation changes another object", {
  skip_if_not_installed("vctrs")
  skip_if_not_installed("tibble")
  skip_if_not_installed("dplyr")
  x <- uuid_fixture()
  kept <- format(x)
  new <- as_id("01890a5d-ac96-774b-bcce-b302099a8057", "uuid")
  changes <- list(
    base = function(x) { x[1] <- new; x },
    vec_assign = function(x) vctrs::vec_assign(x, 1L, new),
    vec_slice_assign = function(x) { vctrs::vec_slice(x, 1L) <- new; x },
    coalesce = function(x) dplyr::coalesce(x, new),
    tibble = function(x) {
      tb <- tibble::tibble(id = x)
      tb2 <- tb
      tb2[2, "id"] <- new
      stopifnot(identical(format(tb$id), kept))
      tb2$id
    })
  for (name in names(changes)) {
    y <- x
    changed <- changes[[name]](y)
    expect_identical(format(x), kept, label = name)
    expect_identical(format(y), kept, label = name)
    expect_false(identical(format(changed), kept), label = name)
    expect_s3_class(changed, "kavo_id")
  }
})

test_that("one rule of identity: texts compare as texts, id_match() reads any form", {
  x <- uuid_fixture()
  upper <- "{017F22E2-79B0-7CC3-98C4-DC0C0C07398F}"
  expect_identical(x == "017f22e2-79b0-7cc3-98c4-dc0c0c07398f", c(TRUE, NA, FALSE, TRUE))
  expect_identical(x == toupper("017f22e2-79b0-7cc3-98c4-dc0c0c07398f"), c(FALSE, NA, FALSE, FALSE))
  expect_identical(upper %in% x, FALSE)
  expect_identical(match(upper, x), NA_integer_)
  expect_identical(nrow(merge(data.frame(id = x), data.frame(id = upper))), 0L)
  expect_identical(id_in(upper, x), TRUE)
  expect_identical(id_match(c(upper, "nope", NA, "017F22E279B07CC398C4DC0C0C07398F"), x),
                   c(1L, NA, 2L, 1L))
  expect_identical(id_match(x, c("nope", upper, NA)), c(2L, 3L, NA, 2L))
  expect_identical(id_match(x, "nope"), rep(NA_integer_, 4))
  expect_identical(x == as_id(upper, "uuid"), c(TRUE, NA, FALSE, TRUE))
  expect_error(x == ulid_generate(1, as = "id"), "cannot compare", class = "kavo_error")
})

test_that("a vector that holds texts is the same class, its texts read strictly", {
  x <- uuid_fixture()
  path <- tempfile(fileext = ".rds")
  saveRDS(x, path)
  back <- readRDS(path)
  expect_identical(back, x)
  expect_false(kavo:::is_compact(back))
  expect_identical(sort(back), sort(x))
  expect_identical(unique(back), unique(x))
  expect_identical(id_time(back), id_time(x))
  expect_true(kavo:::is_compact(as_id(back)))
  # Read back in an R session without kavo, it is a character vector.
  rscript <- file.path(R.home("bin"), "Rscript")
  seen <- system2(rscript, c("--vanilla", "-e",
                             shQuote(sprintf("x <- readRDS('%s'); cat(typeof(x), x[[1]], 'kavo' %%in%% loadedNamespaces())", path))),
                  stdout = TRUE)
  expect_identical(seen, "character 017f22e2-79b0-7cc3-98c4-dc0c0c07398f FALSE")

  # A vector as 0.3 kept it: a list of byte planes and a presence plane.
  old <- structure(c(lapply(1:16, function(k) as.raw(c(k, 0))), list(as.raw(c(1, 0)))),
                   format = "uuid", class = "kavo_id")
  expect_identical(as_id(old), as_id(c("0102030405060708090a0b0c0d0e0f10", NA), "uuid"))

  # Texts that are not canonical, hand-built vectors, tampered attributes.
  hand <- structure(c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", "017F22E2-79B0-7CC3-98C4-DC0C0C07398F",
                      "nope", NA), class = "kavo_id", format = "uuid")
  expect_warning(shown <- format(hand), "2 texts of `x` are no canonical identifier of type uuid",
                 class = "kavo_warning_invalid")
  expect_identical(unname(shown), c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", NA, NA, NA))
  expect_warning(expect_identical(is.na(hand), c(FALSE, TRUE, TRUE, TRUE)), class = "kavo_warning_invalid")
  read <- suppressWarnings(as_id(hand))
  expect_silent(expect_identical(is.na(sort(read, na.last = TRUE)), c(FALSE, TRUE, TRUE, TRUE)))
  retyped <- x
  attr(retyped, "format") <- "ulid"
  expect_warning(expect_true(all(is.na(retyped))), "type ulid", class = "kavo_warning_invalid")
  broken <- list(structure("a", class = "kavo_id"), structure("a", class = "kavo_id", format = "nanoid"),
                 structure("a", class = "kavo_id", format = c("uuid", "ulid")),
                 structure(1:2, class = "kavo_id", format = "uuid"),
                 structure("a", class = "kavo_id", format = "typeid", prefix = 1))
  for (b in broken) expect_error(sort(b), "identifier vector", class = "kavo_error")
})

test_that("kavo's own functions and methods keep a made vector compact", {
  x <- scru128_generate(2000, as = "id")
  y <- rev(x)
  steps <- list(print = function() capture.output(print(x, max = 5)), head = function() head(x),
                str = function() capture.output(str(x)), subset = function() x[c(1, 5)],
                sort = function() sort(y), order = function() order(y), unique = function() unique(y),
                match = function() id_match(y, x), status = function() id_status(x),
                time = function() id_time(x), raw = function() id_to_raw(x),
                compare = function() x < y, summary = function() summary(x),
                vctrs = function() if (requireNamespace("vctrs", quietly = TRUE)) vctrs::vec_order(y))
  for (name in names(steps)) {
    steps[[name]]()
    expect_true(kavo:::is_compact(x) && kavo:::is_compact(y), label = name)
  }
  # Writing holds texts from then on, and they are the truth.
  z <- x[1:3]
  p <- as.vector(z)
  z[[2]] <- NA
  expect_identical(is.na(z), c(FALSE, TRUE, FALSE))
})

test_that("data.table, jsonlite and DBI take the vector as texts", {
  x <- uuid_fixture()
  texts <- unclass(as.character(x))
  if (requireNamespace("jsonlite", quietly = TRUE)) {
    expect_identical(jsonlite::toJSON(x), jsonlite::toJSON(texts))
    expect_identical(jsonlite::toJSON(data.frame(id = x)), jsonlite::toJSON(data.frame(id = texts)))
  }
  if (requireNamespace("data.table", quietly = TRUE)) {
    # data.table's syntax works where the calling code is not a package's.
    steps <- new.env(parent = globalenv())
    steps$x <- x
    steps$texts <- texts
    evalq({
      dt <- data.table::data.table(id = x, v = 1:4)
      data.table::setkey(dt, id)
      sums <- dt[, list(s = sum(v)), by = "id"]
      joined <- dt[data.table::data.table(id = texts[3], w = 1L), on = "id"]
      path <- tempfile(fileext = ".csv")
      data.table::fwrite(dt, path)
      read <- data.table::fread(path)
    }, steps)
    expect_identical(nrow(steps$dt), 4L)
    expect_output(print(steps$dt), "01890a5d-ac96-774b-bcce-b302099a8057")
    expect_identical(as.character(steps$dt$id), sort(texts, na.last = FALSE, method = "radix"))
    expect_identical(steps$sums$s[as.character(steps$sums$id) %in% texts[1]], 5L)
    expect_identical(steps$joined$v, 3L)
    expect_identical(sort(steps$read$id[nzchar(steps$read$id)]), sort(texts))
  }
  con <- sqlite_connect()
  on.exit(DBI::dbDisconnect(con))
  DBI::dbWriteTable(con, "t", data.frame(id = x, v = 1:4))
  expect_identical(DBI::dbGetQuery(con, "SELECT id FROM t ORDER BY v")$id, texts)
})

test_that("texts and vctrs' keys made once follow later writes and copies", {
  x <- uuid_generate(3e4, as = "id")
  texts <- unclass(as.character(x))
  copy <- x[seq_along(x)]
  # A copy finds the texts its planes made; a reader walking the elements
  # makes them once.
  expect_identical(nchar(copy), nchar(texts))
  if (requireNamespace("jsonlite", quietly = TRUE)) {
    expect_identical(jsonlite::toJSON(copy), jsonlite::toJSON(texts))
  }
  if (requireNamespace("data.table", quietly = TRUE)) {
    expect_identical(unclass(as.character(data.table::data.table(id = copy)$id)), texts)
  }
  has_vctrs <- requireNamespace("vctrs", quietly = TRUE)
  if (has_vctrs) expect_identical(vctrs::vec_unique_loc(copy), seq_along(texts))
  # Writing in place (a loop's second assignment) and into a copy forget
  # both, in the vector written only.
  u <- copy
  for (j in 1:2) u[j] <- x[[3]]
  w <- copy
  w[[4]] <- NA
  expect_identical(unclass(as.character(u))[1:4], texts[c(3, 3, 3, 4)])
  expect_identical(unclass(as.character(w))[3:5], c(texts[3], NA, texts[5]))
  expect_identical(unclass(as.character(copy)), texts)
  if (has_vctrs) {
    expect_identical(vctrs::vec_unique_loc(u), c(1L, 4:3e4))
    expect_identical(vctrs::vec_detect_missing(w), seq_along(texts) == 4)
    expect_identical(vctrs::vec_unique_loc(copy), seq_along(texts))
  }
  expect_identical(unclass(as.character(x)), texts)
})
