#!/bin/sh
# Sets up, builds and starts Quarrix.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" "$top/build"
if [ -x "$top/build/quarrix" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: starting Quarrix under a virtual X server (xvfb-run)."
    exec xvfb-run -a "$top/build/quarrix" "$@"
  fi
  exec "$top/build/quarrix" "$@"
fi
echo "Quarrix is built in $top/build without the window program (it needs Qt 6 Widgets)." >&2
exit 1
