# Sourced by the Xvfb checks of dialogs: runs the program (one built on
# xdialog_capture.h) in a temporary working directory, waits for its
# "window" and "metrics" lines, captures the screen with import into
# root.png and lets the program end.  Sets x y (the client origin) and
# L C SX SY MX MY (line height, character width, spacings, margins); the
# program's standard output stays in out.txt.
set -euo pipefail
capture_dialog() {
  local program=$1
  work=$(mktemp -d)
  trap 'touch "$work/done"; kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
  cd "$work"
  unset KELVOR_EVENTS
  "$program" > out.txt 2> err.txt &
  pid=$!
  for _ in $(seq 100); do
    grep -q '^metrics ' out.txt 2>/dev/null && break
    sleep 0.1
  done
  local display
  read -r _ x y _ display < <(grep '^window ' out.txt)
  [ "$display" = 1 ] || { echo "no display in the program"; exit 1; }
  read -r _ L C SX SY MX MY < <(grep '^metrics ' out.txt)
  sleep 1
  import -window root root.png
  touch done
  wait "$pid"
}
