#!/usr/bin/env bash
# Walls between the folders of src/: a file includes headers of its own
# folder, the chief header src/kavo.h, the R host header src/kavo_host.h
# and the headers of src/shared, which hold what several folders share.
# A folder's other headers are its own; including one from another folder
# fails this check, naming the file and the header.
set -uo pipefail
cd "$(dirname "$0")/../src"
status=0
while IFS= read -r file; do
  folder=$(dirname "$file")
  while IFS= read -r header; do
    target=$(realpath -m --relative-to=. "$folder/$header")
    [ -f "$target" ] || target=$(realpath -m --relative-to=. "$header")
    case "$target" in
      kavo.h | kavo_host.h | shared/*) continue ;;
    esac
    # A file of src/shared may include only shared headers and kavo.h.
    if [ "$folder" != shared ] && [ "$(dirname "$target")" = "$folder" ]; then continue; fi
    echo "src/$file includes src/$target, private to $(dirname "$target")/"
    status=1
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | LC_ALL=C sort)
[ "$status" = 0 ] && echo "walls: no file includes another folder's private header"
exit $status
