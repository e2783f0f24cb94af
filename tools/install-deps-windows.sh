#!/usr/bin/env bash
# Installs, as root on Debian, what the Windows step (tools/test-windows.sh)
# needs beyond tools/install-deps.sh: the mingw-w64 cross compiler with zlib
# (which Rtools' libcrypto links, and configure.win names), wine64 to
# run its programs, and dpkg-dev and perl to unpack Debian's source packages
# and configure OpenSSL. Does nothing when all are present.
set -euo pipefail
packages=(g++-mingw-w64-x86-64 libz-mingw-w64-dev wine64 dpkg-dev perl make cmake pkg-config)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
