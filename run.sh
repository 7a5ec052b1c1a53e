#!/usr/bin/env bash
# Builds everything (installing missing packages), prepares the library data
# and starts the program on it. "--prepare" stops before starting it;
# "--package" makes the Debian package instead (build/vesk-library_*.deb).
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

if [ "${1:-}" = "--package" ]; then
  VESK_PACKAGES+=("${VESK_PACKAGING_PACKAGES[@]}")
fi
vesk_install_packages
# The build writes the sample library's book files (from the npm packages
# quran-json and quran-meta) beside the programs.
vesk_build build -DCMAKE_BUILD_TYPE=Release -DVESK_BUILD_TESTS=OFF -DVESK_SAMPLE_DATA=ON

if [ "${1:-}" = "--package" ]; then
  (cd build && cpack)
  deb="$(ls build/vesk-library_*.deb)"
  echo "Package: $deb" >&2
  echo "Install it with: apt-get install ./$deb" >&2
  lintian --tag-display-limit 0 "$deb" >&2 || true
  exit 0
fi

LIBRARY="$PWD/library"
mkdir -p "$LIBRARY"
build/bin/vesk --data "$LIBRARY" catalogue init

# A library indexed by an older version of the program gets its index rebuilt
# first, as imports refuse to add to an index of another version.
status=0
build/bin/vesk --data "$LIBRARY" search --limit 0 x >/dev/null 2>&1 || status=$?
if [ "$status" -eq 3 ]; then
  build/bin/vesk --data "$LIBRARY" reindex
fi

# The sample library, imported as library 5, and again whenever the build
# wrote other book files for it (importing a book again replaces it).
sample_sum="$(cd build/share/vesk-library/sample && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1)"
if [ ! -f "$LIBRARY/Data/XML/1.xml" ] || [ "$(cat "$LIBRARY/Data/sample.sha256" 2>/dev/null)" != "$sample_sum" ]; then
  build/bin/vesk --data "$LIBRARY" import --sample >/dev/null
  echo "$sample_sum" > "$LIBRARY/Data/sample.sha256"
fi

if [ "${1:-}" = "--prepare" ]; then
  exit 0
fi

# The desktop program needs a graphical session (or a platform chosen by hand).
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set). Start it in a graphical" >&2
  echo "session, or on a virtual display: xvfb-run -a ./run.sh" >&2
  exit 1
fi

# The web engine's sandbox does not run as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
exec build/bin/vesk-library --library "$LIBRARY" "$@"
