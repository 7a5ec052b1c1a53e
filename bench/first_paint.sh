#!/usr/bin/env bash
# Time from the start of the desktop program to its first book page on
# screen, on the sample library: each run starts build/bin/vesk-library in
# library/ under a virtual X server with settings of its own (so book 1
# opens, as on a first start); the program reports the time itself
# (VESK_TIME_FIRST_PAGE) and quits. Prints every run and the median.
# Usage: bench/first_paint.sh [RUNS]   (default 5; needs ./run.sh --prepare)
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS="${1:-5}"
PROGRAM="$PWD/build/bin/vesk-library"
LIBRARY="$PWD/library"
if ! [[ "$RUNS" =~ ^[1-9][0-9]*$ ]]; then
  echo "RUNS must be a positive number, not '$RUNS'." >&2
  exit 2
fi
if [ ! -x "$PROGRAM" ] || [ ! -f "$LIBRARY/Data/XML/1.xml" ]; then
  echo "Needs the Release build and the sample library: run ./run.sh --prepare first." >&2
  exit 2
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "Needs xvfb-run (package xvfb, installed by ./run.sh)." >&2
  exit 2
fi
# The web engine's sandbox does not run as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

times=()
for run in $(seq "$RUNS"); do
  config="$(mktemp -d)"
  result="$(cd "$LIBRARY" && XDG_CONFIG_HOME="$config" VESK_TIME_FIRST_PAGE=1 \
    timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" "$PROGRAM" 2>/dev/null |
    sed -n 's/^first page: \([0-9]*\) ms$/\1/p')" || true
  rm -rf "$config"
  if [ -z "$result" ]; then
    echo "run $run: the first page was not shown within 120 s" >&2
    exit 1
  fi
  echo "run $run: $result ms"
  times+=("$result")
done
printf '%s\n' "${times[@]}" | sort -n |
  awk -v runs="$RUNS" '{ t[NR] = $1 } END {
    median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "median of %d runs: %s ms\n", runs, median }'
