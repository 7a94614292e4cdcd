#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them through CTest, headless; then builds the parts without Qt (engine,
# catalogue, project file, kestrow-cli calc and save) on their own and runs
# their tests, so a Qt include that strays into them fails here. Warnings are
# errors in both builds. Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test
cmake --preset engine >/dev/null
cmake --build --preset engine
ctest --preset engine
