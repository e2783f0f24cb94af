#!/usr/bin/env bash
# The Windows step of the test suite, run on Debian with its mingw-w64 cross
# compiler and wine64 (tools/install-deps-windows.sh installs them):
#   1. fetches the sources of Debian's openssl and googletest packages with
#      apt-get source, through a sources file of our own under build/windows/
#      (the system's entries with deb-src added); nothing is written into
#      the repository or the system's apt configuration;
#   2. builds from them, with the cross compiler, a static libcrypto with
#      only what kavo uses (its digests; no TLS, no engines, no modules, no
#      programs) and GoogleTest, into build/windows/sysroot;
#   3. runs configure.win as R does on Windows, builds every object of the
#      Makevars.win it writes with its flags and links them into a DLL with
#      its libraries; the .Call routine files, which need R itself to link,
#      are only compiled with -fsyntax-only against R's headers;
#   4. cross-compiles the core (core/CMakeLists.txt, with the toolchain file
#      core/cmake/mingw-w64.cmake and the native build's warning flags) and
#      runs its GoogleTest suite under wine64 through ctest.
# What it builds stays in build/windows, so that a second run only rebuilds
# what changed; wine's prefix is made afresh in /tmp and removed. mingw-w64 links Microsoft's older C runtime (msvcrt), not
# the UCRT that R 4.2 and later use: this checks compilation and the Windows
# API paths, not R's runtime. Exits nonzero when any part fails.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/windows
sysroot=$out/sysroot
jobs=2
host=x86_64-w64-mingw32
status=0
step_failed() { echo "FAILED: $*"; status=1; }
started=$SECONDS
mark=$SECONDS
took() { echo "($((SECONDS - mark)) s)"; mark=$SECONDS; }

if [ "$(id -u)" = 0 ]; then tools/install-deps-windows.sh || step_failed "installing the Windows tools"; fi
mkdir -p "$out/src" "$sysroot"

# 1. Sources. apt-get runs with a private sources directory, lists and cache,
#    so the system's own lists stay as they are.
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$out/apt/sources"
             -o "Dir::State::Lists=$out/apt/lists" -o "Dir::Cache=$out/apt/cache"
             -o APT::Sandbox::User=root -qq)
