#!/bin/sh
# Builds the DXF reader's fuzz target with clang and runs it for a short while.
# Usage: run_fuzz.sh SOURCE_DIR WORK_DIR SECONDS. Exit 77 (skipped) without a working clang.
src=$1
work=$2
secs=${3:-20}
. "$src/fuzz/fuzz_work.sh"
CXX=${FUZZ_CXX:-clang++}
mkdir -p "$work/corpus" "$work/seeds" || exit 1
sh "$src/fuzz/probe_fuzzer.sh" "$work" "$CXX" || exit $?
d=$src/host/src/dxf
"$CXX" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src/host/internal/dxf" -I"$src/host/internal/base" -I"$src/host/include/win" -I"$src/host/internal/win" "$src/fuzz/dxf_fuzz.cpp" "$src/host/src/win/utf8.cpp" \
  "$d/dxf_tag.cpp" "$d/dxf_text.cpp" "$d/dxf_tokenizer.cpp" "$d/dxf_structure.cpp" "$d/dxf_writer.cpp" \
  "$d/dxf_error.cpp" "$src/host/src/base/large_pages.cpp" -o "$work/dxf_fuzz" || exit 1
cp "$src"/fuzz/seeds/* "$work/seeds/" 2>/dev/null
data=$src/../shared/testdata/dxf
if [ -d "$data" ]; then
  for f in "$data"/*.dxf; do
    [ "$(wc -c < "$f")" -le 16384 ] && cp "$f" "$work/seeds/"
  done
fi
exec "$work/dxf_fuzz" -max_total_time="$secs" -error_exitcode=1 -max_len=16384 -rss_limit_mb=2048 -print_final_stats=1 \
  "$work/corpus" "$work/seeds"
