#!/bin/sh
# Times whole quarrix-batch processes side by side with GDAL's tools (Debian's gdal-bin), on
# all the processors and on two (taskset -c 0,1), and prints the medians and their ratio.
#
#   bench/whole_run.sh [--sizes "N ..."] [--runs R] [--work DIR] [--build DIR] [--batch PATH]
#                      [--zones] [--window "N ..."] [--profile "N ..."] [--keep]
#
# --sizes  the DEMs are N lines x N columns ("2000 8000" by default)
# --runs   runs of each command, Quarrix's and GDAL's taking turns; the table gives the
#          median wall times, the ratio of the medians and the largest peak resident and
#          anonymous memories (3 by default)
# --work   folder of the inputs and the outputs (build/whole_run by default); the inputs are
#          made once and kept there for later runs, the outputs are removed unless --keep
# --build  the build folder with the benchmark tools (build by default)
# --batch  the quarrix-batch program (quarrix-batch of the build folder by default)
# --zones  also cuts 1000 x 1000 out of a 20000 x 20000 DEM (1.6 GB, made in about 6 s)
# --window also opens DEMs of N x N in the window, driven by the scripted user (40000
#          makes a DEM of 6.4 GB)
# --profile also takes a profile of 10,000 samples along the diagonal of a DEM of N x N,
#          beside gdallocationinfo at the same points
#
# The works: a 32-bit raw DEM of centimeters opened, brought to meters, shaded and saved as a
# raw 8-bit image, beside gdaldem hillshade; the DEM written as an ASCII grid of meters with
# six decimals, beside gdal_translate -of AAIGrid; that ASCII grid read, shaded and its relief
# saved as a raw 8-bit image, and read alone (info), beside gdal_translate to ENVI; an 8-bit
# gray raster written as a BMP, beside gdal_translate -of BMP; the middle N/2 x N/2 zone of
# the DEM saved as an "_m4" DEM, beside gdal_translate -srcwin to ENVI; the BMP, the zone and
# the ASCII grid saved again beside dd writing and flushing the same bytes (the saves flush
# their files, GDAL does not); the DEM as a GeoTIFF of meters tinted by a colour file and
# saved as an RGB GeoTIFF, beside gdaldem color-relief, and shaded with Horn's hillshade and
# saved as an 8-bit GeoTIFF, beside gdaldem hillshade; the statistics of the DEM, raw and as
# that GeoTIFF, beside gdalinfo -stats. Needs python3, gdal-bin, GNU time and taskset.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
sizes="2000 8000"
runs=3
work="$top/build/whole_run"
build="$top/build"
batch=""
zones=0
window_sizes=""
profile_sizes=""
keep=0

usage() {
  sed -n '2,32p' "$0" | sed 's/^# \{0,1\}//'
  exit "$1"
}

while [ $# -gt 0 ]; do
  case $1 in
    --sizes) sizes=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --batch) batch=$2; shift 2 ;;
    --zones) zones=1; shift ;;
    --window) window_sizes=$2; shift 2 ;;
    --profile) profile_sizes=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) usage 0 ;;
    *) echo "whole_run.sh: unknown option $1" >&2; usage 2 >&2 ;;
  esac
done

for size in $sizes $window_sizes $profile_sizes; do
  case $size in
    ''|*[!0-9]*) echo "whole_run.sh: --sizes, --window and --profile need whole numbers" >&2; exit 2 ;;
  esac
  if [ "$size" -lt 64 ]; then
    echo "whole_run.sh: a size must be at least 64" >&2
    exit 2
  fi
done
case $runs in
  ''|*[!0-9]*|0) echo "whole_run.sh: --runs needs a positive whole number" >&2; exit 2 ;;
