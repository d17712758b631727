#!/bin/sh
# A short batch demonstration on the sample rasters: open a DEM, cut a zone, save it in each
# form, print the state. The files go to the folder given as $1 (build/demo by default).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$top/build/demo"}
mkdir -p "$out"
"$top/build/quarrix-batch" \
  open-dem "$top/samples/hills_dm_m2.raw" --as m2 --unit dm --pixel-size 25 \
  extract 40,60,139,219 \
  save-dem "$out/zone" --as m2 \
  save-dem "$out/zone" --as m4 \
  save-dem "$out/zone" --as asc --xmin 500000 --ymin 4100000 \
  save-image "$out/relief" --as bmp \
  info
echo "The zone of 100 lines x 160 columns was saved in $out:"
ls -l "$out"
