# The byte planes behind identifier vectors where they come from outside
# kavo's own making: lists an earlier version kept (read back by readRDS()),
# and planes whose attributes were changed in place. They are read as bytes
# from outside are read, and never crash R or give a wrong identifier.

# A list of planes as an earlier version kept it: `columns` holds one raw
# vector of bytes per element, `flags` the presence flags.
earlier_list <- function(columns, flags, format, prefix = NULL) {
  planes <- lapply(seq_along(columns[[1]]), function(k) as.raw(vapply(columns, `[[`, 1, k)))
  structure(c(planes, list(as.raw(flags))), format = format, prefix = prefix, class = "kavo_id")
}

test_that("an earlier version's planes are checked element by element", {
  ok <- as_id("0ujtsYcgvSTl8PAuAdqWYSMnLOv", "ksuid")
  cases <- list(
    # SCRU64 bytes of 36^12 or more have no text.
    scru64_no_text = list(earlier_list(list(rep(255, 8), rep(1, 8)), c(1, 1), "scru64"),
                          c(TRUE, FALSE)),
    flag_two = list(earlier_list(list(1:16, 1:16, 1:16), c(2, 1, 0), "uuid"),
                    c(TRUE, FALSE, TRUE)),
    flag_255 = list(earlier_list(list(as.integer(id_to_raw(ok))), 255, "ksuid"), TRUE))
  for (name in names(cases)) {
    old <- cases[[name]][[1]]
    absent <- cases[[name]][[2]]
    expect_warning(x <- as_id(old), "1 element of `x` holds no identifier .*first: element 1\\)",
                   class = "kavo_warning_invalid", label = name)
    expect_identical(is.na(x), absent, label = name)
    expect_true(anyNA(x), label = name)
    expect_identical(is.na(as.character(x)), absent, label = name)
    expect_identical(x == x, ifelse(absent, NA, TRUE), label = name)
    expect_identical(is.na(id_sort_key(x)), absent, label = name)
    expect_identical(vapply(id_to_raw(x, as = "list"), is.null, TRUE), absent, label = name)
    expect_identical(rank(x, na.last = "keep"), rank(ifelse(absent, NA, 1), na.last = "keep"),
                     label = name)
    # Read in place, without as_id(), it says the same.
    expect_warning(expect_identical(is.na(old), absent), class = "kavo_warning_invalid",
                   label = name)
  }
  # What is valid reads as it did.
  valid <- earlier_list(list(1:8, rep(0, 8)), c(1, 0), "scru64")
  expect_silent(x <- as_id(valid))
  expect_identical(id_to_raw(x, as = "list"), list(as.raw(1:8), NULL))
})

test_that("an earlier version's TypeID prefix is checked by the format's rule", {
  suffix <- "01h455vb4pex5vsknk084sn02q"
  bytes <- as.integer(id_to_raw(as_id(suffix, "typeid")))
  good <- as_id(earlier_list(list(bytes), 1, "typeid", prefix = "user_account"))
  expect_identical(as.character(good), paste0("user_account_", suffix))
  expect_true(id_valid(good))
  expect_identical(as.character(as_id(earlier_list(list(bytes), 1, "typeid"))), suffix)
  for (prefix in c(strrep("a", 64), strrep("a", 100), "Bad Prefix!", "_user", "user_")) {
    old <- earlier_list(list(bytes), 1, "typeid", prefix = prefix)
    expect_error(as_id(old), "`x` .*attribute \"prefix\" is no TypeID prefix", class = "kavo_error",
                 label = prefix)
    expect_error(is.na(old), "no TypeID prefix", class = "kavo_error", label = prefix)
  }
})

test_that("planes whose format was changed in place never read past their end", {
  skip_if_not_installed("data.table")
  texts <- c("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", "01890a5d-ac96-774b-bcce-b302099a8057")
  # A wider format: the planes are too few for it.
  for (format in c("ksuid", "nanoid", "nope")) {
    x <- as_id(texts, "uuid")
    data.table::setattr(kavo:::planes_of(x), "format", format)
    expect_error(x[[1]], "no longer match their attribute \"format\"", class = "kavo_error",
                 label = format)
    expect_error(paste(unclass(x)), "no longer match", label = format)
  }
  # A format of the same width: kavo reads the vector as a UUID vector,
  # whose texts now are none, and says so.
  x <- as_id(texts, "uuid")
  data.table::setattr(kavo:::planes_of(x), "format", "scru128")
  expect_warning(first <- x[[1]], "no canonical identifier of type uuid", class = "kavo_warning_invalid")
  expect_true(is.na(first))
})
