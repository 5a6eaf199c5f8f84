#!/usr/bin/env bash
# Drawings that may not be written: a read-only file is not replaced, and a drawing another
# hostshell holds open is opened read-only (who holds it is shown) and not saved over; a
# lock left by a process that is gone is taken over.
# Usage: shell_drawing_locks.sh HOSTSHELL
set -u
shell="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/shell_locks.XXXXXX")"
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'line 0,0 10,10\n\n' > draw.scr
: > empty.scr
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_line() {  # expect_line OUTPUT LINE
  grep -qxF -- "$2" <<< "$1" || fail "missing line '$2' in:"$'\n'"$1"
}
"$shell" --script empty.scr --save plan.dxf > /dev/null || fail "a new drawing cannot be saved"

# A file whose write bits are all cleared is read-only, also for a privileged user.
chmod 444 plan.dxf
cp plan.dxf plan.orig
out="$("$shell" --open plan.dxf --script draw.scr --save plan.dxf)"
[ $? -eq 1 ] || fail "a save over a read-only file does not exit with 1"
expect_line "$out" "Unable to save the drawing as plan.dxf: the file is read-only."
cmp -s plan.dxf plan.orig || fail "the read-only file changed"
printf 'saveas\nplan.dxf\n' > saveas.scr
out="$("$shell" --open plan.dxf --script saveas.scr)"
expect_line "$out" "Unable to save the drawing as plan.dxf: the file is read-only."
chmod 644 plan.dxf
[ -z "$(ls -A | grep -v -x -e draw.scr -e empty.scr -e saveas.scr -e plan.dxf -e plan.orig)" ] ||
  fail "files left beside the drawing: $(ls -A)"

# A drawing open in another process: told who holds it, and its save is refused.
mkfifo hold
"$shell" --open plan.dxf < hold > holder.out 2>&1 &
holder=$!
exec 3> hold  # the holder waits at its prompt while this stays open
for _ in $(seq 1 100); do [ -e plan.dxf.lock ] && break; sleep 0.1; done
[ -e plan.dxf.lock ] || fail "no lock file beside an open drawing"
out="$("$shell" --open plan.dxf --script draw.scr --save plan.dxf)"
[ $? -eq 1 ] || fail "a save over a drawing another process holds does not exit with 1"
grep -q "^Warning: plan.dxf: the drawing is locked by .* (process $holder); opened read-only.\$" <<< "$out" ||
  fail "the holder is not named:"$'\n'"$out"
grep -q "^Unable to save the drawing as plan.dxf: the drawing is locked by .* (process $holder).\$" <<< "$out" ||
  fail "the refused save does not name the holder:"$'\n'"$out"
cmp -s plan.dxf plan.orig || fail "the held drawing changed"
# Saved under another name, the drawing is the second process's own.
out="$("$shell" --open plan.dxf --script draw.scr --save copy.dxf)"
[ $? -eq 0 ] || fail "a held drawing cannot be saved under another name:"$'\n'"$out"
exec 3>&-
wait "$holder"
[ ! -e plan.dxf.lock ] || fail "the lock stays after its process ended"

# A lock whose process is gone is taken over without a word.
(exit 0) & gone=$!
wait "$gone"
printf 'someone\n%s\n%s\n' "$(uname -n)" "$gone" > plan.dxf.lock
out="$("$shell" --open plan.dxf --script draw.scr --save plan.dxf)"
[ $? -eq 0 ] || fail "a stale lock stops the save:"$'\n'"$out"
grep -q "locked" <<< "$out" && fail "a stale lock is reported:"$'\n'"$out"
[ ! -e plan.dxf.lock ] || fail "the stale lock stays"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
