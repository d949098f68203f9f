#!/usr/bin/env bash
# Builds the two programs and starts the game; arguments are passed to the game. The build is
# the one test.sh makes and tests, in the same folder (build/, optimised with debug info), so
# what runs here is what the tests checked and nothing is built twice. JOBS sets the parallel
# compile jobs (default: every core); BUILD_TYPE=Release picks another build type.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$BUILD_DIR" -j"${JOBS:-$(nproc)}" --target aura-clash aura-clash-sim
exec "$BUILD_DIR/aura-clash" "$@"
