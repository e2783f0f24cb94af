# Makes COUNT CUID2s (default ten million) in batches of a million in one R
# process and counts the duplicates among them; too slow for every test run,
# where the suite checks a smaller count.
#
#   R_LIBS=<library> Rscript tools/cuid2-unique.R [COUNT]
suppressPackageStartupMessages(library(kavo))
args <- commandArgs(trailingOnly = TRUE)
count <- if (length(args) > 0) as.numeric(args[[1]]) else 1e7
batch <- 1e6
made <- character()
seconds <- system.time({
  while (length(made) < count) {
    made <- c(made, cuid2_generate(min(batch, count - length(made))))
  }
})[["elapsed"]]
cat(sprintf("%.0f CUID2s in %.1f s; %d duplicates; %d not of status 3\n", length(made), seconds,
            sum(duplicated(made)), sum(cuid2_status(made) != 3L)))
quit(status = if (anyDuplicated(made) > 0L) 1L else 0L)