esac
for tool in python3 gdal_translate gdaldem gdalinfo gdallocationinfo taskset nproc md5sum; do
  command -v "$tool" >/dev/null || { echo "whole_run.sh: $tool is missing" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "whole_run.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 2; }
batch=${batch:-"$build/quarrix-batch"}
peak_anon="$build/quarrix_peak_anon"
make_terrain="$build/quarrix_make_terrain"
window_open="$build/quarrix_window_open"
for program in "$batch" "$peak_anon" "$make_terrain" "$window_open"; do
  [ -x "$program" ] || { echo "whole_run.sh: no $program (build first: scripts/build.sh build)" >&2; exit 2; }
done

mkdir -p "$work"
work=$(cd "$work" && pwd)
pixel=10
xmin=500000
ymin=4100000

# --- the inputs ---------------------------------------------------------------------------------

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

# make_inputs: the DEM of $size (made once), its ASCII grid in meters and an 8-bit gray raster
# (its relief) with their headers.
make_inputs() {
  dem="$work/terrain_${size}_m4.raw"
  base="$work/terrain_${size}_m4"
  ytop=$((ymin + size * pixel))
  if [ -f "$dem" ] && [ -f "$base.txt" ] && [ -f "$base.hdr" ] &&
     [ "$(wc -c <"$dem")" -eq $((size * size * 4)) ]; then
    echo "DEM: $dem (made before)"
  else
    start=$(date +%s.%N)
    make_dem
    echo "DEM: $dem made in $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN{printf "%.1f", b-a}') s"
  fi
  asc="$work/terrain_${size}.asc"
  if [ ! -f "$asc" ]; then
    "$batch" --quiet transfer dem "$dem" --as m4 --unit cm --pixel-size $pixel \
      "$work/terrain_$size" --to asc --xmin $xmin --ymin $ymin
  fi
  tif="$work/terrain_${size}.tif"
  if [ ! -f "$tif" ]; then
    gdal_translate -q -ot Float32 -scale 0 100 0 1 -co TILED=YES "$dem" "$tif"
  fi
  ramp="$work/ramp.txt"
  printf '0%% 0 97 71\n15%% 16 122 47\n35%% 232 215 125\n55%% 161 67 0\n75%% 130 30 30\n' >"$ramp"
  printf '90%% 110 110 110\n100%% 255 255 255\n' >>"$ramp"
  gray="$work/gray_$size.raw"
  if [ ! -f "$gray" ]; then
    "$batch" --quiet open-dem "$dem" --as m4 --unit cm --pixel-size $pixel \
      extract "0,0,$((size - 1)),$((size - 1))" save-image "$work/gray_$size" --as raw
    printf 'ENVI\r\nsamples = %d\r\nlines = %d\r\nbands = 1\r\nheader offset = 0\r\n' \
      "$size" "$size" >"$work/gray_$size.hdr"
    printf 'file type = ENVI Standard\r\ndata type = 1\r\ninterleave = bsq\r\nbyte order = 0\r\n' \
      >>"$work/gray_$size.hdr"
  fi
}

# make_large_dem N: sets $dem to the DEM of N x N made by our own quarrix_make_terrain, with
# its descriptive file and ENVI header (made once): quick enough for the sizes the Python and
# GDAL road above would take minutes and gigabytes to make.
make_large_dem() {
  base="$work/fractal_${1}_m4"
  dem="$base.raw"
  if [ -f "$dem" ] && [ -f "$base.txt" ] && [ -f "$base.hdr" ] &&
     [ "$(wc -c <"$dem")" -eq $(($1 * $1 * 4)) ]; then
    echo "DEM: $dem (made before)"
  else
    start=$(date +%s.%N)
    "$make_terrain" "$1" "$base" --pixel-size $pixel --xmin $xmin --ymin $ymin
    echo "DEM: $dem made in $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN{printf "%.1f", b-a}') s"
  fi
}

# --- timing --------------------------------------------------------------------------------

out="$work/out"
times="$work/times"
rm -rf "$out" "$times"
mkdir -p "$out" "$times"

# once KEY PIN COMMAND...: one run of the command in $out/KEY (emptied before), on the
# processors PIN ("all" or a taskset list); its wall time, peak resident size (KB, GNU time) and peak anonymous size
# (KB, quarrix_peak_anon) are added to $times/KEY.s, $times/KEY.kb and $times/KEY.anon.
once() {
  one=$1
  where=$2
  shift 2
  rm -rf "${out:?}/$one"
  mkdir -p "$out/$one"
  # the previous run's files reach the disk before this one starts
  sync
  set -- "$peak_anon" "$times/$one.peak" "$@"
  if [ "$where" != all ]; then set -- taskset -c "$where" "$@"; fi
  if ! (cd "$out/$one" && /usr/bin/time -f '%e %M' -o "$times/$one.time" "$@" \
         >"$times/$one.out" 2>"$times/$one.err"); then
    echo "whole_run.sh: $one failed:" >&2
    cat "$times/$one.err" >&2
    exit 1
  fi
  tail -n 1 "$times/$one.time" | awk '{print $1}' >>"$times/$one.s"
  tail -n 1 "$times/$one.time" | awk '{print $2}' >>"$times/$one.kb"
  cat "$times/$one.peak" >>"$times/$one.anon"
}

median() { sort -n "$1" | awk '{v[NR]=$1} END{print v[int((NR+1)/2)]}'; }
peak() { sort -n "$1" | tail -n 1; }

# compare KEY NAME PIN CELLS -- QUARRIX... -- GDAL...: $runs runs of each, taking turns, then
# a line of the table; CELLS are the cells of the work, for Quarrix's cells per second.
compare() {
  key="$1_${size}_$(echo "$3" | tr ',' '_')"
  name=$2
  pin=$3
  cells=$4
  shift 5
  q=""
  while [ "$1" != -- ]; do q="$q $1"; shift; done
  shift
  run=1
  while [ "$run" -le "$runs" ]; do
    # shellcheck disable=SC2086
    once "q_$key" "$pin" $q
    once "g_$key" "$pin" "$@"
    run=$((run + 1))
  done
  qs=$(median "$times/q_$key.s")
  gs=$(median "$times/g_$key.s")
  awk -v n="$name" -v size="$size" -v pin="$pin" -v cells="$cells" -v qs="$qs" -v gs="$gs" \
    -v qkb="$(peak "$times/q_$key.kb")" -v qanon="$(peak "$times/q_$key.anon")" \
    -v gkb="$(peak "$times/g_$key.kb")" -v ganon="$(peak "$times/g_$key.anon")" \
    'BEGIN {
       printf "%-22s %6d %-5s %8.2f %8.2f %7.2f %10.1f %8.0f %8.0f %8.0f %8.0f\n", n, size, pin,
              qs, gs, (qs > 0 ? gs / qs : 0), (qs > 0 ? cells / qs / 1e6 : 0), qkb / 1024,
              qanon / 1024, gkb / 1024, ganon / 1024
     }' | tee -a "$times/table"
}

