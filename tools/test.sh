#!/usr/bin/env bash
# The test suite in steps. `bash tools/test.sh` runs every step in order;
# `bash tools/test.sh STEP...` runs the steps named. Each run ends with
# "N passed, N failed", counting the R tests of the runs made. See
# tests/README.md for where each kind of test lives.
usage() {
  cat <<'USAGE'
usage: bash tools/test.sh [STEP...]
steps, in the order a full run takes them:
  deps       install what is missing (tools/install-deps.sh; as root only)
  walls      no file of src/ includes another folder's private header
  style      every C++ file of src/ and core/ as .clang-format lays it out
             (tools/check-style.sh; --fix rewrites the files that differ)
  r          the package into build/rlib and the testthat suite against it
  core       the core, its headers and routines built with every warning
             as an error, and its GoogleTest suite through ctest
  fuzz       every libFuzzer target for a short run under ASan and UBSan
             (KAVO_FUZZ_SECONDS, default 15)
  sanitize   the package built with ASan and UBSan and the testthat suite
             again, with the sanitizer runtime preloaded into R
  gctorture  every routine under gctorture
  check      R CMD build (vignettes included) and R CMD check --as-cran
  site       the reference site (tools/site.sh), every page and article
  windows    tools/test-windows.sh, where that script exists
The steps r and sanitize run against a private PostgreSQL cluster, started
for them and stopped on exit; gctorture, check and site install the
package into build/rlib first when it is not there.
USAGE
}
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build
fuzz_seconds=${KAVO_FUZZ_SECONDS:-15}
jobs=2
status=0
step_failed() { echo "FAILED: $*"; status=1; }
all_steps=(deps walls style r core fuzz sanitize gctorture check site windows)

if [ $# -eq 0 ]; then
  steps=("${all_steps[@]}")
else
  case "$1" in -h | --help | help) usage; exit 0 ;; esac
  steps=("$@")
  for step in "${steps[@]}"; do
    case " ${all_steps[*]} " in
      *" $step "*) ;;
      *) echo "tools/test.sh: no step \"$step\"" >&2; usage >&2; exit 2 ;;
    esac
  done
fi
mkdir -p "$out"
rm -f "$out"/counts-*

# A PostgreSQL server of our own for tests/testthat/test-postgres.R, which
# skips without one. Its connection reaches every R run through KAVO_PG_*.
pg_started=
start_postgres() {
  [ -n "$pg_started" ] && return
  pg_started=1
  echo "== private PostgreSQL cluster"
  pg_dir=$(mktemp -d /tmp/kavo-pg.XXXXXX)
  trap '"$root"/tools/pg-cluster.sh stop "$pg_dir"' EXIT
  trap 'exit 130' INT TERM
  if pg_env=$(tools/pg-cluster.sh start "$pg_dir"); then
    eval "$pg_env"
    echo "PostgreSQL on socket $KAVO_PG_HOST, port $KAVO_PG_PORT"
  else
    step_failed "starting PostgreSQL"
  fi
}

# The package as users get it, in build/rlib.
install_package() {
  rm -rf "$out/rlib" && mkdir -p "$out/rlib"
  MAKEFLAGS=-j$jobs R CMD INSTALL --no-multiarch --preclean -l "$out/rlib" . >"$out/install.log" 2>&1 ||
    { cat "$out/install.log"; step_failed "R CMD INSTALL"; return 1; }
}
need_package() { [ -d "$out/rlib/kavo" ] || install_package; }

step_deps() {
  if [ "$(id -u)" = 0 ]; then tools/install-deps.sh || step_failed "installing dependencies"; fi
}

step_walls() {
  echo "== walls between the folders of src/"
  tools/check-walls.sh || step_failed "walls"
}

step_style() {
  echo "== C++ layout (clang-format)"
  tools/check-style.sh || step_failed "style"
}

step_r() {
  start_postgres
  echo "== R package and testthat suite"
  if install_package; then
    R_LIBS="$out/rlib" KAVO_COUNTS="$out/counts-plain" Rscript tools/r-tests.R plain || step_failed "R tests"
  fi
}

# The core alone.
step_core() {
  echo "== GoogleTest suite"
  if cmake -S core -B "$out/core" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVO_WERROR=ON >/dev/null &&
     cmake --build "$out/core" -j$jobs >"$out/core.log" 2>&1; then
    ctest --test-dir "$out/core" --output-on-failure -j$jobs || step_failed "ctest"
  else
    cat "$out/core.log"; step_failed "core build"
  fi
}

