#!/usr/bin/env bash
# Builds the release program and starts it in the folder where data.dat lies.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kestrow
cd build/release/bin
exec ./kestrow "$@"
