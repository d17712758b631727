#!/bin/sh
# The Windows check: cross-builds the core, quarrix-batch and the core's tests for 64-bit
# Windows with MinGW-w64 (statically linked, so that each .exe runs alone), runs the tests
# under Wine, then runs a few batch roads with the Windows and the Linux quarrix-batch and
# compares, byte for byte, every file they write, what they print and their exit codes.
#
#   scripts/windows-check.sh [LINUX_BUILD]
#
# LINUX_BUILD is the Linux build to compare with (build/, built when it has no quarrix-batch).
# Everything else goes to build-windows/: the cross build, the Wine prefix, the roads' files.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
linux=${1:-"$top/build"}
scratch="$top/build-windows"
cross="$scratch/build"
roads="$scratch/roads"

# Wine without a display, quiet, in a prefix of its own; its .NET and HTML engines are not
# needed and never fetched. Arguments reach the programs as UTF-8.
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
wine=$(command -v wine || command -v wine64)

start=$(date +%s)
say() { echo "windows-check: $* ($(( $(date +%s) - start )) s)"; }

mkdir -p "$scratch"
if [ ! -d "$WINEPREFIX" ]; then
  "$(dirname "$wine")/wineboot" -i >"$scratch/wineboot.log" 2>&1 || { cat "$scratch/wineboot.log"; exit 1; }
  say "Wine prefix made"
fi

cmake -S "$top" -B "$cross" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUARRIX_BUILD_GUI=OFF -DQUARRIX_BUILD_BENCH=OFF \
  -DQUARRIX_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
cmake --build "$cross" -j "$(nproc)" >"$scratch/build.log" 2>&1 || { tail -40 "$scratch/build.log"; exit 1; }
if grep -q "warning:" "$scratch/build.log"; then
  grep -A4 "warning:" "$scratch/build.log"
  echo "windows-check: the cross build has warnings" >&2
  exit 1
fi
say "cross-built: quarrix-batch.exe is $(wc -c <"$cross/quarrix-batch.exe") bytes"

failed=0
for suite in quarrix_format_tests quarrix_tests; do
  if (cd "$cross" && "$wine" "./$suite.exe" >"$scratch/$suite.log" 2>&1); then
    # The tests print through Windows' text mode: CR LF line ends.
    passed=$(tr -d '\r' <"$scratch/$suite.log" | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\.$/\1/p')
    skipped=$(tr -d '\r' <"$scratch/$suite.log" | grep -c '^\[  SKIPPED \] .* ms)$' || true)
    say "$suite under Wine: $passed passed, $skipped skipped"
  else
    grep -E '^\[  FAILED  \]|Failure' -A8 "$scratch/$suite.log" | head -80
    say "$suite FAILED under Wine (all of it in $scratch/$suite.log)"
    failed=1
  fi
done

if [ ! -x "$linux/quarrix-batch" ]; then
  "$top/scripts/build.sh" "$linux"
fi

# Each road runs in a folder of its own with the samples beside it, under the same names.
road() {
  name=$1
  shift
  for system in linux windows; do
    folder="$roads/$system/$name"
    mkdir -p "$folder"
    cp "$top"/samples/hills_* "$folder/"
    cp "$top/samples/hills_dm_m2.raw" "$folder/Höhe_m2.raw"
    cp "$top/samples/hills_dm_m2.txt" "$folder/Höhe_m2.txt"
    code=0
    if [ "$system" = linux ]; then
      (cd "$folder" && "$linux/quarrix-batch" --quiet "$@" >stdout 2>stderr) || code=$?
    else
      (cd "$folder" && "$wine" "$cross/quarrix-batch.exe" --quiet "$@" >stdout 2>stderr) || code=$?
    fi
    echo "$code" >"$folder/exit-code"
  done
}
rm -rf "$roads"
road dem-m2 open-dem hills_dm_m2.raw --as m2 --unit dm --pixel-size 25 extract 40,60,139,219 \
  save-dem zone --as m2 --unit dm save-dem zone --as asc --xmin 500 --ymin 600 \
  save-image relief --as bmp info
road image open-image hills_gray.raw --as raw extract 10,20,99,149 \
  save-image zone --as bmp save-image zone --as raw info
road ascii-image open-image hills_gray.asc --as asc extract 5,5,40,70 \
  save-image zone --as asc --xmin 1 --ymin 2 --pixel-size 3 info
road transfer transfer dem hills_cm_m4.raw --as m4 --unit cm --pixel-size 25 tr_dem --to asc \
  --xmin 500000 --ymin 4100000 transfer image hills_gray.bmp --as bmp tr_image --to raw
road letters open-dem Höhe_m2.raw --as m2 --unit dm --pixel-size 25 extract 0,0,49,79 \
  save-dem Ærø --as m2 --unit dm save-dem Ærø --as asc --xmin 1 --ymin 2 info
road caution open-dem hills_gray.bmp --as m4 --unit m
road error open-dem hills_dem.asc --as asc extract 0,0,9999,1

count=$(find "$roads/linux" -type f ! -name 'hills_*' ! -name 'Höhe_m2.*' | wc -l)
if diff -r "$roads/linux" "$roads/windows" >"$scratch/roads.diff"; then
  say "$(ls "$roads/linux" | wc -l) roads, $count files written or printed: the same bytes on both"
else
  head -40 "$scratch/roads.diff"
  say "the roads differ between Linux and Windows (all of it in $scratch/roads.diff)"
  failed=1
fi
exit $failed
