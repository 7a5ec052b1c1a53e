#!/usr/bin/env bash
# Builds the project in Debug with AddressSanitizer and UndefinedBehaviorSanitizer
# (installing missing packages) and runs every test. Exit code = result.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh

vesk_install_packages
vesk_build build-tests -DCMAKE_BUILD_TYPE=Debug -DVESK_SANITIZE=ON -DVESK_WERROR=ON

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-tests
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

# Each fuzz target for a minute (all three at once), so a regression shows.
cd ..
fuzz/run.sh 60
