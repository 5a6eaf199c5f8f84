# Sourced by the fuzz tests' scripts once they know their work folder ($work): the folder is
# theirs alone while they run (another run of the same test, from a second run of the suite
# in this build tree, waits for it), and the clang builds keep to the job count the run was
# given: FUZZ_JOBS, else scripts/test's CMAKE_BUILD_PARALLEL_LEVEL, else ctest's
# CTEST_PARALLEL_LEVEL, else one job.
mkdir -p "$work" || exit 1
exec 9> "$work.lock"
flock 9 || exit 1
jobs=${FUZZ_JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-${CTEST_PARALLEL_LEVEL:-1}}}
