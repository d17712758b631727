#!/bin/sh
# Times quarrix-batch side by side with GDAL's tools on one made-up DEM and prints the ratios.
#
#   bench/whole_run.sh [--size N] [--runs R] [--work DIR] [--batch PATH] [--keep]
#
# --size   the DEM is N lines x N columns (8000 by default; 2000 gives a quick run)
# --runs   runs of each command; the table shows the median wall time and the largest peak
#          resident memory (3 by default)
# --work   folder of the DEM and the outputs (build/whole_run by default); the DEM is made
#          once and kept there for later runs, the outputs are removed unless --keep is given
# --batch  the quarrix-batch program (build/quarrix-batch by default)
#
# The DEM is a 32-bit raw DEM in centimeters, 10 m cells, lower-left corner 500000, 4100000:
# terrain_N_m4.raw with its descriptive file terrain_N_m4.txt for Quarrix and an ENVI header
# terrain_N_m4.hdr so that GDAL reads the same bytes. Needs python3, gdal-bin and GNU time.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
size=8000
runs=3
work="$top/build/whole_run"
batch="$top/build/quarrix-batch"
keep=0

usage() {
  sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'
  exit "$1"
}

while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --batch) batch=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) usage 0 ;;
    *) echo "whole_run.sh: unknown option $1" >&2; usage 2 >&2 ;;
  esac
done

case $size in
  ''|*[!0-9]*) echo "whole_run.sh: --size needs a whole number" >&2; exit 2 ;;
esac
case $runs in
  ''|*[!0-9]*|0) echo "whole_run.sh: --runs needs a positive whole number" >&2; exit 2 ;;
esac
if [ "$size" -lt 64 ]; then
  echo "whole_run.sh: --size must be at least 64" >&2
  exit 2
