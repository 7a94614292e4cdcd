#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 14 (preset "fuzz": the project file and kestrow-cli's
# core without Qt, under AddressSanitizer and UndefinedBehaviorSanitizer, with warnings as
# errors) and runs each for a fixed number of inputs on its seed corpus, so that the targets
# keep building and the readers keep surviving hostile input. The build has no Qt at all.
# KESTROW_FUZZ_RUNS sets the number of inputs per target (default 3000).
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${KESTROW_FUZZ_RUNS:-3000}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_project fuzz_site_block fuzz_batch_line
# Target and its committed seed corpus. New inputs go to a scratch folder, never into the
# committed corpus.
targets=(
    "fuzz_project project/fuzz/corpus"
    "fuzz_site_block project/fuzz/site_corpus"
    "fuzz_batch_line cli/fuzz/corpus"
)
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for entry in "${targets[@]}"; do
    read -r target corpus <<<"$entry"
    mkdir -p "$scratch/$target"
    echo "== $target: $runs inputs"
    "build/fuzz/bin/$target" -runs="$runs" -seed=1 -max_len=4096 -print_final_stats=0 \
        "$scratch/$target" "$corpus" 2>"$scratch/$target.log" ||
        { cat "$scratch/$target.log"; exit 1; }
    tail -n 1 "$scratch/$target.log"
done
