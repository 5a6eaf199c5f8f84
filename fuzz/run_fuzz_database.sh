#!/bin/sh
# Builds the host with clang's fuzzer instrumentation (a build folder of its own, kept for
# the next run) and runs the drawing fuzz target for a short while, seeded with the shared
# drawings. Usage: run_fuzz_database.sh SOURCE_DIR WORK_DIR SECONDS.
# Exit 77 (skipped) without a working clang and fuzzer runtime.
src=$1
work=$2
secs=${3:-20}
. "$src/fuzz/fuzz_work.sh"
CXX=${FUZZ_CXX:-clang++}
CC=${FUZZ_CC:-clang}
mkdir -p "$work/corpus" "$work/seeds" "$work/tmp" || exit 1
sh "$src/fuzz/probe_fuzzer.sh" "$work" "$CXX" "$CC" || exit $?
flags="-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f "$work/build/build.ninja" ]; then
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" -DVTX_FUZZ=ON > "$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
fi
cmake --build "$work/build" --target fuzz_dxf_database -j "$jobs" > "$work/build.log" 2>&1 || { tail -50 "$work/build.log"; exit 1; }
cp "$src"/fuzz/seeds/* "$work/seeds/" 2>/dev/null
data=${VTX_DXF_TESTDATA:-$src/../shared/testdata/dxf}
if [ -d "$data" ]; then
  for f in "$data"/*.dxf; do
    [ "$(wc -c < "$f")" -le 262144 ] && cp "$f" "$work/seeds/"
  done
fi
# The host's file sandbox lives in the work folder, away from other users of /tmp.
TMPDIR=$work/tmp exec "$work/build/bin/fuzz_dxf_database" -max_total_time="$secs" -error_exitcode=1 -max_len=262144 \
  -rss_limit_mb=4096 -timeout=60 -print_final_stats=1 "$work/corpus" "$work/seeds"
