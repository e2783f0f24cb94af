# Runs the testthat suite against the installed package and prints
# "R tests (<label>): N passed, N failed". Exits 1 when a test failed.
args <- commandArgs(trailingOnly = TRUE)
label <- if (length(args)) args[[1]] else "R"
suppressPackageStartupMessages({
  library(testthat)
  library(kavo)
})
results <- as.data.frame(test_dir("tests/testthat", package = "kavo", load_package = "installed",
                                  reporter = ProgressReporter$new(show_praise = FALSE),
                                  stop_on_failure = FALSE))
failed <- sum(results$failed) + sum(results$error)
passed <- sum(results$nb) - sum(results$failed) - sum(results$skipped)
cat(sprintf("R tests (%s): %d passed, %d failed\n", label, passed, failed))
writeLines(sprintf("%d %d", passed, failed), Sys.getenv("KAVO_COUNTS", "/dev/null"))
quit(status = if (failed > 0) 1 else 0)
