#!/usr/bin/env bash
# Every C++ file of src/ and core/ as clang-format 14 lays it out under the
# repository's .clang-format. Fails naming the files that differ;
# `tools/check-style.sh --fix` rewrites them in place.
set -uo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format) ||
  { echo "check-style: clang-format 14 not found" >&2; exit 2; }

mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'core/*.cpp' 'core/*.h')
if [ "${1:-}" = --fix ]; then
  "$format" -i "${files[@]}"
  exit
fi
differ=()
for file in "${files[@]}"; do
  "$format" --dry-run --Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "check-style: ${#differ[@]} of ${#files[@]} files differ from .clang-format" \
    "(tools/check-style.sh --fix rewrites them):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "check-style: ${#files[@]} files follow .clang-format"
