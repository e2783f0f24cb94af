#!/usr/bin/env bash
# Installs, as root on Debian, everything that building, testing and
# benchmarking kavo needs: R from Debian's packages, the R packages the tests
# and benchmarks use, compilers, CMake, GoogleTest, Google Benchmark, the
# sanitizer and libFuzzer runtimes, clang-format for the style check,
# OpenSSL's libcrypto with pkg-config, and checkbashisms (devscripts), which
# R CMD check needs to check configure, and a PostgreSQL server with its R
# driver for the database tests.
# Does nothing when all are present.
set -euo pipefail
packages=(
  r-base-core r-base-dev r-cran-testthat r-cran-roxygen2
  r-cran-bench r-cran-uuid r-cran-ids r-cran-openssl r-cran-base64enc
  r-cran-dbi r-cran-rsqlite r-cran-knitr r-cran-rmarkdown r-cran-pkgdown
  r-cran-vctrs r-cran-pillar r-cran-tibble r-cran-dplyr r-cran-bit64 r-cran-blob
  r-cran-data.table r-cran-jsonlite
  r-cran-rpostgresql postgresql
  g++ clang clang-format libclang-rt-14-dev cmake make pkg-config libssl-dev
  libgtest-dev libbenchmark-dev qpdf pandoc devscripts
)
"$(dirname "$0")/apt-install.sh" "${packages[@]}"
