# Sourced by the Xvfb checks that drive a program with xdotool, with the
# program as the first argument: they run in a temporary working directory
# (removed at the end, the program killed if it still runs) with no event
# script.  start MODE runs the program with MODE, its standard output in
# out.txt and its standard error in err.txt; await PATTERN waits for a line
# of out.txt; finish waits for the program to end well; fail says why and
# shows both files; centre WORDS gives the middle of the rectangle on the
# line that starts with the words.
set -euo pipefail
program=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
unset KELVOR_EVENTS
fail() { echo "FAIL: $*"; cat out.txt err.txt 2>/dev/null; exit 1; }
start() { : > out.txt; "$program" "$1" > out.txt 2> err.txt & pid=$!; }
await() {
  for _ in $(seq 150); do grep -q "$1" out.txt && return 0; sleep 0.1; done
  fail "no '$1'"
}
finish() {
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program is still running"
  wait "$pid" || fail "the program failed"
  pid=
}
centre() { grep "^$1 " out.txt | head -1 | awk -v n="$(wc -w <<< "$1")" '{ print int(($(n+1) + $(n+3)) / 2), int(($(n+2) + $(n+4)) / 2) }'; }
