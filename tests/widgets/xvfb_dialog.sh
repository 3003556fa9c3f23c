# Sourced by the Xvfb checks of dialogs.  start_program runs the program
# (with its arguments) in a temporary working directory, its standard output
# in out.txt and its errors in err.txt, its process id in pid; await_line
# waits for a line of out.txt that starts with the text.  capture_dialog runs
# a program built on xdialog_capture.h, waits for its "window" and "metrics"
# lines, captures the screen with import into root.png and lets the program
# end.  Sets x y (the client origin) and L C SX SY MX MY (line height,
# character width, spacings, margins).
set -euo pipefail
start_program() {
  work=$(mktemp -d)
  trap 'touch "$work/done"; kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
  cd "$work"
  unset KELVOR_EVENTS
  "$@" > out.txt 2> err.txt &
  pid=$!
}
await_line() {
  for _ in $(seq 200); do
    grep -q "^$1" out.txt 2>/dev/null && return 0
    sleep 0.1
  done
  echo "no '$1' from the program"; cat out.txt err.txt; exit 1
}
capture_dialog() {
  start_program "$1"
  await_line metrics
  local display
  read -r _ x y _ display < <(grep '^window ' out.txt)
  [ "$display" = 1 ] || { echo "no display in the program"; exit 1; }
  read -r _ L C SX SY MX MY < <(grep '^metrics ' out.txt)
  sleep 1
  import -window root root.png
  touch done
  wait "$pid"
}
