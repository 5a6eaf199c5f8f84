#!/usr/bin/env bash
# Runs a test's command twice at once, as two runs of the suite in one build tree do: both
# must pass as the command does alone.
# Usage: run_twice.sh COMMAND [ARGS...]
set -u
out="$(mktemp -d "${TMPDIR:-/tmp}/run_twice.XXXXXX")"
trap 'rm -rf "$out"' EXIT
"$@" > "$out/1" 2>&1 &
first=$!
"$@" > "$out/2" 2>&1 &
second=$!
status=0
wait "$first" || { echo "FAIL: the first run:"; cat "$out/1"; status=1; }
wait "$second" || { echo "FAIL: the second run:"; cat "$out/2"; status=1; }
[ "$status" -eq 0 ] && echo "both passed"
exit "$status"
