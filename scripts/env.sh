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