# compare_disk KEY NAME PIN CELLS FILE -- QUARRIX...: Quarrix's save beside dd writing and
# flushing the same bytes into the same kind of folder (the file FILE that Quarrix wrote, read
# back from the cache): the ratio is then dd's time over Quarrix's.
compare_disk() {
  disk_work=$1
  disk_name=$2
  disk_pin=$3
  disk_cells=$4
  disk_file="$out/q_$1_${size}_$(echo "$3" | tr ',' '_')/$5"
  shift 6
  compare "$disk_work" "$disk_name" "$disk_pin" "$disk_cells" -- "$@" \
    -- dd if="$disk_file" of=copy bs=8M conv=fdatasync status=none
}

# zone_cut SIDE: the middle SIDE x SIDE zone of $dem ($size x $size) saved as an "_m4" DEM,
# beside gdal_translate -srcwin, on the processors $pin.
zone_cut() {
  first=$(((size - $1) / 2))
  last=$((first + $1 - 1))
  compare "zone$1" "zone cut $1" "$pin" $(($1 * $1)) \
    -- "$batch" --quiet open-dem "$dem" --as m4 --unit cm --pixel-size $pixel \
    extract "$first,$first,$last,$last" save-dem zone --as m4 \
    -- gdal_translate -q -srcwin "$first" "$first" "$1" "$1" -of ENVI "$dem" zone.raw
}

