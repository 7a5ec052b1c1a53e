#!/usr/bin/env bash
# build-library.sh VESK LIBRARY: builds the sample library into LIBRARY/Data
# with the vesk tool VESK: fetches the npm packages (once), writes the book
# and library XML files, imports the books as library 5 (book 1 is the Arabic
# Quran) and the library files (libraries 5 and 6). The library is built in a
# temporary folder and moved into place only when complete.
set -euo pipefail
VESK="$(realpath "$1")"
LIBRARY="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
CACHE="$("$HERE/fetch-packages.sh")"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

node "$HERE/build-books.mjs" --packages "$CACHE" --out "$WORK/books"
mkdir -p "$WORK/library"
cd "$WORK/books"
# shellcheck disable=SC2046 # one book file per line, no blanks in the names
"$VESK" --data "$WORK/library" import --library 5 $(cat books.txt) >/dev/null
"$VESK" --data "$WORK/library" import --library-file library5.xml --library-file library6.xml >/dev/null

mkdir -p "$LIBRARY"
if [ -d "$LIBRARY/Data" ]; then
  # Keep whatever was there; an empty catalogue is simply replaced.
  if [ -n "$(ls -A "$LIBRARY/Data/XML" 2>/dev/null)" ]; then
    mv "$LIBRARY/Data" "$LIBRARY/Data.previous.$(date +%Y%m%d%H%M%S)"
  else
    rm -rf "$LIBRARY/Data"
  fi
fi
mv "$WORK/library/Data" "$LIBRARY/Data"
echo "Sample library built in $LIBRARY/Data" >&2
