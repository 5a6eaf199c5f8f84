#!/usr/bin/env bash
# The fuzz tests' scripts with stand-ins for the compilers, cmake and the fuzz target: the
# clang build keeps to the job count the run was given (one when none was), and two runs of
# one test at once (two runs of the suite in one build tree) take the work folder in turn.
# Usage: fuzz_work_test.sh SOURCE_DIR
set -u
src="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/fuzz_work_test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
stubs="$work/stubs"
mkdir -p "$stubs"
# The compilers build anything; cmake notes its build commands and makes the fuzz target,
# which notes when it starts and ends.
printf '#!/bin/sh\nexit 0\n' > "$stubs/cc"
cat > "$stubs/cmake" << 'STUB'
#!/bin/sh
if [ "$1" = --build ]; then
  echo "$*" >> "$STUB_LOG.builds"
  mkdir -p "$2/bin"
  for target in fuzz_dxf_database description_fuzz; do
    printf '#!/bin/sh\necho start >> "$STUB_LOG.runs"\nsleep 1\necho end >> "$STUB_LOG.runs"\n' > "$2/bin/$target"
    chmod +x "$2/bin/$target"
  done
  exit 0
fi
for a in "$@"; do case $a in -B) next=1 ;; *) [ -n "${next:-}" ] && { mkdir -p "$a"; : > "$a/build.ninja"; next=; } ;; esac; done
exit 0
STUB
chmod +x "$stubs/cc" "$stubs/cmake"
run() {  # run SCRIPT WORK [VAR=VALUE...]
  local script=$1 dir=$2
  shift 2
  env -u FUZZ_JOBS -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL "$@" PATH="$stubs:$PATH" \
    FUZZ_CXX="$stubs/cc" FUZZ_CC="$stubs/cc" STUB_LOG="$work/log" VTX_DXF_TESTDATA="$work/none" \
    sh "$src/fuzz/$script" "$src" "$dir" 1 > /dev/null 2>&1
}

for script in run_fuzz_database.sh run_description_fuzz.sh; do
  rm -f "$work/log".*
  run "$script" "$work/$script.a" || fail "$script: the run fails"
  run "$script" "$work/$script.b" CMAKE_BUILD_PARALLEL_LEVEL=3 || fail "$script: the run with 3 jobs fails"
  run "$script" "$work/$script.c" CTEST_PARALLEL_LEVEL=2 || fail "$script: the run under ctest -j 2 fails"
  jobs="$(sed -n 's/.* -j \([0-9]*\).*/\1/p' "$work/log.builds" | tr '\n' ' ')"
  [ "$jobs" = "1 3 2 " ] || fail "$script: the builds used these job counts: '$jobs' (1 3 2 expected)"
  # Two runs in one work folder: the second starts when the first has ended.
  rm -f "$work/log.runs"
  run "$script" "$work/$script.a" & first=$!
  run "$script" "$work/$script.a" & second=$!
  wait "$first" "$second"
  [ "$(tr '\n' ' ' < "$work/log.runs")" = "start end start end " ] ||
    fail "$script: two runs shared the work folder: $(tr '\n' ' ' < "$work/log.runs")"
done

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