# open_in_window: $runs openings of $dem ($size x $size) in the window on the processors $pin,
# then a line of the window's table.
open_in_window() {
  key="window_${size}_$(echo "$pin" | tr ',' '_')"
  set -- "$window_open" "$dem" --unit cm --pixel-size $pixel
  if [ "$pin" != all ]; then set -- taskset -c "$pin" "$@"; fi
  run=1
  while [ "$run" -le "$runs" ]; do
    sync
    if ! /usr/bin/time -f '%M' -o "$times/$key.time" "$@" >"$times/$key.out" 2>"$times/$key.err"; then
      printf '%6d %-5s %s\n' "$size" "$pin" "$(tail -n 1 "$times/$key.out") $(cat "$times/$key.err")" |
        tee -a "$times/window_table"
      return
    fi
    # dialog_s=.. picture_s=.. open_s=.. anon_mb=.. anon_b_per_cell=..
    tr ' ' '\n' <"$times/$key.out" | while IFS='=' read -r name value; do
      echo "$value" >>"$times/$key.$name"
    done
    tail -n 1 "$times/$key.time" >>"$times/$key.kb"
    run=$((run + 1))
  done
  awk -v size="$size" -v pin="$pin" -v dialog="$(median "$times/$key.dialog_s")" \
    -v picture="$(median "$times/$key.picture_s")" -v open="$(median "$times/$key.open_s")" \
    -v anon="$(peak "$times/$key.anon_mb")" -v cell="$(peak "$times/$key.anon_b_per_cell")" \
    -v kb="$(peak "$times/$key.kb")" \
    'BEGIN {
       printf "%6d %-5s %8.2f %8.2f %8.2f %8.0f %9.2f %8.0f\n", size, pin, dialog, picture, open,
              anon, cell, kb / 1024
     }' | tee -a "$times/window_table"
}

cores=$(nproc)
echo "Timing on $cores processors (all) and on two (taskset -c 0,1), $runs runs of each command:"
: >"$times/table"
: >"$times/window_table"
for size in $sizes; do
  make_inputs
  open="open-dem $dem --as m4 --unit cm --pixel-size $pixel"
  corner="--xmin $xmin --ymin $ymin"
  meters="-ot Float64 -scale 0 100 0 1 -co DECIMAL_PRECISION=6"
  for pin in all 0,1; do
    # shellcheck disable=SC2086
    {
      compare relief "open m4 + relief" "$pin" $((size * size)) \
        -- "$batch" --quiet $open extract "0,0,$((size - 1)),$((size - 1))" save-image shaded --as raw \
        -- gdaldem hillshade -q -az 45 -alt 30 -z 0.01 -of ENVI "$dem" shaded.raw
      compare asc_write "ASCII DEM write" "$pin" $((size * size)) \
        -- "$batch" --quiet transfer dem "$dem" --as m4 --unit cm \
        --pixel-size $pixel whole --to asc $corner \
        -- gdal_translate -q -of AAIGrid $meters "$dem" whole.asc
      compare asc_read "ASCII DEM read" "$pin" $((size * size)) \
        -- "$batch" --quiet open-dem "$asc" --as asc \
        extract "0,0,$((size - 1)),$((size - 1))" save-image shaded --as raw \
        -- gdal_translate -q -of ENVI "$asc" whole.raw
      compare asc_info "ASCII DEM read, info" "$pin" $((size * size)) \
        -- "$batch" --quiet open-dem "$asc" --as asc info \
        -- gdal_translate -q -of ENVI "$asc" whole.raw
      compare bmp_write "8-bit BMP write" "$pin" $((size * size)) \
        -- "$batch" --quiet transfer image "$gray" --as raw whole \
        --to bmp -- gdal_translate -q -of BMP "$gray" whole.bmp
      zone_cut $((size / 2))
      compare_disk bmp_disk "BMP write vs dd" "$pin" $((size * size)) whole.bmp \
        -- "$batch" --quiet transfer image "$gray" --as raw whole --to bmp
      first=$((size / 4))
      last=$((first + size / 2 - 1))
      compare_disk zone_disk "zone cut vs dd" "$pin" $((size * size / 4)) zone_m4.raw \
        -- "$batch" --quiet $open extract "$first,$first,$last,$last" save-dem zone --as m4
      compare_disk asc_disk "ASCII write vs dd" "$pin" $((size * size)) whole.asc \
        -- "$batch" --quiet transfer dem "$dem" --as m4 --unit cm \
        --pixel-size $pixel whole --to asc $corner
      compare colors "GeoTIFF colors" "$pin" $((size * size)) \
        -- "$batch" --quiet open-dem "$tif" --as gdal colors "$ramp" \
        extract "0,0,$((size - 1)),$((size - 1))" save-image tint --as tif \
        -- gdaldem color-relief --config GDAL_PAM_ENABLED NO -q "$tif" "$ramp" tint.tif
      # GDAL keeps no statistics beside the file, so that each run computes them again
      compare stats_m4 "stats m4" "$pin" $((size * size)) \
        -- "$batch" --quiet $open stats \
        -- gdalinfo --config GDAL_PAM_ENABLED NO -stats "$dem"
      compare stats_tif "stats GeoTIFF" "$pin" $((size * size)) \
        -- "$batch" --quiet open-dem "$tif" --as gdal stats \
        -- gdalinfo --config GDAL_PAM_ENABLED NO -stats "$tif"
      compare horn_tif "Horn GeoTIFF" "$pin" $((size * size)) \
        -- "$batch" --quiet open-dem "$tif" --as gdal relief --method horn \
        extract "0,0,$((size - 1)),$((size - 1))" save-image horn --as tif \
        -- gdaldem hillshade -q "$tif" horn.tif
    }
  done