write_sources() {
  rm -rf "$out/apt" && mkdir -p "$out/apt/sources" "$out/apt/lists/partial" "$out/apt/cache/archives/partial"
  # deb822 entries, as Debian 12 writes them: Types gains deb-src. The
  # security archive is left out: the main archive's release is enough for
  # a test build, and its mirrors do not always serve sources.
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ && !/(^|\n)Enabled: *no/ && !/security/ {
           sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb deb-src"); print }' "$file" >>"$out/apt/sources/kavo.sources"
  done
  # One-line entries, as older systems write them.
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n '/security/d; s/^deb \(.*\)/deb-src \1/p' "$file" >>"$out/apt/sources/kavo.list"
  done
}
fetch_sources() {
  local missing=() package
  for package in openssl googletest; do
    ls -d "$out/src/$package"-*/ >/dev/null 2>&1 || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  write_sources
  apt-get "${apt_options[@]}" update &&
    (cd "$out/src" && apt-get "${apt_options[@]}" source "${missing[@]}") || return 1
  # The unpacked trees are all later runs use.
  rm -rf "$out/apt" "$out"/src/*.tar.* "$out"/src/*.dsc
}

# 2. libcrypto and GoogleTest for Windows. A stamp holds the source
#    directory and options of the build in place; another one rebuilds.
openssl_options=(
  no-shared no-module no-legacy no-engine no-dso no-async no-sock no-ui-console no-tests
  no-autoload-config no-deprecated no-ssl no-tls no-dtls no-srp no-psk no-srtp no-comp
  no-ocsp no-cms no-ts no-ct no-cmp no-rfc3779 no-aria no-bf no-camellia no-cast no-chacha
  no-poly1305 no-dh no-dsa no-ec no-gost no-idea no-mdc2 no-rc2 no-rc4 no-rc5 no-rmd160
  no-seed no-siphash no-sm2 no-sm3 no-sm4 no-whirlpool no-scrypt no-ocb no-multiblock
  no-padlockeng no-capieng
)
build_openssl() {
  local source stamp want
  source=$(ls -d "$out"/src/openssl-*/ | tail -n 1) || return 1
  stamp=$sysroot/openssl.stamp
  want="$(basename "$source") ${openssl_options[*]}"
  if [ -f "$sysroot/lib/libcrypto.a" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$want" ]; then
    echo "libcrypto: built before ($(basename "$source"))"; return 0
  fi
  rm -rf "$out/openssl-build" "$stamp" && mkdir -p "$out/openssl-build"
  # Only the library: libssl and the openssl program are not built.
  if ! (cd "$out/openssl-build" &&
        "$source/Configure" mingw64 --cross-compile-prefix=$host- --prefix="$sysroot" --libdir=lib \
          "${openssl_options[@]}" &&
        make -j$jobs build_generated libcrypto.a && make libcrypto.pc LIBS=libcrypto.a) \
       >"$out/openssl.log" 2>&1; then
    tail -n 40 "$out/openssl.log"; return 1
  fi
  mkdir -p "$sysroot/lib/pkgconfig" "$sysroot/include/openssl" &&
    cp "$out/openssl-build/libcrypto.a" "$sysroot/lib/" &&
    cp "$out/openssl-build/libcrypto.pc" "$sysroot/lib/pkgconfig/" &&
    cp "$source"/include/openssl/*.h "$out"/openssl-build/include/openssl/*.h "$sysroot/include/openssl/" &&
    echo "$want" >"$stamp" && echo "libcrypto: built $(basename "$source")"
}
build_googletest() {
  local source stamp want
  source=$(ls -d "$out"/src/googletest-*/ | tail -n 1) || return 1
  stamp=$sysroot/googletest.stamp
  want=$(basename "$source")
  if [ -f "$sysroot/lib/libgtest.a" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$want" ]; then
    echo "GoogleTest: built before ($want)"; return 0
  fi
  rm -rf "$out/googletest-build" "$stamp"
  if ! (cmake -S "$source" -B "$out/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$root/core/cmake/mingw-w64.cmake" \
          -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sysroot" -DBUILD_GMOCK=OFF \
          -Dgtest_disable_pthreads=ON &&
        cmake --build "$out/googletest-build" -j$jobs --target install) >"$out/googletest.log" 2>&1; then
    tail -n 40 "$out/googletest.log"; return 1
  fi
  echo "$want" >"$stamp" && echo "GoogleTest: built $want"
}

# 3. The package's build files as R on Windows uses them. configure.win runs
#    in a scratch copy, so src/ keeps no Makevars.win; it finds libcrypto
#    through pkg-config, as with Rtools.
build_package_objects() {
  local pkg=$out/pkg r_include
  r_include=$(Rscript -e 'cat(R.home("include"))') || return 1
  mkdir -p "$pkg/src" && cp src/Makevars.in "$pkg/src/" || return 1
  (cd "$pkg" && PKG_CONFIG_LIBDIR="$sysroot/lib/pkgconfig" PKG_CONFIG_PATH= sh "$root/configure.win") || return 1
  # R compiles in src/ (hence Makevars' -I.) with Rtools' flags; the DLL is
  # linked as R links a package's, without R itself.
  cat >"$pkg/build.mk" <<'MAKE'
include Makevars.win
ROUTINES = $(filter %routines.o,$(OBJECTS))
CORE = $(filter-out $(ROUTINES),$(OBJECTS))
FLAGS = -std=gnu++17 -I"$(R_INCLUDE)" -DNDEBUG $(PKG_CPPFLAGS) -I$(SRC) -O2 -Wall -mfpmath=sse -msse2 -mstackrealign
all: kavo.dll $(ROUTINES:.o=.syntax)
$(CORE): %.o: $(SRC)/%.cpp
	@mkdir -p $(@D)
	$(CXX) $(FLAGS) -c $< -o $@
$(ROUTINES:.o=.syntax): %.syntax: $(SRC)/%.cpp
	@mkdir -p $(@D)
	$(CXX) $(FLAGS) -fsyntax-only $< && touch $@
kavo.dll: $(CORE)
	$(CXX) -shared -static-libgcc -static-libstdc++ -o $@ $(CORE) $(PKG_LIBS)
print-core:
	@echo $(CORE)
MAKE
  make -C "$pkg/src" -f ../build.mk -j$jobs CXX=$host-g++-posix SRC="$root/src" R_INCLUDE="$r_include" \
    >"$out/package.log" 2>&1 || { grep -B2 -A12 'error' "$out/package.log" | head -80; return 1; }
  echo "package objects: $(grep -c '^ *[a-z_/0-9]*\.o' "$pkg/src/Makevars.win") in Makevars.win;" \
    "$(find "$pkg/src" -name '*.syntax' | wc -l) routine files parsed; kavo.dll linked"
  grep -A3 'warning:' "$out/package.log" | head -40
  # Without pkg-config, configure.win names the libraries of Rtools'
  # libcrypto itself (which are on Rtools' default paths, as -L stands in
  # for here): the same objects must link with them too.
  local objects libs
  mkdir -p "$pkg/fallback/src" "$pkg/fallback/bin" && cp src/Makevars.in "$pkg/fallback/src/" &&
    printf '#!/bin/sh\nexec %s "$@"\n' "$(command -v sed)" >"$pkg/fallback/bin/sed" &&
    chmod +x "$pkg/fallback/bin/sed" &&
    (cd "$pkg/fallback" && PATH="$pkg/fallback/bin" "$(command -v sh)" "$root/configure.win") || return 1
  libs=$(sed -n 's/^PKG_LIBS = //p' "$pkg/fallback/src/Makevars.win")
  objects=$(cd "$pkg/src" && make -s -f ../build.mk print-core)
  # shellcheck disable=SC2086
  (cd "$pkg/src" && $host-g++-posix -shared -static-libgcc -static-libstdc++ -o ../fallback/kavo.dll \
     $objects -L"$sysroot/lib" $libs) || return 1
  echo "kavo.dll linked with configure.win's libraries for a libcrypto without pkg-config"
}

# 4. The core and its tests under wine, in a wine prefix of our own.
test_core() {
  if ! (cmake -S core -B "$out/core" -DCMAKE_TOOLCHAIN_FILE="$root/core/cmake/mingw-w64.cmake" \
          -DCMAKE_FIND_ROOT_PATH="$sysroot" -DOPENSSL_USE_STATIC_LIBS=TRUE \
          -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$out/core-configure.log" &&
        cmake --build "$out/core" -j$jobs) >"$out/core.log" 2>&1; then
    cat "$out/core-configure.log"; grep -B2 -A12 'error' "$out/core.log" | head -80; return 1
  fi
  grep -A3 'warning:' "$out/core.log" | head -40
  # A wine prefix of this run's own, outside the tree: its drive z: is a
  # link to /, which R CMD build, copying the tree with links followed,
  # would walk into. No .NET or HTML engine: the tests need neither, and
  # wine would otherwise look for them when it makes the prefix.
  local result=0 prefix
  prefix=$(mktemp -d /tmp/kavo-wine.XXXXXX) || return 1
  export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  ctest --test-dir "$out/core" --output-on-failure || result=1
  grep -h 'tests from .* ran\|^\[  SKIPPED' "$out/core/Testing/Temporary/LastTest.log"
  # wineserver lingers for a moment after the last program: wait for it, so
  # that nothing of the step outlives it, then remove the prefix.
  "$(dirname "$(grep -m1 '^KAVO_WINE64:' "$out/core/CMakeCache.txt" | cut -d= -f2)")/wineserver" -w 2>/dev/null
  rm -rf "$prefix"
  return $result
}

echo "== Windows: sources of openssl and googletest"
if fetch_sources; then
  echo "== Windows: libcrypto and GoogleTest for $host"
  build_openssl || step_failed "libcrypto for Windows"
  build_googletest || step_failed "GoogleTest for Windows"
else
  step_failed "apt-get source openssl googletest"
fi
took
echo "== Windows: configure.win and the objects of Makevars.win"
[ -f "$sysroot/lib/libcrypto.a" ] && build_package_objects || step_failed "package objects for Windows"
took
echo "== Windows: core GoogleTest suite under wine64"
[ -f "$sysroot/lib/libgtest.a" ] && [ -f "$sysroot/lib/libcrypto.a" ] && test_core ||
  step_failed "core tests under wine"
took
echo "Windows step: $((SECONDS - started)) s, $([ $status = 0 ] && echo passed || echo failed)"
exit $status
