#!/usr/bin/env bash
# Builds everything and runs the whole test suite, in build/ (optimised with debug info), the
# folder and build run.sh uses too. JOBS sets the parallel compile and test jobs (default:
# every core). With CI set, warnings are errors (see CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$BUILD_DIR"
ctest --output-on-failure -j"$JOBS" --timeout 600
