#!/usr/bin/env bash
# Drawings that may not be written: a read-only file is not replaced, and a drawing another
# hostshell holds open is opened read-only (who holds it is shown) and not saved over, also
# through a link to it; a lock file that cannot be read is named and keeps the drawing
# read-only; a lock left by a process that is gone is taken over.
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
[ $? -eq 1 ] || fail "a script whose SAVEAS failed does not end with 1"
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
# Links to the held drawing, beside it and in another folder, are locked as their target.
ln -s plan.dxf link.dxf
mkdir other && ln -s ../plan.dxf other/link.dxf
for link in link.dxf other/link.dxf; do
  out="$("$shell" --open "$link" --script draw.scr --save "$link")"
  [ $? -eq 1 ] || fail "$link: a save through a link to a held drawing does not exit with 1"
  grep -q "^Warning: $link: the drawing is locked by .* (process $holder); opened read-only.\$" <<< "$out" ||
    fail "$link: the holder of the link's target is not named:"$'\n'"$out"
  [ -L "$link" ] || fail "$link is no longer a link"
  [ ! -e "$link.lock" ] || fail "$link: a lock beside the link"
done
cmp -s plan.dxf plan.orig || fail "the held drawing changed through a link"
exec 3>&-
wait "$holder"
[ ! -e plan.dxf.lock ] || fail "the lock stays after its process ended"

# Once the drawing is free, a save through a link writes the target and leaves the link.
printf 'dblist\n' > list.scr
for link in link.dxf other/link.dxf; do
  out="$("$shell" --open "$link" --script draw.scr --save "$link")"
  [ $? -eq 0 ] || fail "$link: a save through a link fails:"$'\n'"$out"
  [ -L "$link" ] || fail "$link: the save replaced the link"
  [ ! -e "$link.lock" ] || fail "$link: a lock left beside the link"
done
[ ! -e plan.dxf.lock ] || fail "a lock left beside the link's target"
grep -qxF "2 entities." <<< "$("$shell" --open plan.dxf --script list.scr)" ||
  fail "the link's target did not get the lines drawn through the links"
cp plan.dxf plan.orig

# A lock file that cannot be read (empty, other bytes, a folder) names nobody: the drawing is
# opened read-only, the lock file named, and none of its bytes shown.
lock_host="C:$(pwd -P | tr / '\\')\\plan.dxf.lock"
for kind in empty bytes controls folder; do
  case $kind in
    empty) : > plan.dxf.lock ;;
    bytes) printf '\377\376\001\033[31mgarbage\000' > plan.dxf.lock ;;
    controls) printf 'some\033[2Jone\n%s\n1\n' "$(uname -n)" > plan.dxf.lock ;;
    folder) mkdir plan.dxf.lock ;;
  esac
  out="$("$shell" --open plan.dxf --script draw.scr --save plan.dxf)"
  [ $? -eq 1 ] || fail "$kind lock: the save does not exit with 1"
  expect_line "$out" "Warning: plan.dxf: the lock file $lock_host cannot be read; opened read-only."
  expect_line "$out" "Unable to save the drawing as plan.dxf: the lock file $lock_host cannot be read."
  LC_ALL=C grep -q $'[\001\033\377]\\|garbage' <<< "$out" && fail "$kind lock: its bytes are shown:"$'\n'"$out"
  [ -e plan.dxf.lock ] || fail "$kind lock: the lock file was taken"
  cmp -s plan.dxf plan.orig || fail "$kind lock: the drawing changed"
  rm -rf plan.dxf.lock
done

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
