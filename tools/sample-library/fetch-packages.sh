#!/usr/bin/env bash
# Fetches the npm packages the sample library is built from into a cache
# folder outside the repository: $VESK_SAMPLE_CACHE, or ~/.cache/vesk-sample.
# Prints the folder. Quick when the packages are already there.
set -euo pipefail
CACHE="${VESK_SAMPLE_CACHE:-$HOME/.cache/vesk-sample}"
mkdir -p "$CACHE"
if [ ! -f "$CACHE/node_modules/quran-json/package.json" ] || [ ! -f "$CACHE/node_modules/quran-meta/package.json" ]; then
  [ -f "$CACHE/package.json" ] || echo '{"name":"vesk-sample-cache","private":true}' > "$CACHE/package.json"
  npm install --prefix "$CACHE" --no-audit --no-fund --silent quran-json@3.1.2 quran-meta@6.0.17 >&2
fi
echo "$CACHE"
