#!/bin/sh
# Builds the description reader's fuzz target with clang (a build folder of its own, kept
# between runs) and runs it for a short while, seeded with the example and test descriptions.
# Usage: run_description_fuzz.sh SOURCE_DIR WORK_DIR SECONDS. Exit 77 (skipped) without a
# clang that builds libFuzzer targets.
src=$1
work=$2
secs=${3:-20}
. "$src/fuzz/fuzz_work.sh"
CC=${FUZZ_CC:-clang}
CXX=${FUZZ_CXX:-clang++}
mkdir -p "$work/corpus" "$work/seeds" || exit 1
sh "$src/fuzz/probe_fuzzer.sh" "$work" "$CXX" "$CC" || exit $?
# The reader's code gets the fuzzer's coverage (fuzz/CMakeLists.txt); the host only the
# sanitizers.
flags="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" \
  -DCMAKE_BUILD_TYPE= -DVTX_FUZZ_DESCRIPTION=ON -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null || exit 1
cmake --build "$work/build" --target description_fuzz -j "$jobs" >"$work/build.log" 2>&1 || {
  tail -40 "$work/build.log"
  exit 1
}
for f in "$src"/examples/*.txt "$src"/tests/model/fixtures/*.txt "$src"/tests/e2e/scenarios/*.txt; do
  [ -f "$f" ] && cp "$f" "$work/seeds/"
done
# Messages of the reader go to standard output, which libFuzzer closes (-close_fd_mask=1).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
exec "$work/build/bin/description_fuzz" -max_total_time="$secs" -error_exitcode=1 -max_len=8192 -rss_limit_mb=2048 \
  -close_fd_mask=1 -print_final_stats=1 "$work/corpus" "$work/seeds"
