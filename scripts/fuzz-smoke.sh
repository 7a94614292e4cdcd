#!/usr/bin/env bash
# Runs each libFuzzer target for a fixed number of inputs on its committed seed corpus, so
# that the targets keep building and the readers keep surviving hostile input.
#   scripts/fuzz-smoke.sh           builds the targets alone first (preset "fuzz": clang 14,
#                                   AddressSanitizer and UndefinedBehaviorSanitizer, no Qt)
#   scripts/fuzz-smoke.sh BUILD     runs the targets already built in BUILD (the test build
#                                   builds them beside the tests, on the same libraries)
# KESTROW_FUZZ_RUNS sets the number of inputs per target (default 3000).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${KESTROW_FUZZ_RUNS:-3000}"
targets=(
    "fuzz_project project/fuzz/corpus"
    "fuzz_site_block project/fuzz/site_corpus"
    "fuzz_batch_line cli/fuzz/corpus"
)
if [ $# -ge 1 ]; then
    build="$1"
else
    build=build/fuzz
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz --target fuzz_project fuzz_site_block fuzz_batch_line
fi
# New inputs go to a scratch folder, never into the committed corpus.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for entry in "${targets[@]}"; do
    read -r target corpus <<<"$entry"
    mkdir -p "$scratch/$target"
    echo "== $target: $runs inputs"
    "$build/bin/$target" -runs="$runs" -seed=1 -max_len=4096 -print_final_stats=0 \
        "$scratch/$target" "$corpus" 2>"$scratch/$target.log" ||
        { cat "$scratch/$target.log"; exit 1; }
    tail -n 1 "$scratch/$target.log"
done
