# One rule for combining identifier vectors with other values: the result's
# type follows the parts' types, whichever comes first, never their values.
# Texts (and factors) give texts, a logical NA and identifiers of the type
# give identifiers, identifiers of another type are refused. Assignment, and
# so rbind() of data frames, keeps the class of what is assigned into.

combine_fixture <- function() {
  as_id(c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", NA, "01890a5d-ac96-774b-bcce-b302099a8057"), "uuid")
}

# The texts R itself would combine: identifier vectors as the texts they
# hold, factors as their labels.
as_texts <- function(part) {
  if (is.factor(part)) return(as.character(part))
  if (inherits(part, "kavo_id")) return(as.vector(part))
  part
}

test_that("c(), vec_c(), bind_rows(), min() and range() follow one rule in both orders", {
  skip_if_not_installed("vctrs")
  skip_if_not_installed("dplyr")
  x <- combine_fixture()
  values <- list(
    text = list("unknown", "text"),
    canonical_text = list("01890a5d-ac96-774b-bcce-b302099a8057", "text"),
    na_text = list(NA_character_, "text"),
    factor = list(factor(c("b", "a")), "text"),
    logical_na = list(NA, "id"),
    same_type = list(as_id("0000000000007000800000000000000a", "uuid"), "id"),
    other_type = list(as_id("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid"), "error"))
  combiners <- list(
    c = function(a, b) c(a, b),
    vec_c = function(a, b) vctrs::vec_c(a, b),
    bind_rows = function(a, b) dplyr::bind_rows(dplyr::tibble(id = a), dplyr::tibble(id = b))$id,
    min = function(a, b) min(a, b, na.rm = TRUE),
    range = function(a, b) range(a, b, na.rm = TRUE))
  # R dispatches c(), min() and range() on their first argument, which is
  # then no identifier vector: base R's own result, as for any vector.
  base_first <- list(c = c("logical_na", "factor"), min = c("logical_na", "factor"),
                     range = c("logical_na", "factor"))
  for (fun in names(combiners)) {
    for (kind in names(values)) {
      value <- values[[kind]][[1]]
      expected <- values[[kind]][[2]]
      for (x_first in c(TRUE, FALSE)) {
        label <- sprintf("%s with %s, %s", fun, kind, if (x_first) "identifiers first" else "identifiers second")
        parts <- if (x_first) list(x, value) else list(value, x)
        run <- function() do.call(combiners[[fun]], parts)
        if (!x_first && kind %in% base_first[[fun]]) {
          plain <- lapply(parts, function(p) if (inherits(p, "kavo_id")) as_texts(p) else p)
          expect_identical(tryCatch(run(), error = conditionMessage),
                           tryCatch(do.call(combiners[[fun]], plain), error = conditionMessage),
                           label = label)
          next
        }
        if (expected == "error") {
          expect_error(run(), "combine", label = label)
          next
        }
        got <- run()
        texts <- do.call(combiners[[fun]], lapply(parts, as_texts))
        if (expected == "text") {
          expect_false(inherits(got, "kavo_id"), label = label)
          expect_identical(unname(got), unname(texts), label = label)
        } else {
          expect_s3_class(got, "kavo_id")
          expect_identical(attr(got, "format"), "uuid", label = label)
          expect_identical(unname(as.character(got)), unname(as.character(texts)), label = label)
        }
      }
    }
  }
})

test_that("identifiers of another type are refused naming the argument and the fix", {
  x <- combine_fixture()
  u <- as_id("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid")
  expect_error(c(x, x, u), "cannot combine identifiers of type ulid with uuid in `..3`; id_recode\\(..3, to = \"uuid\"\\)",
               class = "kavo_error")
  expect_error(min(x, u), "`..2`", class = "kavo_error")
  t <- typeid_generate(1, prefix = "user", as = "id")
  expect_error(c(t, typeid_generate(1, prefix = "post", as = "id")), "one vector holds one TypeID prefix",
               class = "kavo_error")
  # Identifiers of the type stay identifiers; NULL is left out.
  same <- c(x, NULL, as_id("0000000000007000800000000000000a", "uuid"))
  expect_s3_class(same, "kavo_id")
  expect_identical(length(same), 4L)
  expect_identical(names(c(a = x[1], b = x[3])), c("a", "b"))
  expect_identical(c(a = x[1], b = "text"), c(a = "017f22e2-79b0-7cc3-98c4-dc0c0c07398f", b = "text"))
})

test_that("assignment and rbind() of data frames keep the class and say how to go on", {
  x <- combine_fixture()
  frame <- data.frame(id = x[1])
  expect_error(rbind(frame, data.frame(id = "unknown")),
               "`value` must be identifiers of type uuid, but element 1 is not: \"unknown\"; as_id\\(value, \"uuid\"\\)",
               class = "kavo_error")
  expect_error(rbind(frame, data.frame(id = as_id("01ARZ3NDEKTSV4RRFFQ69G5FAV", "ulid"))),
               "id_recode\\(value, to = \"uuid\"\\)", class = "kavo_error")
  both <- rbind(frame, data.frame(id = x[3]), data.frame(id = NA))
  expect_s3_class(both$id, "kavo_id")
  expect_identical(is.na(both$id), c(FALSE, FALSE, TRUE))
  # The first frame's column decides, as for R's own classes.
  expect_identical(rbind(data.frame(id = "unknown"), frame)$id, c("unknown", as.vector(x[1])))
  y <- x
  expect_error(y[2] <- "bad", "as.character\\(\\) on the identifiers works with texts", class = "kavo_error")
  t <- typeid_generate(1, prefix = "user", as = "id")
  expect_error(t[1] <- "nope", "as_id\\(value, \"typeid\", prefix = \"user\"\\)", class = "kavo_error")
})

test_that("a text written in without asking the class is named where kavo reads it", {
  skip_if_not_installed("data.table")
  steps <- new.env(parent = globalenv())
  steps$x <- combine_fixture()
  evalq({
    d <- data.table::data.table(id = x)
    d[2, id := "bad"]
  }, steps)
  expect_warning(shown <- format(steps$d$id),
                 "1 text of `x` is no canonical identifier of type uuid .*\\(first: element 2, \"bad\"\\)",
                 class = "kavo_warning_invalid")
  expect_identical(is.na(shown), c(FALSE, TRUE, FALSE))
  # Texts first keep the texts, identifiers after make them identifiers.
  texts <- data.table::rbindlist(list(data.table::data.table(id = "unknown"),
                                      data.table::data.table(id = as.character(steps$x))))
  expect_identical(texts$id, c("unknown", as.vector(steps$x)))
})

test_that("as_id() without a format lists the formats it reads, and no NA", {
  fixed_width <- id_formats()$format[!is.na(id_formats()$width)]
  expect_error(as_id("01ARZ3NDEKTSV4RRFFQ69G5FAV"),
               paste0(paste(sprintf("\"%s\"", fixed_width), collapse = ", "), ". id_detect"),
               fixed = TRUE, class = "kavo_error")
})

test_that("a comparison with identifiers of another type names the right side and the fix", {
  x <- as_id(uuid_generate(2), "uuid")
  u <- as_id(ulid_generate(2), "ulid")
  expect_error(x == u, "cannot compare identifiers of type uuid with ulid in `u`; id_recode\\(u, to = \"uuid\"\\)",
               class = "kavo_error")
})
