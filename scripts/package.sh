#!/bin/sh
# Builds the Debian package quarrix_VERSION_amd64.deb in build-package/ (or the folder given),
# with Debian's own compiler and linker flags (hardening included), and runs lintian on it
# when lintian is installed. Install it with: apt install ./build-package/quarrix_*.deb
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$top/build-package"}
DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_BUILD_MAINT_OPTIONS
flags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
links=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=None -DQUARRIX_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$links" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" --target quarrix quarrix-batch quarrix_man_pages \
  quarrix_icons quarrix_changelog
(cd "$dir" && cpack -G DEB >/dev/null)
package=$(ls "$dir"/quarrix_*_*.deb)
echo "$package"
if command -v lintian >/dev/null; then
  lintian --display-info "$package" || true
fi
