#!/bin/sh
# Installs what Quarrix needs to build, test and run, from Debian's packages.
# Safe to run again: it asks apt only for packages that are missing.
set -eu
packages="g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
qt6-base-dev qt6-base-dev-tools libgl-dev xvfb xauth xdotool imagemagick gdal-bin libgdal-dev
locales g++-mingw-w64-x86-64-posix wine wine64 googletest
desktop-file-utils appstream parallel man-db"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
