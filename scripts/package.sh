#!/usr/bin/env bash
# Builds the Debian package build/package/deb/tesmarin_<version>_<arch>.deb and
# checks it: a Release build below /usr without tests or benchmarks, with
# Debian's hardening flags (package preset), packed by cpack -G DEB; then it
# lists the package, prints its control fields, and runs lintian,
# desktop-file-validate on the menu entries, appstreamcli on the AppStream
# files and man's warnings on every manual page, all on the package's own
# files. It fails when any check fails, after running them all.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh dpkg-dev file binutils xz-utils lintian groff-base

export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
command -v ccache >/dev/null || unset CMAKE_CXX_COMPILER_LAUNCHER
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake --preset package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build --preset package -j2
rm -rf build/package/deb
cpack --preset package

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
deb=build/package/deb/tesmarin_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    echo "package.sh: cpack made no $deb" >&2
    exit 1
fi

failed=()
# check NAME COMMAND...: runs one check, notes its failure and goes on.
check() {
    local name=$1
    shift
    echo "== $name"
    "$@" || failed+=("$name")
}

check "dpkg-deb -c" dpkg-deb -c "$deb"
check "dpkg-deb -I" dpkg-deb -I "$deb"

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"

check lintian lintian --fail-on error "$deb"
check desktop-file-validate desktop-file-validate "$contents"/usr/share/applications/*.desktop
check "appstreamcli validate" appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.xml

# man prints groff's warnings on standard error and nothing else there.
man_warnings() {
    local page warnings status=0
    for page in "$contents"/usr/share/man/man1/*.1.gz "$contents"/usr/share/man/*/man1/*.1.gz; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        if [ -n "$warnings" ]; then
            echo "${page#"$contents"}:"
            echo "$warnings"
            status=1
        fi
    done
    return $status
}
check "man --warnings" man_warnings

echo
echo "$deb: $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Installed-Size Depends | sed 's/^/  /'
if [ ${#failed[@]} -gt 0 ]; then
    echo "failed: ${failed[*]}" >&2
    exit 1
fi
echo "every check passed"
