#!/usr/bin/env bash
# Installs, as root on Debian, the packages named that are not installed yet,
# without recommended packages; does nothing when all are present.
# Used by tools/install-deps.sh and tools/install-deps-windows.sh.
set -euo pipefail
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