# Fuzzers, briefly, with the sanitizers fatal.
step_fuzz() {
  echo "== libFuzzer targets, ${fuzz_seconds}s each"
  if CXX=clang++ cmake -S core -B "$out/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVO_TESTS=OFF \
       -DKAVO_FUZZ=ON -DKAVO_SANITIZE=address,undefined >/dev/null &&
     cmake --build "$out/fuzz" -j$jobs >"$out/fuzz.log" 2>&1; then
    for target in "$out"/fuzz/fuzz_*; do
      [ -x "$target" ] || continue
      name=$(basename "$target")
      corpus=core/fuzz/corpus/${name#fuzz_}
      # Crashes and slow inputs are written under build/, not into the
      # working directory (the package's top, which R CMD check reads).
      artifacts=$out/fuzz-artifacts/$name
      mkdir -p "$out/corpus/$name" "$artifacts"
      dirs=("$out/corpus/$name"); [ -d "$corpus" ] && dirs+=("$corpus")
      if UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$target" -max_total_time="$fuzz_seconds" \
           -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix="$artifacts/" \
           "${dirs[@]}" >"$out/$name.log" 2>&1; then
        echo "$name: no finding ($(grep -c . "$out/$name.log") log lines)"
      else
        tail -40 "$out/$name.log"; step_failed "$name"
      fi
    done
  else
    cat "$out/fuzz.log"; step_failed "fuzzer build"
  fi
}

# The package under ASan and UBSan, R itself unchanged.
step_sanitize() {
  start_postgres
  echo "== R package under ASan and UBSan"
  asan_flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1"
  printf 'CXXFLAGS = %s\nCXX17FLAGS = %s\nLDFLAGS = -fsanitize=address,undefined\n' "$asan_flags" "$asan_flags" >"$out/Makevars-asan"
  rm -rf "$out/rlib-asan" && mkdir -p "$out/rlib-asan"
  libasan=$(g++ -print-file-name=libasan.so)
  # allocator_may_return_null: a request too large for memory then fails as it
  # does without the sanitizer (R reports it, and kavo's message is tested),
  # instead of aborting the process.
  if R_MAKEVARS_USER="$out/Makevars-asan" MAKEFLAGS=-j$jobs \
       R CMD INSTALL --no-multiarch --preclean --no-test-load -l "$out/rlib-asan" . >"$out/install-asan.log" 2>&1; then
    LD_PRELOAD="$libasan" ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:allocator_may_return_null=1 \
      UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      R_LIBS="$out/rlib-asan" KAVO_COUNTS="$out/counts-asan" Rscript tools/r-tests.R asan ||
      step_failed "R tests under sanitizers"
  else
    cat "$out/install-asan.log"; step_failed "sanitizer build"
  fi
  # Leave no sanitized objects behind for a later plain build.
  find src -name '*.o' -delete; rm -f src/*.so
}

# Every routine under gctorture: an unprotected object shows as a different
# result or a crash.
step_gctorture() {
  need_package || return
  echo "== routines under gctorture"
  R_LIBS="$out/rlib" Rscript tools/gctorture.R || step_failed "gctorture"
}

# The package check that CRAN runs, without the parts that need the network
# or LaTeX.
step_check() {
  need_package || return
  echo "== R CMD build and R CMD check --as-cran"
  rm -rf "$out/check" && mkdir -p "$out/check"
  if (cd "$out/check" && R CMD build "$root" >build.log 2>&1); then
    tarball=$(ls "$out"/check/kavo_*.tar.gz)
    if (cd "$out/check" && _R_CHECK_CRAN_INCOMING_=false _R_CHECK_CRAN_INCOMING_REMOTE_=false _R_CHECK_FUTURE_FILE_TIMESTAMPS_=false \
          _R_CHECK_FORCE_SUGGESTS_=false R_LIBS="$out/rlib" MAKEFLAGS=-j$jobs \
          R CMD check --as-cran --no-manual "$tarball" >check.log 2>&1); then
      sed -n '/^Status:/p' "$out/check/check.log"
      grep -q '^Status: OK\|^Status: [0-9]* NOTE' "$out/check/check.log" || { cat "$out/check/check.log"; step_failed "R CMD check"; }
      grep -B2 -A8 'NOTE$' "$out/check/check.log" | head -60
    else
      cat "$out/check/check.log"; step_failed "R CMD check"
    fi
  else
    cat "$out/check/build.log"; step_failed "R CMD build"
  fi
}

# The reference site, offline, from the package in build/rlib.
step_site() {
  need_package || return
  echo "== reference site"
  if KAVO_SITE_LIB="$out/rlib" tools/site.sh "$out/site" >"$out/site.log" 2>&1; then
    missing=()
    for rd in man/*.Rd; do
      page=$(basename "$rd" .Rd).html
      [ -s "$out/site/reference/$page" ] || missing+=("reference/$page")
    done
    for article in kavo choosing; do
      [ -s "$out/site/articles/$article.html" ] || missing+=("articles/$article.html")
    done
    if [ ${#missing[@]} -eq 0 ]; then
      echo "site: $(ls man/*.Rd | wc -l) reference pages and 2 articles"
    else
      step_failed "site pages missing: ${missing[*]}"
    fi
  else
    tail -40 "$out/site.log"; step_failed "reference site"
  fi
}

# The Windows checks live in their own script.
step_windows() {
  [ -f tools/test-windows.sh ] || return 0
  echo "== Windows"
  bash tools/test-windows.sh || step_failed "Windows"
}

for step in "${steps[@]}"; do "step_$step"; done

passed=0; failed=0
for f in "$out"/counts-*; do
  [ -f "$f" ] || continue
  read -r p q <"$f"; passed=$((passed + p)); failed=$((failed + q))
done
[ "$status" = 0 ] || [ "$failed" -gt 0 ] || failed=$((failed + 1))
echo "$passed passed, $failed failed"
exit $status
