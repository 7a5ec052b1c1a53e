#!/usr/bin/env bash
# Builds the fuzz targets (clang, in build-fuzz/) and runs each of them for
# SECONDS (default 60) at the same time, on the seeds and the corpus grown
# by earlier runs. Prints each target's final figures; the exit code is
# non-zero when a target found a crash, leak or hang (saved in build-fuzz/
# as crash-*, leak-* or timeout-*).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" >/dev/null
mkdir -p "$build/corpus" "$build/corpus-book" "$build/corpus-search"
cd "$build"

run() {
  local name="$1"; shift
  if "$@" -max_total_time="$seconds" -print_final_stats=1 >"$name.log" 2>&1; then
    echo "$name: $(grep -E 'stat::number_of_executed_units' "$name.log" | awk '{print $2}') runs in ${seconds} s, nothing found"
  else
    echo "$name: FAILED (see $build/$name.log)"; tail -40 "$name.log"; return 1
  fi
}

run fuzz_load_css ./fuzz_load_css -dict=../fuzz/css.dict -timeout=5 -max_len=16384 -close_fd_mask=2 \
  corpus ../fuzz/corpus & css=$!
run fuzz_book_xml ./fuzz_book_xml -dict=../fuzz/book.dict -timeout=10 -max_len=65536 \
  corpus-book ../tests/data/xmlbooks ../tests/data/search-sample/books & book=$!
ASAN_OPTIONS=fast_unwind_on_malloc=0:malloc_context_size=255 \
  run fuzz_search ./fuzz_search -dict=../fuzz/query.dict -timeout=10 -max_len=512 \
  corpus-search ../fuzz/queries & search=$!
status=0
for job in $css $book $search; do wait "$job" || status=1; done
exit $status
