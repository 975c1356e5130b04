#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any package
# named on the command line, when any of them is missing:
#   scripts/deps.sh                          the build's packages
#   scripts/deps.sh xvfb xdotool imagemagick  those as well
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libgtest-dev libbenchmark-dev
          clang-format clang-tidy clang libclang-rt-14-dev fonts-dejavu-core libxml2-utils
          appstream desktop-file-utils man-db "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
fi