fi
for tool in python3 gdal_translate gdaldem gdalinfo gdallocationinfo md5sum; do
  command -v "$tool" >/dev/null || { echo "whole_run.sh: $tool is missing" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "whole_run.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }
[ -x "$batch" ] || { echo "whole_run.sh: no $batch (build first: scripts/build.sh build)" >&2; exit 2; }

mkdir -p "$work"
work=$(cd "$work" && pwd)
dem="$work/terrain_${size}_m4.raw"
base="$work/terrain_${size}_m4"
out="$work/out"
times="$work/times"
pixel=10
xmin=500000
ymin=4100000
ytop=$((ymin + size * pixel))

# --- the DEM ---------------------------------------------------------------------------------

# Fractal terrain: octaves of seeded random 16-bit noise, each coarser one twice as wide and
# stronger, smoothed and enlarged to the full size by cubic B-splines and summed by GDAL.
make_dem() {
  gen="$work/gen_$size"
  rm -rf "$gen"
  mkdir -p "$gen"
  python3 - "$size" "$gen" <<'EOF'
import os
import random
import sys

n, folder = int(sys.argv[1]), sys.argv[2]
rnd = random.Random(20240607)
sources = []
spacing = n / 2           # cells between two noise values
k = 0
while spacing >= 4:
    nodes = n / spacing
    side = int(nodes) + 4
    name = "octave%d" % k
    with open(os.path.join(folder, name + ".raw"), "wb") as f:
        f.write(rnd.randbytes(2 * side * side))
    with open(os.path.join(folder, name + ".hdr"), "w") as f:
        f.write("ENVI\nsamples = %d\nlines = %d\nbands = 1\nheader offset = 0\n"
                "data type = 2\ninterleave = bsq\nbyte order = 0\n" % (side, side))
    # half the range of the octave in centimeters: 300 m at 5 km, rougher than smooth hills
    amplitude = 100 * min(600.0, 300.0 * (spacing / 500.0) ** 0.6)
    sources.append(
        '  <ComplexSource resampling="cubicspline">\n'
        '   <SourceFilename relativeToVRT="1">%s.raw</SourceFilename><SourceBand>1</SourceBand>\n'
        '   <SrcRect xOff="1" yOff="1" xSize="%.9f" ySize="%.9f"/>\n'
        '   <DstRect xOff="0" yOff="0" xSize="%d" ySize="%d"/>\n'
        '   <ScaleOffset>0</ScaleOffset><ScaleRatio>%.9f</ScaleRatio>\n'
        '  </ComplexSource>' % (name, nodes, nodes, n, n, amplitude / 32768.0))
    spacing /= 2
    k += 1
with open(os.path.join(folder, "terrain.vrt"), "w") as f:
    f.write('<VRTDataset rasterXSize="%d" rasterYSize="%d">\n'
            ' <VRTRasterBand dataType="Float64" band="1" subClass="VRTDerivedRasterBand">\n'
            '  <PixelFunctionType>sum</PixelFunctionType>\n'
            '  <PixelFunctionArguments k="100000"/>\n%s\n'
            ' </VRTRasterBand>\n</VRTDataset>\n' % (n, n, "\n".join(sources)))
EOF
  gdal_translate -q -of ENVI -ot Int32 "$gen/terrain.vrt" "$gen/terrain.raw"
  mv "$gen/terrain.raw" "$dem"
  rm -rf "$gen"
  # lines, then columns
  printf '%d\r\n%d\r\n' "$size" "$size" >"$base.txt"
  printf 'ENVI\r\nsamples = %d\r\nlines = %d\r\nbands = 1\r\nheader offset = 0\r\n' \
    "$size" "$size" >"$base.hdr"
  printf 'file type = ENVI Standard\r\ndata type = 3\r\ninterleave = bsq\r\nbyte order = 0\r\n' \
    >>"$base.hdr"
  # the upper-left corner and the cell size, so that GDAL's outputs carry the same frame
  printf 'map info = {Arbitrary, 1, 1, %d, %d, %d, %d}\r\n' "$xmin" "$ytop" "$pixel" "$pixel" \
    >>"$base.hdr"
}

bytes=$((size * size * 4))
if [ -f "$dem" ] && [ -f "$base.txt" ] && [ -f "$base.hdr" ] &&
   [ "$(wc -c <"$dem")" -eq "$bytes" ]; then
  echo "DEM: $dem (made before)"
else
  start=$(date +%s.%N)
  make_dem
  echo "DEM: $dem made in $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN{printf "%.1f", b-a}') s"
fi

# The zone: lines N/8 .. 5N/8-1 and columns N/4 .. 3N/4-1 (1000..4999 and 2000..5999 for 8000).
firstLine=$((size / 8))
lastLine=$((5 * size / 8 - 1))
firstColumn=$((size / 4))
lastColumn=$((3 * size / 4 - 1))
zoneLines=$((lastLine - firstLine + 1))
zoneColumns=$((lastColumn - firstColumn + 1))
zone="$firstLine,$firstColumn,$lastLine,$lastColumn"
srcwin="$firstColumn $firstLine $zoneColumns $zoneLines"

# --- timing --------------------------------------------------------------------------------

rm -rf "$out" "$times"
mkdir -p "$out" "$times"

# measure KEY COMMAND...: runs the command in $out/KEY (emptied before each run), and keeps
# its wall times and peak resident sizes (KB) in $times/KEY.s and $times/KEY.kb.
measure() {
  key=$1
  shift
  run=1
  while [ "$run" -le "$runs" ]; do
    rm -rf "${out:?}/$key"
    mkdir -p "$out/$key"
    # the previous run's files reach the disk before this one starts
    sync
    start=$(date +%s.%N)
    if ! (cd "$out/$key" && /usr/bin/time -f '%M' -o "$times/$key.rss" "$@" \
           >"$times/$key.out" 2>"$times/$key.err"); then
      echo "whole_run.sh: $key failed:" >&2
      cat "$times/$key.err" >&2
      exit 1
    fi
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN{printf "%.3f\n", b-a}' >>"$times/$key.s"
    tail -n 1 "$times/$key.rss" >>"$times/$key.kb"
    run=$((run + 1))
  done
  printf '  %-12s %s s\n' "$key" "$(tr '\n' ' ' <"$times/$key.s")"
}

median() { sort -n "$1" | awk '{v[NR]=$1} END{print v[int((NR+1)/2)]}'; }
peak() { sort -n "$1" | tail -n 1; }

open="open-dem $dem --as m4 --unit cm --pixel-size $pixel"
corner="--xmin $xmin --ymin $ymin"
# GDAL's ASCII grid in meters with six decimals, as Quarrix writes it
meters="-ot Float64 -scale 0 100 0 1 -co DECIMAL_PRECISION=6"

# glibc's malloc asks for transparent huge pages: far fewer page faults on the large grids
thp="env GLIBC_TUNABLES=glibc.malloc.hugetlb=1"

echo "Timing $runs runs of each command on $size x $size (zone $zone):"
# shellcheck disable=SC2086
{
  measure q_relief "$batch" --quiet $open info
  measure t_relief $thp "$batch" --quiet $open info
  measure g_relief gdaldem hillshade -q -az 45 -alt 30 -z 0.01 "$dem" relief.tif
  measure q_zone_asc "$batch" --quiet $open extract "$zone" save-dem zone --as asc $corner
  measure t_zone_asc $thp "$batch" --quiet $open extract "$zone" save-dem zone --as asc $corner
  measure g_zone_asc gdal_translate -q -of AAIGrid $meters -srcwin $srcwin "$dem" zone.asc
  measure g_zone_int gdal_translate -q -of AAIGrid -srcwin $srcwin "$dem" zone.asc
  measure q_zone_m4 "$batch" --quiet $open extract "$zone" save-dem zone --as m4
  measure t_zone_m4 $thp "$batch" --quiet $open extract "$zone" save-dem zone --as m4
  measure g_zone_m4 gdal_translate -q -of ENVI -srcwin $srcwin "$dem" zone_m4.raw
  measure q_whole_asc "$batch" --quiet transfer dem "$dem" --as m4 --unit cm \
    --pixel-size $pixel whole --to asc $corner
  measure t_whole_asc $thp "$batch" --quiet transfer dem "$dem" --as m4 --unit cm \
    --pixel-size $pixel whole --to asc $corner
  measure g_whole_asc gdal_translate -q -of AAIGrid $meters "$dem" whole.asc
}

# --- the table -----------------------------------------------------------------------------

# row TASK QUARRIX_KEY GDAL_KEY [QUARRIX_OUTPUT GDAL_OUTPUT]; the huge-page runs of Quarrix
# are under t_ in place of q_.
row() {
  qs=$(median "$times/$2.s")
  ts=$(median "$times/t_${2#q_}.s")
  gs=$(median "$times/$3.s")
  qkb=$(peak "$times/$2.kb")
  gkb=$(peak "$times/$3.kb")
  qb=-
  gb=-
  if [ $# -ge 5 ]; then
    qb=$(wc -c <"$out/$2/$4")
    gb=$(wc -c <"$out/$3/$5")
  fi
  awk -v t="$1" -v qs="$qs" -v ts="$ts" -v gs="$gs" -v qkb="$qkb" -v gkb="$gkb" -v qb="$qb" \
    -v gb="$gb" \
    'function mb(b) { return b == "-" ? "-" : sprintf("%.1f", b / 1e6) }
     function ratio(x) { return gs > 0 ? x / gs : 0 }
     BEGIN {
       printf "%-34s %7.2f %7.2f %7.2f %6.2f %6.2f %7.0f %7.0f %7s %7s\n", t, qs, ts, gs,
              ratio(qs), ratio(ts), qkb / 1024, gkb / 1024, mb(qb), mb(gb)
     }'
}

echo
echo "$size x $size DEM, median of $runs runs (seconds); RSS = peak resident memory (MB);"
echo "out = output size (MB); Q+hp = Quarrix with GLIBC_TUNABLES=glibc.malloc.hugetlb=1"
printf '%-34s %7s %7s %7s %6s %6s %7s %7s %7s %7s\n' task quarrix "Q+hp" GDAL ratio \
  "ratio" "Q RSS" "G RSS" "Q out" "G out"
printf '%-34s %7s %7s %7s %6s %6s\n' "" "" "" "" "Q/G" "Q+hp/G"
row "open + relief / gdaldem hillshade" q_relief g_relief
row "zone -> ASCII (m, 6 decimals)" q_zone_asc g_zone_asc zone.asc zone.asc
row "zone -> ASCII (GDAL: cm integers)" q_zone_asc g_zone_int zone.asc zone.asc
row "zone -> raw 32-bit" q_zone_m4 g_zone_m4 zone_m4.raw zone_m4.raw
row "whole -> ASCII (m, 6 decimals)" q_whole_asc g_whole_asc whole.asc whole.asc
echo "ratio = quarrix / GDAL. Quarrix opens the whole DEM (read, meters, relief) before it cuts"
echo "a zone, where GDAL reads the zone's window only; gdaldem writes its relief to a GeoTIFF,"
echo "Quarrix keeps it in memory. gdaldem's relief is Horn's 3x3 slope, Quarrix's two forward"
echo "differences, with another azimuth convention: compare the times only."

# --- do the outputs agree? -----------------------------------------------------------------

echo
echo "Checks:"
failures=0
check() {
  if [ "$2" = "$3" ]; then
    echo "  ok   $1"
  else
    echo "  FAIL $1: quarrix \"$2\", GDAL \"$3\""
    failures=$((failures + 1))
  fi
}

frame() { gdalinfo "$1" | grep -E '^(Size is|Origin|Pixel Size)' | tr '\n' ' '; }

# The values of an ASCII grid, one per line, without the header (Quarrix writes 6 lines, GDAL 5
# when there is no no-data value).
values() {
  header=$(head -c 2000 "$1" | grep -c '^[A-Za-z]')
  tr -s ' \t\r\n' '\n' <"$1" | tail -n +$((2 * header + 1))
}

qzone="$out/q_zone_asc/zone.asc"
gzone="$out/g_zone_asc/zone.asc"
ylow=$((ymin + (size - 1 - lastLine) * pixel))
check "zone ASCII frame (${zoneColumns}x$zoneLines, corner $((xmin + firstColumn * pixel)), $ylow)" \
  "$(frame "$qzone")" "$(frame "$gzone")"
expected="Size is $zoneColumns, $zoneLines Origin = ($((xmin + firstColumn * pixel)).000000000000000,$((ylow + zoneLines * pixel)).000000000000000) Pixel Size = ($pixel.000000000000000,-$pixel.000000000000000) "
check "zone ASCII frame is the expected one" "$(frame "$qzone")" "$expected"
check "zone ASCII values, all $((zoneLines * zoneColumns))" \
  "$(values "$qzone" | md5sum)" "$(values "$gzone" | md5sum)"
# a few cells against GDAL's centimeters / 100 and against the DEM itself
for cell in "0 0" "$((zoneColumns - 1)) $((zoneLines - 1))" "$((zoneColumns / 3)) $((zoneLines / 2))" \
            "$((zoneColumns - 1)) 0" "0 $((zoneLines - 1))"; do
  # shellcheck disable=SC2086
  set -- $cell
  q=$(gdallocationinfo -valonly "$qzone" "$1" "$2" | awk '{printf "%.2f", $1}')
  g=$(gdallocationinfo -valonly "$out/g_zone_int/zone.asc" "$1" "$2")
  s=$(gdallocationinfo -valonly "$dem" $(($1 + firstColumn)) $(($2 + firstLine)))
  check "zone cell (column $1, line $2): $q m, GDAL ${g} cm, DEM ${s} cm" \
    "$q" \
    "$(awk -v g="$g" -v s="$s" 'BEGIN{printf "%.2f", g == s ? g / 100 : -1}')"
done
check "zone raw 32-bit, byte for byte" \
  "$(md5sum <"$out/q_zone_m4/zone_m4.raw")" "$(md5sum <"$out/g_zone_m4/zone_m4.raw")"
check "zone descriptive file: lines, columns" \
  "$(head -n 2 "$out/q_zone_m4/zone_m4.txt" | tr -d '\r' | tr '\n' ' ')" "$zoneLines $zoneColumns "
check "whole ASCII frame" "$(frame "$out/q_whole_asc/whole.asc")" "$(frame "$out/g_whole_asc/whole.asc")"
check "whole ASCII values, all $((size * size))" \
  "$(values "$out/q_whole_asc/whole.asc" | md5sum)" "$(values "$out/g_whole_asc/whole.asc" | md5sum)"

if [ "$keep" -eq 0 ]; then
  rm -rf "$out"
else
  echo "outputs kept in $out"
fi
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
