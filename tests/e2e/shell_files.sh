#!/usr/bin/env bash
# hostshell with drawings on disk: read warnings are shown (a bounded number, then a count),
# a failed --open, --save or SAVEAS ends the run with a non-zero status and its cause, a save
# that fails midway leaves the file it was to replace byte for byte, and a save keeps the
# file's owner and group. --help prints the usage.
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

printf 'line\n0,0\n1,1\n\n' > draw.scr

# --help prints the usage on standard output, and nothing is done.
out="$("$shell" --help 2> help.err)"
[ $? -eq 0 ] || fail "--help does not exit with 0"
grep -q "^usage: hostshell \[--load MODULE\]" <<< "$out" || fail "--help prints no usage:"$'\n'"$out"
[ -s help.err ] && fail "--help writes to standard error: $(cat help.err)"
rm help.err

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
# SAVEAS names the cause of a failure where it happens, and the run ends with 1, also when a
# later save succeeds.
printf 'saveas\nno/such/folder.dxf\n' > saveas.scr
out="$("$shell" --script saveas.scr)"
[ $? -eq 1 ] || fail "a script whose SAVEAS failed does not end with 1"
expect_line "$out" "Unable to save the drawing as no/such/folder.dxf: the folder does not exist."
printf 'saveas\nno/such/folder.dxf\nline 0,0 1,1\n\nsaveas\nlater.dxf\n' > saveas_twice.scr
out="$("$shell" --script saveas_twice.scr)"
[ $? -eq 1 ] || fail "a script with a failed and a later SAVEAS does not end with 1"
grep -A1 -xF "Enter file name: no/such/folder.dxf" <<< "$out" |
  grep -qxF "Unable to save the drawing as no/such/folder.dxf: the folder does not exist." ||
  fail "the cause is not printed where the save failed:"$'\n'"$out"
expect_line "$out" "Saved as later.dxf."
out="$("$shell" --script empty.scr --save later.dxf)"
[ $? -eq 0 ] || fail "a run whose saves all succeed does not end with 0"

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

# A file-size limit (1 KiB; the drawing is larger) stops the save midway: the cause, and the
# original as it was, whether the caller ignores the signal the limit sends or not (hostshell
# does); neither the temporary file nor a lock is left.
printf 'the original drawing\n' > target.dxf
cp target.dxf target.orig
for caller in ignoring default; do
  if [ $caller = ignoring ]; then
    out="$(trap '' XFSZ; ulimit -f 1; "$shell" --open saved.dxf --script empty.scr --save target.dxf)"
  else
    out="$( (ulimit -f 1; exec "$shell" --open saved.dxf --script empty.scr --save target.dxf) 2>&1)"
  fi
  [ $? -eq 1 ] || fail "$caller: a save beyond the file-size limit does not exit with 1"
  expect_line "$out" "Unable to save the drawing as target.dxf: the disk is full."
  cmp -s target.dxf target.orig || fail "$caller: the original changed"
  leftovers="$(ls -A | grep -v -x -e '.*\.scr' -e warned.dxf -e saved.dxf -e later.dxf -e target.dxf -e target.orig -e locked)"
  [ -z "$leftovers" ] || fail "$caller: files left: $leftovers"
done

# Temporary files of saves whose process was killed are removed at the next save of their
# drawing; those of a live process (this shell) and of other drawings stay.
(exit 0) & gone=$!
wait "$gone"
for f in "target.dxf.~$gone-0.tmp" "TARGET.dxf.~$gone-7.tmp" "target.dxf.~$$-3.tmp" "other.dxf.~$gone-0.tmp"; do
  printf 'partial' > "$f"
done
out="$("$shell" --open saved.dxf --script empty.scr --save target.dxf)"
[ $? -eq 0 ] || fail "the save beside old temporary files fails:"$'\n'"$out"
[ ! -e "target.dxf.~$gone-0.tmp" ] || fail "the temporary file of a gone process stays"
[ ! -e "TARGET.dxf.~$gone-7.tmp" ] || fail "the temporary file of a gone process, named in other case, stays"
[ -e "target.dxf.~$$-3.tmp" ] || fail "the temporary file of a live process was removed"
[ -e "other.dxf.~$gone-0.tmp" ] || fail "another drawing's temporary file was removed"
rm -f -- *.tmp

# A save writes a new file that keeps the mode, the owner and the group of the one it
# replaces, where the process may set them (a privileged user: another user's; else a group
# of the user's own).
cp saved.dxf owned.dxf
chmod 640 owned.dxf
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 owned.dxf
else
  group="$(id -G | tr ' ' '\n' | grep -vx "$(id -g)" | head -n 1)"
  [ -n "$group" ] && chgrp "$group" owned.dxf
fi
owner="$(stat -c %u:%g owned.dxf)"
out="$("$shell" --open owned.dxf --script draw.scr --save owned.dxf)"
[ $? -eq 0 ] || fail "the save of another's drawing fails:"$'\n'"$out"
[ "$(stat -c %u:%g:%a owned.dxf)" = "$owner:640" ] ||
  fail "owner, group or mode changed: $(stat -c %u:%g:%a owned.dxf), was $owner:640"

# A module that does not load: its cause, exit 1, and nothing of the script runs.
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
