#!/usr/bin/env bash
# Regenerates NAMESPACE and man/ from the roxygen comments in R/.
set -euo pipefail
cd "$(dirname "$0")/.."
# roxygen sources the R code into a stand-in package, "roxygen_devtest",
# for which setOldClass() looks for an installed package of that name and
# warns that there is none: that warning says nothing about the package.
Rscript -e '
withCallingHandlers(
  roxygen2::roxygenise(load_code = "source"),
  warning = function(w) {
    if (grepl("roxygen_devtest", conditionMessage(w), fixed = TRUE)) invokeRestart("muffleWarning")
  })'
