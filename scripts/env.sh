# Build settings shared by the scripts (sourced).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
JOBS="${JOBS:-$(nproc)}"
# How scripts/test (and scripts/build-cost) configure the test build. Unity
# builds cut a cold build's compile work; a developer's own build folder may
# leave them off (QV_UNITY=OFF here), which keeps every unit in the compiler
# cache shared between worktrees.
TEST_CONFIG=(-DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_TESTS=ON -DQV_BENCH=ON
  -DQV_UNITY="${QV_UNITY:-ON}")
# With clang the test build is the fuzz build as well: every unit carries
# libFuzzer's coverage hooks, the fuzz targets are built beside the tests, and
# scripts/test compiles once and runs the fuzz step out of it (a third less
# CPU than two builds). QV_TEST_FUZZ=0 keeps them apart: a GCC test build and
# the fuzz step in a clang build of its own (build/fuzz). Without clang there
# is no fuzz step.
HAVE_CLANG=0
command -v clang >/dev/null && command -v clang++ >/dev/null && HAVE_CLANG=1
TEST_FUZZ=0
if [ "${QV_TEST_FUZZ:-1}" = 1 ] && [ "$HAVE_CLANG" = 1 ]; then
  TEST_FUZZ=1
  # Precompiled Qt, GoogleTest and standard headers (cmake/qv.cmake) cut
  # the clang build's compile work by about a fifth.
  TEST_CONFIG+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON
    -DQV_FUZZ_OPT="${QV_TEST_OPT:--O0}" -DQV_PCH=ON)
else
  TEST_CONFIG+=(-DQV_FUZZ=OFF -DQV_PCH=OFF)
fi
# Else ccache cannot keep the users of a precompiled header.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# Seconds of each fuzz target's brief run (scripts/test's last step).
FUZZ_BRIEF_SECONDS="${FUZZ_BRIEF_SECONDS:-4}"
