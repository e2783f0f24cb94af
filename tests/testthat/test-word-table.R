# The built-in word lists.

test_that("both lists come whole and in order", {
  words <- word_table("niceware_words")
  expect_length(words, 65536)
  expect_identical(words[c(1, 2, 65536)], c("a", "aah", "zyzzyva"))
  expect_false(is.unsorted(words, strictly = TRUE))
  expect_identical(max(nchar(words)), 28L)
  block <- word_table("sqids_blocklist")
  expect_length(block, 560)
  expect_identical(Encoding(block[1]), "unknown") # plain ASCII carries no mark
})

test_that("table names are checked", {
  expect_error(word_table(c("a", "b")), "`name` must be a single string", class = "kavo_error")
  expect_error(word_table(1), "`name` must be a single string")
  expect_error(word_table(NA_character_), "`name` is missing (NA)", fixed = TRUE)
  expect_error(word_table("Niceware_words"),
               "`name` must be one of \"niceware_words\", \"sqids_blocklist\", not \"Niceware_words\"",
               fixed = TRUE)
})
