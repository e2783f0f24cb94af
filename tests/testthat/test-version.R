# The package's version and its NEWS agree.

test_that("the package version is the top section of NEWS.md, and sections count down", {
  news <- system.file("NEWS.md", package = "kavo")
  skip_if(!nzchar(news), "NEWS.md is not installed")
  headings <- grep("^# ", readLines(news), value = TRUE)
  expect_identical(headings[1], sprintf("# kavo %s", packageVersion("kavo")))
  expect_true(all(grepl("^# kavo [0-9]+\\.[0-9]+\\.[0-9]+$", headings)))
  versions <- package_version(sub("^# kavo ", "", headings))
  expect_true(all(versions[-length(versions)] > versions[-1]))
})
