#!/usr/bin/env bash
# Installs, as root on Debian, what the Windows step (tools/test-windows.sh)
# needs beyond tools/install-deps.sh: the mingw-w64 cross compiler with zlib
# (which Rtools' libcrypto links, and configure.win names), wine64 to
# run its programs, and dpkg-dev and perl to unpack Debian's source packages
# and configure OpenSSL. Does nothing when all are present.
set -euo pipefail
packages=(g++-mingw-w64-x86-64 libz-mingw-w64-dev wine64 dpkg-dev perl make cmake pkg-config)
"$(dirname "$0")/apt-install.sh" "${packages[@]}"
