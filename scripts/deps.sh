#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any package
# named on the command line, when any of them is missing:
#   scripts/deps.sh                          the build's packages
#   scripts/deps.sh xvfb xdotool imagemagick  those as well
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libgtest-dev libbenchmark-dev
          clang-format clang-tidy clang libclang-rt-14-dev fonts-dejavu-core libxml2-utils
          appstream desktop-file-utils man-db cmark-gfm "$@")
# A name counts as installed when a package of that name is, or an installed
# package provides it (as a Node.js from elsewhere provides npm, which
# Debian's own npm would conflict with). Node.js and npm also count as
# installed when their commands are there, whatever put them there.
installed() {
    case "$1" in
    nodejs) command -v node >/dev/null && return 0 ;;
    npm) command -v npm >/dev/null && return 0 ;;
    esac
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed' ||
        dpkg-query -W -f='${Status}\t${Provides}\n' 2>/dev/null | grep '^install ok installed' |
        cut -f2 | tr ',' '\n' | sed 's/ *(.*//; s/^ *//' | grep -x -- "$1" >/dev/null
}
missing=()
for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
fi
