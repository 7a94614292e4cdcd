#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer (clang 14) and
# runs them through CTest, headless, two test programs at a time; checks that the run left
# the user's own settings as they were. The same build makes the libFuzzer targets (project
# file, site block, one batch line) on the same libraries, and each runs for a fixed number
# of inputs. Configuring checks that no Qt reaches the parts that must be plain C++. Warnings
# are errors. Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen

# Kestrow's per-user settings, as the program finds them (Qt's configuration
# folder). Every Qt test keeps its settings in a temporary folder of its own.
settings="${XDG_CONFIG_HOME:-$HOME/.config}/Brenmoor"
settings_state() {
    if [ -e "$settings" ]; then
        find "$settings" -printf '%p %s %T@\n' | sort
        find "$settings" -type f -exec cat {} + | sha256sum
    else
        echo "absent"
    fi
}
before=$(settings_state)

cmake --preset test >/dev/null
cmake --build --preset test

# The short fuzz runs go on beside the tests, filling the moments CTest leaves a core idle;
# their output follows the tests'.
fuzz_log="$(mktemp)"
trap 'jobs -p | xargs -r kill 2>/dev/null; rm -f "$fuzz_log"' EXIT
scripts/fuzz-smoke.sh build/test >"$fuzz_log" 2>&1 &
fuzz_pid=$!

ctest --preset test

if [ "$(settings_state)" != "$before" ]; then
    echo "The test run changed the user's settings in $settings" >&2
    exit 1
fi

fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
cat "$fuzz_log"
if [ "$fuzz_status" -ne 0 ]; then
    echo "One of the fuzz runs failed" >&2
    exit 1
fi
