#!/usr/bin/env bash
# Measures what the window costs while nobody uses it: starts the release
# program on a virtual display, lets it settle, then reads the processor time
# it used over the next 10 seconds from /proc. Prints the share of one core.
#   scripts/idle-cpu.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
bin=build/release/bin/kestrow
[ -x "$bin" ] || { echo "build the release program first (scripts/run.sh builds it)" >&2; exit 2; }
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" &
runner=$!
pid=""
for _ in $(seq 50); do
    pid=$(pgrep -n -x kestrow || true)
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || { echo "the program did not start" >&2; kill "$runner" 2>/dev/null; exit 1; }
sleep 3 # start-up done
before=$(cpu "$pid")
sleep "$seconds"
after=$(cpu "$pid")
kill "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
awk -v used=$((after - before)) -v hz="$ticks" -v s="$seconds" \
    'BEGIN { printf "idle: %.2f s of processor time in %d s, %.2f %% of one core\n", used / hz, s, 100 * used / hz / s }'
