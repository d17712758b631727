#!/bin/sh
# The window program on an X server of its own (Xvfb), driven with xdotool as a person would
# drive it: `quarrix SAMPLE` opens the sample DEM named on the command line, the dynamic-scale
# dialog is answered from the keyboard (centimeters, cells of 25 m), a zone is dragged with the
# mouse on the image window, the extraction dialog it opens is accepted, and the zone is saved
# as "DEM integer 4" through the save dialog. The files saved must hold the dragged size, and
# be the bytes quarrix-batch writes for the same frame. A screenshot of each step goes to
# OUTPUT_DIR.
#
# usage: DragZoneRoad.sh QUARRIX QUARRIX_BATCH SAMPLE_M4_RAW OUTPUT_DIR
# The sample is a 32-bit raw DEM in centimeters of at least 240 lines and 320 columns.
set -eu

quarrix=$1
batch=$2
sample=$3
out=$4

# The drag, in screen pixels: at 1:1 it spans (ToX − FromX + 1) columns and (ToY − FromY + 1)
# lines, wherever the picture lies in the frame, as long as both ends are on it.
FromX=90 FromY=150 ToX=290 ToY=290
ZoneLines=$((ToY - FromY + 1)) ZoneColumns=$((ToX - FromX + 1))
# The "Save DEM" button, the fourth of the tool bar.
SaveDemX=143 SaveDemY=33
Timeout=20

rm -rf "$out"
mkdir -p "$out/home"
mkdir -m 700 "$out/runtime"
step=0
xvfb_pid="" quarrix_pid=""

stop() {
  if [ -n "$quarrix_pid" ]; then kill "$quarrix_pid" 2>/dev/null || true; wait "$quarrix_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

shot() {
  step=$((step + 1))
  import -window root "$out/$step-$1.png"
}

fail() {
  echo "FAILED: $*" >&2
  shot failure 2>/dev/null || true
  echo "windows shown:" >&2
  for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "  $(xdotool getwindowname "$window" 2>/dev/null)" >&2
  done
  exit 1
}

# The first shown window whose name matches, once it shows; it is given the keyboard.
await_window() {
  window=$(timeout "$Timeout" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "no window \"$1\" within $Timeout s"
  timeout "$Timeout" xdotool windowfocus --sync "$window" || fail "\"$1\" does not take the keyboard"
}

await_gone() {
  tries=0
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -le $((Timeout * 10)) ] || fail "\"$1\" is still shown after $Timeout s"
    sleep 0.1
  done
}

# Xvfb picks a free display itself and writes its number, so that runs side by side never
# share one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
tries=0
until [ -s "$out/display" ]; do
  tries=$((tries + 1))
  [ "$tries" -le $((Timeout * 10)) ] || { echo "FAILED: Xvfb did not start" >&2; cat "$out/xvfb.log" >&2; exit 1; }
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "FAILED: Xvfb ended" >&2; cat "$out/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$out/display")
export DISPLAY

# Nothing the program or Qt keeps reaches the user's own settings.
HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_CACHE_HOME="$out/home/.cache" \
  XDG_DATA_HOME="$out/home/.local/share" XDG_RUNTIME_DIR="$out/runtime" QT_QPA_PLATFORM=xcb \
  "$quarrix" "$sample" >"$out/quarrix.log" 2>&1 &
quarrix_pid=$!

# The sample's values are centimeters, its cells 25 m: Tab to the units, Down to centimeters,
# Space to choose them, Tab past millimeters to the pixel size.
await_window "Dynamic Scale"
xdotool key Tab Tab Down Down space Tab Tab
xdotool type 25
shot dynamic-scale
xdotool key Return
await_gone "Dynamic Scale"
sleep 0.3
shot opened

xdotool mousemove "$FromX" "$FromY" mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((FromX + (ToX - FromX) * i / 10)) $((FromY + (ToY - FromY) * i / 10))
  sleep 0.02
done
sleep 0.2
shot dragging
xdotool mouseup 1

await_window "Extraction"
shot extraction-dialog
xdotool key Return
await_gone "Extraction"
sleep 0.3
shot extracted

xdotool mousemove "$SaveDemX" "$SaveDemY" click 1
await_window "SAVE DEM"
# The name field has the keyboard; Tab leads to the filters, Down from "DEM integer 2" to
# "DEM integer 4", and Shift+Tab back. The filter is chosen before the name is typed: once
# typing starts, the name field's completion list may show up at any moment and take keys.
xdotool key --delay 150 Tab Down shift+Tab
sleep 0.3
xdotool type "$out/zone"
sleep 0.5
shot save-dialog
xdotool key Return
await_gone "SAVE DEM"
tries=0
until [ -s "$out/zone_m4.txt" ]; do
  tries=$((tries + 1))
  [ "$tries" -le $((Timeout * 10)) ] || fail "zone_m4.txt was not written within $Timeout s"
  sleep 0.1
done
sleep 0.3
shot saved

# The descriptive file: lines, columns, bytes per value, lowest and highest altitude, cell size.
lines=$(sed -n 1p "$out/zone_m4.txt" | tr -d '\r')
columns=$(sed -n 2p "$out/zone_m4.txt" | tr -d '\r')
{ [ "$lines" = "$ZoneLines" ] && [ "$columns" = "$ZoneColumns" ]; } ||
  fail "zone_m4.txt tells $lines lines x $columns columns, the drag spanned $ZoneLines x $ZoneColumns"
[ "$(sed -n 6p "$out/zone_m4.txt" | tr -d '\r')" = "25.000000" ] ||
  fail "zone_m4.txt does not give the cell size typed (25)"
size=$(wc -c <"$out/zone_m4.raw")
[ "$size" -eq $((ZoneLines * ZoneColumns * 4)) ] ||
  fail "zone_m4.raw holds $size bytes, not $ZoneLines x $ZoneColumns x 4"

# Where the zone lies: its first row in the sample's rows, at a whole value.
sample_columns=$(sed -n 2p "${sample%.raw}.txt" | tr -d '\r')
first_row=$(od -An -v -tx1 -N $((ZoneColumns * 4)) "$out/zone_m4.raw" | tr -d ' \n')
where=$(od -An -v -tx1 -w$((sample_columns * 4)) "$sample" | tr -d ' ' |
  awk -v row="$first_row" '{
    for (from = 1; (at = index(substr($0, from), row)) > 0; from += at) {
      if ((from + at - 2) % 8 == 0) { print NR - 1, (from + at - 2) / 8; exit }
    }
  }')
[ -n "$where" ] || fail "the first row of zone_m4.raw is no row of $sample"
first_line=${where% *} first_column=${where#* }
frame="$first_line,$first_column,$((first_line + ZoneLines - 1)),$((first_column + ZoneColumns - 1))"
"$batch" --quiet open-dem "$sample" --as m4 --unit cm --pixel-size 25 extract "$frame" \
  save-dem "$out/typed" --as m4 || fail "quarrix-batch could not cut $frame"
cmp "$out/typed_m4.raw" "$out/zone_m4.raw" || fail "zone_m4.raw differs from the zone $frame cut by quarrix-batch"
cmp "$out/typed_m4.txt" "$out/zone_m4.txt" || fail "zone_m4.txt differs from the one quarrix-batch writes"
echo "dragged zone $frame ($ZoneLines lines x $ZoneColumns columns) saved; screenshots in $out"
