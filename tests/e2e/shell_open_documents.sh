#!/usr/bin/env bash
# One drawing, one writable document: a drawing this session has open already is opened again
# read-only (under any name of its file), told why, and a save onto a drawing another
# document has open is refused with its cause.
# Usage: shell_open_documents.sh HOSTSHELL
set -u
shell="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/shell_open_documents.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_line() {  # expect_line OUTPUT LINE
  grep -qxF -- "$2" <<< "$1" || fail "missing line '$2' in:"$'\n'"$1"
}
: > empty.scr
"$shell" --script empty.scr --save a.dxf > /dev/null || fail "a new drawing cannot be saved"
mkdir sub
ln -s a.dxf link.dxf

# OPEN, under several names of the open drawing: read-only, and the drawing as it was.
for name in a.dxf ./a.dxf sub/../a.dxf "$work/a.dxf" A.dxf link.dxf; do
  printf 'line 0,0 5,5\n\nopen\n%s\nline 0,0 1,1\n\nsaveas\n%s\n' "$name" "$name" > reopen.scr
  out="$("$shell" --open a.dxf --script reopen.scr 2> /dev/null)"
  [ $? -eq 1 ] || fail "$name: the save of the second document does not end with 1"
  expect_line "$out" "Warning: $name: the drawing is open in another document; opened read-only."
  expect_line "$out" "Opened $name."
  expect_line "$out" "Unable to save the drawing as $name: the drawing is open in another document."
done
# The same with --open.
out="$("$shell" --open a.dxf --open ./a.dxf --script empty.scr)"
expect_line "$out" "Warning: ./a.dxf: the drawing is open in another document; opened read-only."

# SAVEAS and --save onto the drawing that another document has open: refused, the file as it
# was, the run ends with 1.
cp a.dxf a.orig
printf 'new\nline 0,0 5,5\n\nsaveas\na.dxf\n' > over.scr
for save in "" ./a.dxf; do
  out="$("$shell" --open a.dxf --script over.scr ${save:+--save "$save"} 2> /dev/null)"
  [ $? -eq 1 ] || fail "a refused save (${save:-SAVEAS}) does not end with 1"
  expect_line "$out" "Unable to save the drawing as ${save:-a.dxf}: the drawing is open in another document."
  cmp -s a.dxf a.orig || fail "${save:-SAVEAS} wrote over the drawing open in another document"
done
# A drawing saved over its own file is no other document's.
printf 'line 0,0 5,5\n\nsaveas\na.dxf\n' > own.scr
out="$("$shell" --open a.dxf --script own.scr)"
[ $? -eq 0 ] || fail "a drawing cannot be saved over its own file:"$'\n'"$out"
expect_line "$out" "Saved as a.dxf."
printf 'dblist\n' > list.scr
expect_line "$("$shell" --open a.dxf --script list.scr)" "1 entity."

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
