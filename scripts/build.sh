#!/bin/sh
# Configures and builds Quarrix in build/ (or in the folder given as $1).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$top/build"}
if [ $# -gt 0 ]; then shift; fi
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
