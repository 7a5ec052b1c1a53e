#!/usr/bin/env bash
# Time from the start of the desktop program to its first book page on
# screen, on the sample library, against its contender: a bare Qt WebEngine
# window showing the same first page of the same book (bench_first_paint_bare,
# which loads one Arabic page written here from the items the book window
# shows first, with the same fonts and style sheet). Both report the time
# from their process start to the page on screen themselves; the program
# does so with VESK_TIME_FIRST_PAGE set and quits.
#
# Each turn runs, under its own virtual X server:
#   fresh     the program with settings of its own (book 1 opens, as on a first start)
#   restored  the program with a session to restore: three open books, Arabic interface
#   contender the bare window
#   before, before-restored
#             BEFORE, when given: another build of the program (say one of main)
#             with fresh and with restored settings, for before/after figures in
#             the same turns
# and prints min / median / max of each and the ratio of the medians to the
# contender's. Pin it to two cores for steady figures:
#   taskset -c 10,11 bench/first_paint.sh 15
# Usage: bench/first_paint.sh [RUNS] [BEFORE]   (RUNS default 5; needs ./run.sh --prepare)
# XVFB_SERVERNUM=N uses display :N for every run instead of a free one.
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS="${1:-5}"
BEFORE="${2:-}"
PROGRAM="$PWD/build/bin/vesk-library"
CONTENDER="$PWD/build/bin/bench_first_paint_bare"
VESK="$PWD/build/bin/vesk"
LIBRARY="$PWD/library"
if ! [[ "$RUNS" =~ ^[1-9][0-9]*$ ]]; then
  echo "RUNS must be a positive number, not '$RUNS'." >&2
  exit 2
fi
if [ ! -x "$PROGRAM" ] || [ ! -x "$CONTENDER" ] || [ ! -f "$LIBRARY/Data/XML/1.xml" ]; then
  echo "Needs the Release build and the sample library: run ./run.sh --prepare first." >&2
  exit 2
fi
if [ -n "$BEFORE" ] && [ ! -x "$BEFORE" ]; then
  echo "BEFORE must be a vesk-library program, not '$BEFORE'." >&2
  exit 2
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "Needs xvfb-run (package xvfb, installed by ./run.sh)." >&2
  exit 2
fi
# The web engine's sandbox does not run as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
display=(-a)
if [ -n "${XVFB_SERVERNUM:-}" ]; then display=(-n "$XVFB_SERVERNUM"); fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The contender's page: the first items of book 1 as its book window gets
# them (page bars shown, as on a first start), right to left, in the
# program's fonts and first style sheet.
{
  echo '<!DOCTYPE html><html dir="rtl"><head><meta charset="utf-8"><style>'
  cat resources/pages/fonts.css resources/styles/Style1.css
  echo '</style></head><body>'
  for item in $(seq 0 11); do
    "$VESK" --data "$LIBRARY" book html 1 "$item" --page-bar
  done
  echo '<script>requestAnimationFrame(() => requestAnimationFrame(() => { document.title = "painted"; }));</script>'
  echo '</body></html>'
} > "$work/page.html"

# A session to restore: three books open, the Quran active, Arabic interface.
restored_settings() {
  mkdir -p "$1/Vesk"
  printf '[Settings]\nApplicationLanguage=1025\nOpenBooks=2, 3, 1\nActiveBook=1\n' > "$1/Vesk/Vesk.ini"
}

# One start: prints its figure in ms, or nothing when no page came up.
start() {
  local config="$work/config-$1"
  rm -rf "$config"
  mkdir -p "$config"
  local command=("$PROGRAM")
  case "$1" in
    restored) restored_settings "$config" ;;
    contender) command=("$CONTENDER" "$work/page.html") ;;
    before) command=("$BEFORE") ;;
    before-restored) restored_settings "$config"; command=("$BEFORE") ;;
  esac
  (cd "$LIBRARY" && XDG_CONFIG_HOME="$config" VESK_TIME_FIRST_PAGE=1 \
    timeout 120 xvfb-run "${display[@]}" -s "-screen 0 1600x1000x24" "${command[@]}" 2>/dev/null |
    sed -n 's/^first page: \([0-9]*\) ms$/\1/p') || true
}

kinds=(fresh restored contender)
if [ -n "$BEFORE" ]; then kinds+=(before before-restored); fi
for run in $(seq "$RUNS"); do
  line="run $run:"
  for kind in "${kinds[@]}"; do
    result="$(start "$kind")"
    if [ -z "$result" ]; then
      echo "run $run, $kind: the first page was not shown within 120 s" >&2
      exit 1
    fi
    echo "$result" >> "$work/$kind.txt"
    line+=" $kind $result ms"
  done
  echo "$line"
done

# min / median / max of the numbers in a file
spread() { sort -n "$1" | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "%g %g %g\n", v[1], m, v[NR] }'; }
read -r _ contender_median _ < <(spread "$work/contender.txt")
echo "start to first book page over $RUNS runs (ms): min / median / max, median against the contender's"
for kind in "${kinds[@]}"; do
  read -r low median high < <(spread "$work/$kind.txt")
  awk -v k="$kind" -v l="$low" -v m="$median" -v h="$high" -v c="$contender_median" \
    'BEGIN { printf "%-16s %5g / %5g / %5g   %.2f\n", k, l, m, h, m / c }'
done
