#!/usr/bin/env bash
# Installs the package from a private copy of the work tree into a library
# of one's own, so that several builds can run side by side without sharing
# object files:  tools/dev-install.sh /tmp/my-rlib
set -euo pipefail
lib=${1:?usage: tools/dev-install.sh LIBRARY}
root=$(cd "$(dirname "$0")/.." && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
mkdir -p "$lib" "$copy/kavo"
tar -C "$root" --exclude=./.git --exclude=./build --exclude='./core/build*' --exclude='*.o' --exclude='*.so' -cf - . | tar -C "$copy/kavo" -xf -
MAKEFLAGS=-j2 R CMD INSTALL --no-multiarch -l "$lib" "$copy/kavo"
