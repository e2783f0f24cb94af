# Help pages that make texts from the compiled code's facts when they are
# shown (R/doc-facts.R): each renders, and shows the facts.

# A help page of the installed package as plain text, on one line.
help_text <- function(rd) {
  old <- options(useFancyQuotes = FALSE)
  on.exit(options(old))
  lines <- utils::capture.output(tools::Rd2txt(rd, out = stdout(), options = list(underline_titles = FALSE)))
  gsub("\\s+", " ", paste(lines, collapse = " "))
}

test_that("help pages show the time ranges and formats of the compiled code", {
  db <- tools::Rd_db("kavo")
  made <- names(db)[vapply(db, function(rd) any(grepl("\\Sexpr", as.character(rd), fixed = TRUE)), NA)]
  expect_true(length(made) > 0L)
  for (page in made) {
    text <- help_text(db[[page]])
    expect_false(grepl("Sexpr", text, fixed = TRUE), label = page)
  }
  facts <- kavo:::format_facts()
  shows <- function(page, texts) {
    text <- help_text(db[[page]])
    for (t in texts) expect_true(grepl(t, text, fixed = TRUE), label = paste(page, "shows", t))
  }
  shows("ksuid_generate.Rd", facts$range[c("ksuid", "xid", "objectid")])
  shows("ulid_generate.Rd", facts$range["ulid"])
  shows("upid_generate.Rd", facts$range["upid"])
  shows("uuid_generate.Rd", facts$range[c("uuid6", "uuid7")])
  shows("typeid_generate.Rd", facts$range["uuid7"])
  shows("scru128_generate.Rd", facts$range[c("scru128", "scru64")])
  shows("id_lower_bound.Rd", c(sprintf("\"%s\"", kavo:::bound_formats()), "256 milliseconds for SCRU64"))
})
