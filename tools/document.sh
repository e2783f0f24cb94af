#!/usr/bin/env bash
# Regenerates NAMESPACE and man/ from the roxygen comments in R/.
set -euo pipefail
cd "$(dirname "$0")/.."
Rscript -e 'roxygen2::roxygenise(load_code = "source")'