done
checked=$size
zone_sizes="$checked:$((checked / 2))"
profile_checked=""

if [ "$zones" -eq 1 ]; then
  size=20000
  make_large_dem $size
  for pin in all 0,1; do
    zone_cut 1000
  done
  zone_sizes="$zone_sizes $size:1000"
fi

# The profile along the diagonal of the DEM from the centre of its first cell to that of its
# last, 10,000 samples, and GDAL's values at the same points. The raw DEM tells Quarrix no
# corner: its map starts at 0, 0; GDAL is given the points as pixel and line.
for size in $profile_sizes; do
  make_large_dem "$size"
  first=$((pixel / 2))
  last=$((size * pixel - pixel / 2))
  step=$(awk -v n="$size" -v p="$pixel" 'BEGIN{printf "%.9f", (n - 1) * p * sqrt(2) / 9999}')
  awk -v n="$size" 'BEGIN{for (i = 0; i < 10000; i++) {c = 0.5 + (n - 1) * i / 9999; printf "%.9f %.9f\n", c, c}}' \
    >"$work/profile_points_$size.txt"
  for pin in all 0,1; do
    compare profile "profile 10000" "$pin" 10000 \
      -- "$batch" --quiet open-dem "$dem" --as m4 --unit cm --pixel-size $pixel \
      profile "$first,$last,$last,$first" --step "$step" --csv profile.csv \
      -- sh -c "gdallocationinfo -valonly '$dem' <'$work/profile_points_$size.txt' >values.txt"
  done
  profile_checked="$profile_checked $size"
done

for size in $window_sizes; do
  make_large_dem "$size"
  for pin in all 0,1; do
    open_in_window
  done
done

echo
echo "Whole processes on $cores processors (all) and on two (0,1); median of $runs runs (s);"
echo "ratio = GDAL's time over Quarrix's; Mcells/s = Quarrix's (of the zone for a zone cut);"
echo "RSS = largest peak resident MB (GNU time); anon = largest peak anonymous MB (RssAnon)"
printf '%-22s %6s %-5s %8s %8s %7s %10s %8s %8s %8s %8s\n' work size cores quarrix GDAL ratio \
  "Mcells/s" "Q RSS" "Q anon" "G RSS" "G anon"
cat "$times/table"
if [ -n "$window_sizes" ]; then
  echo
  echo "Open in the window (the scripted user answers at once), on $cores processors (all) and"
  echo "on two (0,1); median of $runs runs, seconds from the click: dialog = the dynamic-scale"
  echo "dialog shown, picture = the first picture drawn, open = the open done; anon = the largest"
  echo "peak anonymous MB (RssAnon), B/cell = the same over the cells, RSS = the largest peak MB"
  printf '%6s %-5s %8s %8s %8s %8s %9s %8s\n' size cores dialog picture open anon B/cell RSS
  cat "$times/window_table"
