#!/usr/bin/env bash
# PDF of a whole book through the print path (vesk print: the copy control,
# the engine's PDF, the page headers): wall time and peak memory. The
# memory is sampled every 0.1 s over vesk and the engine processes it
# starts (their resident sets added), and the book window's own view is
# not involved: the pages are laid out in the hidden print copy only.
# bench_print_bare (beside VESK, built with the benchmarks) lays the same
# HTML out whole in a plain engine page and prints it to PDF: the ratio of
# the two times is what the print path adds.
# Usage: bench/print_book.sh [BOOK.xml|ID] [VESK]
#   BOOK defaults to the sample library's Arabic book (604 pages), VESK to
#   build/bin/vesk (the Release build of ./run.sh --prepare).
set -euo pipefail
cd "$(dirname "$0")/.."

BOOK="${1:-$PWD/library/Data/XML/1.xml}"
VESK="${2:-$PWD/build/bin/vesk}"
if [ ! -x "$VESK" ]; then
  echo "No vesk program at $VESK: build it first (./run.sh --prepare)." >&2
  exit 2
fi
if ! command -v pdfinfo >/dev/null 2>&1; then
  echo "Needs pdfinfo (package poppler-utils)." >&2
  exit 2
fi
# The web engine's sandbox does not run as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

BARE="$(dirname "$VESK")/bench_print_bare"

# Resident kilobytes of a process and all its descendants.
tree_rss() {
  local pids=("$1") all=() pid
  while [ "${#pids[@]}" -gt 0 ]; do
    pid="${pids[0]}"; pids=("${pids[@]:1}")
    all+=("$pid")
    while read -r child; do [ -n "$child" ] && pids+=("$child"); done < <(pgrep -P "$pid" || true)
  done
  # A process may end between the listing and ps: what is left counts.
  { ps -o rss= -p "$(IFS=,; echo "${all[*]}")" 2>/dev/null || true; } | awk '{s+=$1} END {print s+0}'
}

# Runs a command that writes $out/$1.pdf; prints its figures and keeps its
# wall time in $seconds.
measure() {
  local name="$1"; shift
  local start end pid peak=0 rss pages size
  start=$(date +%s.%N)
  "$@" >/dev/null &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(tree_rss "$pid")
    [ "$rss" -gt "$peak" ] && peak=$rss
    sleep 0.1
  done
  wait "$pid"
  end=$(date +%s.%N)
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}')
  pages=$(pdfinfo "$out/$name.pdf" | awk '/^Pages:/ {print $2}')
  size=$(stat -c %s "$out/$name.pdf")
  printf '%-10s %s PDF pages, %s bytes, %.1f s, peak memory %d MiB (with its engine processes)\n' \
    "$name:" "$pages" "$size" "$seconds" $((peak / 1024))
}

echo "book $BOOK"
measure vesk "$VESK" print "$BOOK" --pdf "$out/vesk.pdf"
vesk_seconds=$seconds
# The bare engine PDF of the same HTML, when the benchmarks are built.
if [ -x "$BARE" ]; then
  measure bare "$BARE" "$BOOK" "$out/bare.pdf"
  awk -v a="$vesk_seconds" -v b="$seconds" 'BEGIN {printf "vesk print / bare engine PDF: %.2f\n", a / b}'
fi
