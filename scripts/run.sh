#!/bin/sh
# Sets up, builds and starts Quarrix.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" "$top/build"
if [ -x "$top/build/quarrix" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display here, so the window cannot open. Running a short batch demonstration of the"
    echo "same commands on the sample rasters instead (quarrix-batch, see README.md)."
    exec "$top/scripts/demo.sh"
  fi
  exec "$top/build/quarrix" "$@"
fi
echo "Quarrix is built in $top/build without the window program (it needs Qt 6 Widgets)." >&2
exit 1
