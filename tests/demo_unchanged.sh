#!/usr/bin/env bash
# Shows that a change leaves every file the demo writes byte for byte as it was:
# builds the demo from a base commit and from the working tree, runs both with
# the clock frozen (faketime), so the date and time fields agree, and compares
# the two output folders and what the two runs printed.
#
# Usage: tests/demo_unchanged.sh [BASE_COMMIT]   (default: main)
# Needs faketime (Debian package faketime).  Exit status 0: identical.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-main}
command -v faketime >/dev/null || { echo "faketime is needed (apt-get install faketime)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clock='2026-01-01 12:00:00'  # with -f the clock stands still, also under load

mkdir -p "$work/base-src"
git -C "$here" archive "$base" | tar -x -C "$work/base-src"
build_and_run() {  # source dir, name
  cmake -S "$1" -B "$work/$2-build" -DCMAKE_BUILD_TYPE=Release -DKELVOR_TESTS=OFF >/dev/null
  cmake --build "$work/$2-build" -j6 --target demo >/dev/null
  mkdir -p "$work/$2-out"
  (cd "$work/$2-out" && faketime -f "$clock" "$work/$2-build/demo" >"$work/$2.log" 2>&1)
}
build_and_run "$work/base-src" base
build_and_run "$here" tree

count=$(find "$work/base-out" -type f | wc -l)
if diff -r "$work/base-out" "$work/tree-out" && diff "$work/base.log" "$work/tree.log"; then
  echo "demo output identical: $count files and the printed protocol (base $(git -C "$here" rev-parse --short "$base"))"
else
  echo "demo output differs from $base" >&2
  exit 1
fi
