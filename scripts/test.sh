#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them through CTest, headless. Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test
