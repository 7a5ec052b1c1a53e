#!/usr/bin/env bash
# The speed table of the library, each row measured against its contender
# in one run, the two taking turns (interleaved repetitions), on the sample
# library and on 40 copies of it (about a million items), with Xapian and
# Lucene 4.10 over the same folded items as contenders (their packages are
# installed when missing). Prints min / median / max of every figure. Not
# part of CI: a full run takes about half an hour and 15 GB in FOLDER.
# Usage: bench/side_by_side.sh [RUNS] [FOLDER] [COPIES]   (default 5, /tmp/vesk-side, 40)
# Needs ./run.sh --prepare (the Release tree with the sample books) and
# python3 and sqlite3 for the FTS5 contenders.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS="${1:-5}"
FOLDER="${2:-/tmp/vesk-side}"
COPIES="${3:-40}"
BIN="$PWD/build/bin"
SAMPLE="$PWD/build/share/vesk-library/sample"
if ! [[ "$RUNS" =~ ^[1-9][0-9]*$ ]]; then
  echo "RUNS must be a positive number, not '$RUNS'." >&2
  exit 2
fi
if [ ! -x "$BIN/bench_search_library" ] || [ ! -f "$SAMPLE/books.txt" ]; then
  echo "Needs the Release build with the sample books: run ./run.sh --prepare first." >&2
  exit 2
fi
for tool in python3 sqlite3; do
  command -v "$tool" >/dev/null || { echo "Needs $tool." >&2; exit 2; }
done
source tools/setup.sh
VESK_PACKAGES=("${VESK_CONTENDER_PACKAGES[@]}")
vesk_install_packages
if [ ! -x "$BIN/bench_xapian" ]; then
  echo "The Xapian contender is built with Xapian installed: run ./run.sh --prepare again." >&2
  exit 2
fi
LUCENE_CP="/usr/share/java/lucene-core-4.10.4.jar:/usr/share/java/lucene-analyzers-common-4.10.4.jar:$FOLDER/java"
mkdir -p "$FOLDER"
ms() { date +%s%N; }
# min / median / max of the numbers on standard input
spread() { sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "min %.4g  median %.4g  max %.4g\n", v[1], m, v[NR] }'; }

# The two libraries: the benchmark imports them, builds their FTS5 tables
# and times the queries of both, taking turns.
echo "== queries in-process, the sample library and $COPIES copies (ms)"
for copies in 1 "$COPIES"; do
  echo "-- $copies copies"
  VESK_SAMPLE_BOOKS="$SAMPLE" VESK_BENCH_COPIES=$copies VESK_BENCH_DIR="$FOLDER/lib$copies" \
    "$BIN/bench_search_library" --benchmark_filter='BM_Import|BM_Lucene/([01356789]|11)/|BM_Fts5/[01358]/|BM_Ripgrep' \
    --benchmark_enable_random_interleaving=true --benchmark_format=json > "$FOLDER/lib$copies.json"
  python3 bench/summarize.py "$FOLDER/lib$copies.json"
done

# The contenders index the items as the FTS5 table holds them (the words
# folded by the program's analysis) and search the same words.
echo "== contenders: Xapian and Lucene 4.10 over the same folded items (import items/s; queries in process, ms)"
mkdir -p "$FOLDER/java"
javac -nowarn -d "$FOLDER/java" -cp "$LUCENE_CP" bench/LuceneContender.java 2>/dev/null
SPECS=("term:الله" "or:الرحمن الرحیم" "phrase:الرحمن الرحیم" "prefix:الرح")
for copies in 1 "$COPIES"; do
  echo "-- $copies copies"
  lib="$FOLDER/lib$copies"
  sqlite3 -separator $'\t' "$lib/fts.db" "SELECT bookId, itemNo, text FROM items;" > "$lib/items.tsv"
  "$BIN/bench_xapian" index "$lib/xapian" "$lib/items.tsv"
  java -cp "$LUCENE_CP" LuceneContender index "$lib/lucene" "$lib/items.tsv"
  "$BIN/bench_xapian" queries "$lib/xapian" 25 "${SPECS[@]}"
  java -cp "$LUCENE_CP" LuceneContender queries "$lib/lucene" 25 "${SPECS[@]}"
  echo "on disk (MB): book XML $(du -sm "$lib/copies" | cut -f1), catalogue $(du -sm "$lib/Data/data.db" | cut -f1)," \
    "program index $(du -sm "$lib/Data/Indices" | cut -f1), Lucene index with stored text $(du -sm "$lib/lucene" | cut -f1)," \
    "Xapian $(du -sm "$lib/xapian" | cut -f1)"
done

echo "== import: vesk import against Python parsing the same XML into FTS5 (MB/s, items/s)"
for copies in 1 "$COPIES"; do
  files=("$FOLDER/lib$copies"/copies/*.xml)
  : > "$FOLDER/vesk-import$copies.txt"
  : > "$FOLDER/fts-import$copies.txt"
  for run in $(seq "$RUNS"); do
    rm -rf "$FOLDER/imp"
    mkdir -p "$FOLDER/imp"
    start=$(ms)
    "$BIN/vesk" --data "$FOLDER/imp" import "${files[@]}" >/dev/null 2>&1
    echo $(( ($(ms) - start) / 1000000 )) >> "$FOLDER/vesk-import$copies.txt"
    python3 bench/fts5_import.py "$FOLDER/imp-fts.db" "${files[@]}" |
      sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' | awk '{ print int($1 * 1000) }' >> "$FOLDER/fts-import$copies.txt"
  done
  bytes=$(cat "${files[@]}" | wc -c)
  items=$(python3 -c "import json; print(int([r for r in json.load(open('$FOLDER/lib$copies.json'))['benchmarks'] if r['run_name'].startswith('BM_Import')][0]['items']))")
  for who in vesk fts; do
    echo "$copies copies, $who: ms $(spread < "$FOLDER/$who-import$copies.txt");" \
      "MB/s $(awk -v b="$bytes" '{ print b / 1000 / $1 }' "$FOLDER/$who-import$copies.txt" | spread);" \
      "items/s $(awk -v n="$items" '{ print n * 1000 / $1 }' "$FOLDER/$who-import$copies.txt" | spread)"
  done
done
rm -rf "$FOLDER/imp" "$FOLDER/imp-fts.db"

echo "== vesk search QUERY --json --limit 1000 against sqlite3 with FTS5 and LIMIT 1000, and a Xapian tool with MSet::snippet (ms, process start included)"
bench/search_cli.sh $(( RUNS * 4 )) "$FOLDER/lib1"

echo "== opening a book file: the XML provider against a bare expat pass (MB/s)"
"$BIN/bench_xml_book" --benchmark_repetitions="$RUNS" --benchmark_enable_random_interleaving=true \
  --benchmark_format=json > "$FOLDER/xml.json"
python3 bench/summarize.py "$FOLDER/xml.json" bytes_per_second

echo "== the paged view's first paint of a 100,000-item book, against one whole document (ms)"
QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
  "$BIN/bench_view_paging" --benchmark_filter='OpenToFirstPaint' --benchmark_format=json > "$FOLDER/view.json"
python3 bench/summarize.py "$FOLDER/view.json"

echo "== start to the first book page: the desktop program (fresh and restored settings) against a bare Qt WebEngine window showing the same page (ms)"
bench/first_paint.sh "$RUNS"
