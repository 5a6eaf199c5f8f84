#!/usr/bin/env bash
# hostshell with drawings on disk: read warnings are shown (a bounded number, then a count),
# a failed --open or --save ends with a non-zero status and its cause, and a save that
# fails midway leaves the file it was to replace byte for byte.
# Usage: shell_files.sh HOSTSHELL
set -u
shell="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/shell_files.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
: > empty.scr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_line() {  # expect_line OUTPUT LINE
  grep -qxF -- "$2" <<< "$1" || fail "missing line '$2' in:"$'\n'"$1"
}

# Thirteen vertices without their polyline: thirteen warnings, ten shown.
{
  printf '  0\nSECTION\n  2\nENTITIES\n'
  for i in $(seq 1 13); do printf '  0\nVERTEX\n  8\n0\n 10\n%d.0\n 20\n0.0\n' "$i"; done
  printf '  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n  0\nENDSEC\n  0\nEOF\n'
} > warned.dxf
out="$("$shell" --open warned.dxf --script empty.scr --save saved.dxf)"
[ $? -eq 0 ] || fail "a recovered read is no failure"
expect_line "$out" "Warning: warned.dxf, line 5: VERTEX without its owner dropped"
expect_line "$out" "Warning: warned.dxf, line 77: VERTEX without its owner dropped"
expect_line "$out" "... and 3 more warnings."
[ "$(grep -c '^Warning: ' <<< "$out")" -eq 10 ] || fail "ten warnings shown:"$'\n'"$out"
expect_line "$out" "Drawing saved as saved.dxf."

# OPEN shows them the same way.
printf 'open\nwarned.dxf\n' > open.scr
out="$("$shell" --script open.scr)"
expect_line "$out" "Warning: warned.dxf, line 77: VERTEX without its owner dropped"
expect_line "$out" "... and 3 more warnings."
expect_line "$out" "Opened warned.dxf."
# SAVEAS names the cause of a failure.
printf 'saveas\nno/such/folder.dxf\n' > saveas.scr
out="$("$shell" --script saveas.scr)"
expect_line "$out" "Unable to save the drawing as no/such/folder.dxf: the folder does not exist."

# A drawing that cannot be read: nothing runs and nothing is saved.
out="$("$shell" --open missing.dxf --script empty.scr --save never.dxf)"
[ $? -ne 0 ] || fail "--open of a missing file exits with 0"
expect_line "$out" "Unable to open drawing missing.dxf: missing.dxf: cannot open the file"
[ ! -e never.dxf ] || fail "a drawing was saved after a failed --open"

# A folder that does not exist.
out="$("$shell" --open saved.dxf --script empty.scr --save no/such/folder.dxf)"
[ $? -ne 0 ] || fail "--save into a missing folder exits with 0"
expect_line "$out" "Unable to save the drawing as no/such/folder.dxf: the folder does not exist."

# A folder without write permission (root may write anywhere).
if [ "$(id -u)" -ne 0 ]; then
  mkdir locked && chmod 555 locked
  out="$("$shell" --open saved.dxf --script empty.scr --save locked/plan.dxf)"
  [ $? -ne 0 ] || fail "--save into a read-only folder exits with 0"
  expect_line "$out" "Unable to save the drawing as locked/plan.dxf: no permission to write there."
  chmod 755 locked
fi

# A file-size limit (1 KiB; the drawing is larger) stops the save midway: the original
# stays as it was.
printf 'the original drawing\n' > target.dxf
cp target.dxf target.orig
out="$(trap '' XFSZ; ulimit -f 1; "$shell" --open saved.dxf --script empty.scr --save target.dxf)"
[ $? -ne 0 ] || fail "a save beyond the file-size limit exits with 0"
expect_line "$out" "Unable to save the drawing as target.dxf: the disk is full."
cmp -s target.dxf target.orig || fail "the original changed"
leftovers="$(ls -A | grep -v -x -e empty.scr -e open.scr -e saveas.scr -e warned.dxf -e saved.dxf -e target.dxf -e target.orig -e locked)"
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
# Killed by the signal instead, the original is still whole.
{ (ulimit -f 1; exec "$shell" --open saved.dxf --script empty.scr --save target.dxf) > /dev/null 2>&1; } 2> /dev/null
cmp -s target.dxf target.orig || fail "the original changed when the save was killed"

# A module that does not load: its cause, exit 1, and nothing of the script runs.
printf 'line\n0,0\n1,1\n\n' > draw.scr
out="$("$shell" --load no-such-module.arx --script draw.scr 2>&1)"
[ $? -eq 1 ] || fail "--load of a missing module does not exit with 1"
grep -q "no-such-module.arx" <<< "$out" || fail "the cause of the failed load names no module:"$'\n'"$out"
grep -q "Specify first point" <<< "$out" && fail "the script ran after a failed --load:"$'\n'"$out"

# Changes dropped at the end are named on standard error, one line per drawing; the
# transcript and the status stay as they were.
unsaved() {  # unsaved ARGS...: standard error of the run
  "$shell" "$@" 2>&1 > /dev/null
}
errors="$(unsaved --script draw.scr)"
[ "$errors" = "hostshell: the changes to Drawing1.dwg were not saved" ] || fail "unsaved drawing: '$errors'"
errors="$(unsaved --script draw.scr --save drawn.dxf)"
[ -z "$errors" ] || fail "a saved drawing is reported: '$errors'"
errors="$(unsaved --open saved.dxf --script empty.scr)"
[ -z "$errors" ] || fail "an unchanged drawing is reported: '$errors'"
printf 'line\n0,0\n1,1\n\nnew\n' > draw_then_new.scr
errors="$(unsaved --script draw_then_new.scr --save new.dxf)"
[ "$errors" = "hostshell: the changes to Drawing1.dwg were not saved" ] ||
  fail "the drawing left behind by NEW: '$errors'"
out="$("$shell" --script draw.scr 2> /dev/null)"
[ $? -eq 0 ] || fail "an unsaved drawing changes the status"
grep -q "hostshell:" <<< "$out" && fail "the unsaved drawing is named in the transcript"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
