#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# or the packages named on the command line. Does nothing when everything is
# already there, so it is cheap to run first.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-charts-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n libgl-dev
    libpugixml-dev libsodium-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libhunspell-dev hunspell-es fonts-liberation2
)
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
