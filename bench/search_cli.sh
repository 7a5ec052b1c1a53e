#!/usr/bin/env bash
# The command-line row of the speed table: `vesk search QUERY --json --limit
# 1000` against sqlite3 with FTS5 and snippet(), and against a Xapian tool
# making MSet::snippet snippets, whole processes taking turns, each figure
# as min / median / max in ms; with valgrind installed, also the
# instructions each process runs (callgrind, one run each).
# Usage: bench/search_cli.sh RUNS LIBRARY [QUERY]   (QUERY default الله)
# VESK_EARLIER=BINARY times another build of vesk in the same turns.
# LIBRARY is a folder bench_search_library made (its Data, fts.db) with a
# Xapian database beside them (xapian/), as bench/side_by_side.sh leaves them.
# Pin it to cores of its own for steady figures: taskset -c 2,3 bench/search_cli.sh ...
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS="${1:?RUNS}"
LIBRARY="${2:?LIBRARY}"
QUERY="${3:-الله}"
BIN="$PWD/build/bin"
if ! [[ "$RUNS" =~ ^[1-9][0-9]*$ ]]; then
  echo "RUNS must be a positive number, not '$RUNS'." >&2
  exit 2
fi
for need in "$LIBRARY/Data/data.db" "$LIBRARY/fts.db" "$LIBRARY/xapian"; do
  [ -e "$need" ] || { echo "$need is missing: run bench/side_by_side.sh first." >&2; exit 2; }
done

vesk=("$BIN/vesk" --data "$LIBRARY" search "$QUERY" --json --limit 1000)
fts=(sqlite3 "$LIBRARY/fts.db" "SELECT bookId, itemNo, snippet(items, 0, '[', ']', '…', 12) FROM items
  WHERE items MATCH '$QUERY' ORDER BY rank LIMIT 1000;")
xapian=("$BIN/bench_xapian" snippets "$LIBRARY/xapian" 1000 "$QUERY")
contenders=(vesk fts xapian)
if [ -n "${VESK_EARLIER:-}" ]; then
  earlier=("$VESK_EARLIER" --data "$LIBRARY" search "$QUERY" --json --limit 1000)
  contenders+=(earlier)
fi

ns() { date +%s%N; }
# min / median / max of the numbers on standard input
spread() { sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "min %.4g  median %.4g  max %.4g\n", v[1], m, v[NR] }'; }

times="$(mktemp -d)"
trap 'rm -rf "$times"' EXIT
for run in $(seq "$RUNS"); do
  for who in "${contenders[@]}"; do
    declare -n command="$who"
    start=$(ns)
    "${command[@]}" >/dev/null
    echo $(( ($(ns) - start) / 1000 )) >> "$times/$who"
  done
done
echo "vesk search:  $(awk '{ print $1 / 1000 }' "$times/vesk" | spread)"
echo "sqlite3 FTS5: $(awk '{ print $1 / 1000 }' "$times/fts" | spread)"
echo "Xapian tool:  $(awk '{ print $1 / 1000 }' "$times/xapian" | spread)"
if [ -n "${VESK_EARLIER:-}" ]; then
  echo "earlier vesk: $(awk '{ print $1 / 1000 }' "$times/earlier" | spread)"
fi

if command -v valgrind >/dev/null; then
  for who in "${contenders[@]}"; do
    declare -n command="$who"
    valgrind --tool=callgrind --callgrind-out-file="$times/$who.out" "${command[@]}" >/dev/null 2>"$times/$who.err"
    echo "$who instructions: $(sed -n 's/.*refs: *//p' "$times/$who.err")"
  done
fi
