#!/usr/bin/env bash
# Builds every program and test with AddressSanitizer and UndefinedBehaviorSanitizer (clang) and runs the
# whole suite on that build. Arguments go to ctest, e.g. `scripts/sanitize.sh -R ImageUtils`.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${PICTAVO_SANITIZE_BUILD_DIR:-$ROOT/build-asan}"
JOBS="${PICTAVO_JOBS:-2}"

"$ROOT/scripts/pictavo.sh" deps
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
fi
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPICTAVO_SANITIZE=ON -DPICTAVO_BENCHMARKS=OFF "${launcher[@]}"
cmake --build "$BUILD" -j "$JOBS"
cd "$BUILD"
# The sanitized programs run a few times slower than the plain ones.
ctest --output-on-failure -j "$JOBS" --timeout 1800 "$@"
