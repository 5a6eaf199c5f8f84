#!/bin/sh
# Checks that the compilers can build libFuzzer targets before a fuzz test builds anything.
# Usage: probe_fuzzer.sh WORK_DIR CXX [CC]. Exit 0 when they can, 77 (the test counts as
# skipped) with the reason when a compiler or the fuzzer runtime is missing, 1 when the work
# folder cannot be made.
work=$1
cxx=$2
cc=$3
for compiler in "$cxx" $cc; do
  if ! command -v "$compiler" >/dev/null 2>&1; then
    echo "$compiler not found: fuzzing skipped"
    exit 77
  fi
done
mkdir -p "$work" || exit 1
printf '%s\n' '#include <cstdint>' '#include <cstddef>' \
  'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' > "$work/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer "$work/probe.cpp" -o "$work/probe" >/dev/null 2>&1; then
  echo "$cxx cannot build libFuzzer targets (compiler-rt missing?): fuzzing skipped"
  exit 77
fi
