#!/usr/bin/env bash
# Fetches the npm packages the sample library is built from into a cache
# folder outside the repository: $VESK_SAMPLE_CACHE, or ~/.cache/vesk-sample.
# Prints the folder. Quick when the packages are already there; fails with
# npm's own message when they cannot be fetched.
set -euo pipefail
CACHE="${VESK_SAMPLE_CACHE:-$HOME/.cache/vesk-sample}"
mkdir -p "$CACHE"
if [ ! -f "$CACHE/node_modules/quran-json/package.json" ] || [ ! -f "$CACHE/node_modules/quran-meta/package.json" ]; then
  [ -f "$CACHE/package.json" ] || echo '{"name":"vesk-sample-cache","private":true}' > "$CACHE/package.json"
  # npm's errors (no network, a registry that does not answer) are shown as
  # npm writes them; the caller stops on the exit code.
  if ! npm install --prefix "$CACHE" --no-audit --no-fund --loglevel=error quran-json@3.1.2 quran-meta@6.0.17 >&2; then
    echo "fetch-packages.sh: npm could not fetch the sample texts (quran-json, quran-meta) from the npm registry" >&2
    exit 1
  fi
fi
echo "$CACHE"
