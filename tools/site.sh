#!/usr/bin/env bash
# Builds the reference site with pkgdown into build/site (or the folder
# given as the first argument), offline: pkgdown is told that there is no
# network, so it asks no package repository for links or release dates.
# The package is installed into a temporary library first, unless
# KAVO_SITE_LIB names a library that already holds it. Any warning fails
# the build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dest=${1:-$root/build/site}
lib=${KAVO_SITE_LIB:-}
if [ -z "$lib" ]; then
  lib=$(mktemp -d)
  trap 'rm -rf "$lib"' EXIT
  bash tools/dev-install.sh "$lib" >"$lib/install.log" 2>&1 || { cat "$lib/install.log"; exit 1; }
fi
rm -rf "$dest"
R_LIBS="$lib${R_LIBS:+:$R_LIBS}" KAVO_SITE_DEST="$dest" Rscript --no-init-file -e '
options(pkgdown.internet = FALSE, warn = 1)
dest <- Sys.getenv("KAVO_SITE_DEST")
withCallingHandlers(
  pkgdown::build_site(".", install = FALSE, new_process = FALSE, preview = FALSE,
                      override = list(destination = dest)),
  warning = function(w) stop("pkgdown warned: ", conditionMessage(w), call. = FALSE)
)
'
echo "site: $dest"
