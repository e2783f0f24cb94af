# Help pages that make texts from the compiled code's facts when they are
# shown (R/doc-facts.R): each renders, as text and as HTML, and shows them.

# A help page of the installed package as plain text and as HTML without
# its tags, each on one line.
help_texts <- function(rd) {
  old <- options(useFancyQuotes = FALSE)
  on.exit(options(old))
  text <- utils::capture.output(tools::Rd2txt(rd, out = stdout(), options = list(underline_titles = FALSE, code_quote = FALSE)))
  html <- utils::capture.output(tools::Rd2HTML(rd, out = stdout(), package = "kavo"))
  html <- gsub("&quot;", "\"", gsub("<[^>]*>", "", html), fixed = TRUE)
  vapply(list(text = text, html = html), function(lines) gsub("\\s+", " ", paste(lines, collapse = " ")), "")
}

test_that("help pages show the time ranges and formats of the compiled code", {
  db <- tools::Rd_db("kavo")
  made <- names(db)[vapply(db, function(rd) any(grepl("\\Sexpr", as.character(rd), fixed = TRUE)), NA)]
  expect_true(length(made) > 0L)
  for (page in made) expect_false(any(grepl("Sexpr", help_texts(db[[page]]), fixed = TRUE)), label = page)

  facts <- kavo:::format_facts()
  bound <- kavo:::word_list(sprintf("\"%s\"", kavo:::bound_formats()))
  shows <- function(page, texts) {
    for (shown in help_texts(db[[page]])) {
      for (t in texts) expect_true(grepl(t, shown, fixed = TRUE), label = paste(page, "shows", t))
    }
  }
  shows("ksuid_generate.Rd", facts$range[c("ksuid", "xid", "objectid")])
  shows("ulid_generate.Rd", facts$range["ulid"])
  shows("upid_generate.Rd", facts$range["upid"])
  shows("uuid_generate.Rd", facts$range[c("uuid6", "uuid7")])
  shows("typeid_generate.Rd", facts$range["uuid7"])
  shows("scru128_generate.Rd", facts$range[c("scru128", "scru64")])
  shows("id_lower_bound.Rd", c(bound, "256 milliseconds for SCRU64; seconds for KSUID"))
})
