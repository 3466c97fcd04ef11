#!/usr/bin/env bash
# Starts tessel2 under Xvfb (the xcb platform: offscreen has no AT-SPI bridge) in a D-Bus
# session of its own with the accessibility bridge on, on a temporary Wine-style prefix
# with an SDK registered, and checks with unnamed-controls.py that every focusable
# control of the main window has a name.
#   check-atspi.sh TESSEL2
set -euo pipefail
program=$(realpath "${1:?usage: check-atspi.sh TESSEL2}")
here=$(cd "$(dirname "$0")" && pwd)

prefix=$(mktemp -d /tmp/tessel2-atspi-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
mkdir -p "$prefix/drive_c/SDK/Users" "$prefix/dosdevices" "$prefix/work"
ln -s ../drive_c "$prefix/dosdevices/c:"
cat > "$prefix/system.reg" <<'REG'
WINE REGISTRY Version 2

[Software\\SOLKARN\\TQ510SYS\\SDK] 1700000000
"Product"="Qx530"

[Software\\SOLKARN\\TQ510SYS\\SDK\\Qx530] 1700000000
"Path"="C:\\SDK"
REG

cd "$prefix/work"
export WINEPREFIX="$prefix" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" dbus-run-session -- bash -c '
  "$1" & program=$!
  status=0
  /usr/bin/python3 "$2" 30 || status=$?
  kill $program 2>/dev/null || true
  wait $program 2>/dev/null || true
  exit $status
' check-atspi "$program" "$here/unnamed-controls.py"
