#!/usr/bin/env bash
# Builds everything and runs the whole test suite, in build/ (optimised with debug info), the
# folder and build run.sh uses too. JOBS sets the parallel compile and test jobs (default:
# every core). With CI set, warnings are errors (see CMakeLists.txt).
#
# It also builds the game for the browser (scripts/build-web.sh, into build-web/) and plays it
# in headless Chromium as part of the suite (the web_browser test); AURA_WEB=0 leaves the
# browser build and that test out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
WEB_BUILD=
if [ "${AURA_WEB:-1}" = 0 ]; then
  echo "test.sh: AURA_WEB=0: the browser build and its test are left out"
else
  JOBS=$JOBS bash scripts/build-web.sh
  WEB_BUILD=$PWD/build-web
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DAURA_WEB_BUILD="$WEB_BUILD" >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$BUILD_DIR"
ctest --output-on-failure -j"$JOBS" --timeout 600
# A browser test that skipped (chromium could not start) says why here, not only in ctest's log.
grep -h '^SKIPPED:' Testing/Temporary/LastTest.log 2>/dev/null || true
