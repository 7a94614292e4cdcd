#!/usr/bin/env bash
# Installs every Debian 12 package Kestrow needs to build, run and test.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libsqlite3-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    nlohmann-json3-dev
    qt6-base-dev qt6-svg-dev libgl-dev qt6-qpa-plugins qt6-image-formats-plugins
    fonts-liberation
    xvfb xauth
    desktop-file-utils libxml2-utils dpkg-dev
    poppler-utils
    clang-14 libclang-rt-14-dev lld
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
