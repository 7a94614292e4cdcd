#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them through CTest, headless, two test programs at a time; checks that
# the run left the user's own settings as they were; then builds the libFuzzer
# targets (project file, site block, one batch line) with clang and runs each
# for a fixed number of inputs. Configuring either build checks that no Qt
# reaches the parts that must be plain C++. Warnings are errors in both
# builds. Installs missing packages first.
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
ctest --preset test

if [ "$(settings_state)" != "$before" ]; then
    echo "The test run changed the user's settings in $settings" >&2
    exit 1
fi

scripts/fuzz-smoke.sh
