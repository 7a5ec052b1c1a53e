#!/usr/bin/env bash
# Library-scale run, not part of CI: imports COPIES copies of the sample
# library (25,401 items each; the default 400 makes about ten million
# items), then prints the wall and CPU time of each eighth of the import
# (flat when the cost per item does not grow with the library), the import
# time, index size and query medians of
# bench_search_library, the peak memory of one `vesk search` with 1,000
# hits, and the peak memory of the desktop program showing the library in
# its library pane (under a virtual X server).
# Usage: bench/ten_million.sh [COPIES] [FOLDER]
#   (needs ./run.sh --prepare; FOLDER defaults to /tmp/vesk-10m and needs
#   about 25 GB for 400 copies)
set -euo pipefail
cd "$(dirname "$0")/.."

COPIES="${1:-400}"
FOLDER="${2:-/tmp/vesk-10m}"
SAMPLE="$PWD/build/share/vesk-library/sample"
BIN="$PWD/build/bin"
if ! [[ "$COPIES" =~ ^[1-9][0-9]*$ ]]; then
  echo "COPIES must be a positive number, not '$COPIES'." >&2
  exit 2
fi
if [ ! -x "$BIN/bench_search_library" ] || [ ! -f "$SAMPLE/books.txt" ]; then
  echo "Needs the Release build with the sample books: run ./run.sh --prepare first." >&2
  exit 2
fi

echo "== import and queries: $COPIES copies in $FOLDER"
VESK_SAMPLE_BOOKS="$SAMPLE" VESK_BENCH_COPIES="$COPIES" VESK_BENCH_DIR="$FOLDER" VESK_BENCH_FTS=0 \
  VESK_BENCH_PROGRESS=$(( (COPIES / 8 > 0 ? COPIES / 8 : 1) * $(grep -c . "$SAMPLE/books.txt") )) \
  /usr/bin/time -f "bench process: %e s wall, peak %M KB" \
  "$BIN/bench_search_library" --benchmark_filter='BM_Import|BM_Lucene/[01238]/' \
  --benchmark_repetitions=9 2>&1 | grep -E 'imported|BM_Import|_median|_p95|bench process' | awk '!/BM_Import/ || !seen++'
du -sh "$FOLDER/Data/Indices" "$FOLDER/Data/data.db" "$FOLDER/Data/XML"

echo "== one search with 1,000 hits and their snippets"
/usr/bin/time -f "vesk search: %e s wall, peak %M KB" \
  "$BIN/vesk" --data "$FOLDER" search 'الله' --json --limit 1000 2>&1 >/dev/null | tail -1

echo "== desktop program with the library in its library pane"
if command -v xvfb-run >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
  config="$(mktemp -d)"
  XDG_CONFIG_HOME="$config" VESK_TIME_FIRST_PAGE=1 timeout 300 \
    xvfb-run -a -s "-screen 0 1600x1000x24" /usr/bin/time -f "vesk-library: %e s wall, peak %M KB" \
    "$BIN/vesk-library" --library "$FOLDER" 2>&1 | grep -E 'first page|vesk-library:' || true
  rm -rf "$config"
else
  echo "xvfb-run is missing (package xvfb)"
fi