fi

# --- do the outputs agree? -----------------------------------------------------------------

echo
echo "Checks (last size, all processors):"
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
# The values of an ASCII grid, one per line, without the header lines.
values() {
  header=$(head -c 2000 "$1" | grep -c '^[A-Za-z]')
  tr -s ' \t\r\n' '\n' <"$1" | tail -n +$((2 * header + 1))
}
checksum() { gdalinfo -checksum "$1" | grep Checksum; }
key="${checked}_all"
check "ASCII grid frame" "$(frame "$out/q_asc_write_$key/whole.asc")" \
  "$(frame "$out/g_asc_write_$key/whole.asc")"
check "ASCII grid values, all $((checked * checked))" \
  "$(values "$out/q_asc_write_$key/whole.asc" | md5sum)" \
  "$(values "$out/g_asc_write_$key/whole.asc" | md5sum)"
check "Horn GeoTIFF size" "$(gdalinfo "$out/q_horn_tif_$key/horn.tif" | grep '^Size is')" \
  "$(gdalinfo "$out/g_horn_tif_$key/horn.tif" | grep '^Size is')"
check "BMP pixels" "$(checksum "$out/q_bmp_write_$key/whole.bmp")" \
  "$(checksum "$out/g_bmp_write_$key/whole.bmp")"
# Blended colours may differ by 1 (gdaldem 3.6 rounds from 0.45): the largest difference.
check "colors, every band within 1 of gdaldem's" "$(python3 - "$out/q_colors_$key/tint.tif" \
  "$out/g_colors_$key/tint.tif" "$work" <<'EOF'
import subprocess, sys
def bands(path, name):
    raw = sys.argv[3] + "/" + name
    subprocess.run(["gdal_translate", "-q", "-of", "ENVI", "-co", "INTERLEAVE=BIP", path, raw], check=True)
    return open(raw, "rb").read()
a, b = bands(sys.argv[1], "q_tint.raw"), bands(sys.argv[2], "g_tint.raw")
print("yes" if len(a) == len(b) and max(abs(x - y) for x, y in zip(a, b)) <= 1 else "no")
EOF
)" yes
# The statistics in meters (GDAL's of the raw DEM are of its centimeters): minimum, maximum,
# mean and standard deviation, to a millionth of each.
gdal_statistics() {
  for name in MINIMUM MAXIMUM MEAN STDDEV; do
    sed -n "s/^ *STATISTICS_$name=//p" "$1" | head -n 1
  done | awk -v scale="$2" '{printf "%s%.6g", (NR > 1 ? " " : ""), $1 / scale} END{print ""}'
}
quarrix_statistics() {
  awk '/^(minimum|maximum|mean|stddev):/{printf "%s%.6g", (n++ ? " " : ""), $2} END{print ""}' "$1"
}
check "statistics of the raw DEM" "$(quarrix_statistics "$times/q_stats_m4_$key.out")" \
  "$(gdal_statistics "$times/g_stats_m4_$key.out" 100)"
check "statistics of the GeoTIFF" "$(quarrix_statistics "$times/q_stats_tif_$key.out")" \
  "$(gdal_statistics "$times/g_stats_tif_$key.out" 1)"
for size in $profile_checked; do
  check "profile of $size x $size, 10,000 altitudes" \
    "$(tail -n +2 "$out/q_profile_${size}_all/profile.csv" | tr -d '\r' | awk -F, '{printf "%.2f\n", $6}' | md5sum)" \
    "$(awk '{printf "%.2f\n", $1 / 100}' "$out/g_profile_${size}_all/values.txt" | md5sum)"
done
for zone in $zone_sizes; do
  from=${zone%:*}
  side=${zone#*:}
  check "zone $side x $side of $from, its stored values" \
    "$(md5sum <"$out/q_zone${side}_${from}_all/zone_m4.raw")" \
    "$(md5sum <"$out/g_zone${side}_${from}_all/zone.raw")"
done

if [ "$keep" -eq 0 ]; then
  rm -rf "$out"
else
  echo "outputs kept in $out"
fi
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
