#!/usr/bin/env bash
# Runs the sample program as scripts/demo does and fails when it prints a
# warning or a message of the library (" <<<< ...", ">>>> ..."), ends with a
# status other than 0, or writes no files.
#
# Usage: tests/demo_no_warning.sh DEMO_PROGRAM DATA_DIR
set -euo pipefail
demo=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
(cd "$work" && KELVOR="$data" "$demo" >"$work/printed.txt" 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  echo "the demo ended with status $status" >&2
  cat "$work/printed.txt" >&2
  exit 1
fi
if grep -E '<<<<|>>>>' "$work/printed.txt" >&2; then
  echo "the demo printed the lines above" >&2
  exit 1
fi
files=$(find "$work" -type f ! -name printed.txt | wc -l)
if [ "$files" -eq 0 ]; then
  echo "the demo wrote no files" >&2
  exit 1
fi
echo "demo: $files files, no warning"
