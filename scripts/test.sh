#!/usr/bin/env bash
# Builds everything and runs the whole test suite, in build/ (optimised with debug info), the
# folder and build run.sh uses too. JOBS sets the parallel compile and test jobs (default:
# every core). With CI set, warnings are errors (see CMakeLists.txt).
#
# It also builds the game for the browser (scripts/build-web.sh, the page into build-web/site/) and plays it
# in headless Chromium as part of the suite (the web_browser test); AURA_WEB=0 leaves the
# browser build and that test out. Before the ordinary suite it fuzzes the save, content and
# controls readers with clang's libFuzzer (build-fuzz/, AURA_FUZZ_SECONDS each, default 30), and
# the date text, screen layout and replay file readers (20 s each, or less when that is less)
# and runs the suite built with address and undefined-behaviour sanitizers (build-asan/);
# AURA_FUZZ=0 and AURA_SANITIZE=0 leave those out.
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
  WEB_BUILD=$PWD/build-web/site
fi
if [ "${AURA_FUZZ:-1}" = 0 ]; then
  echo "test.sh: AURA_FUZZ=0: the fuzz targets are left out"
else
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DAURA_FUZZ=ON -DAURA_BUILD_PRESENT=OFF \
    -DAURA_FUZZ_SECONDS="${AURA_FUZZ_SECONDS:-30}" >/dev/null
  cmake --build build-fuzz -j"$JOBS"
  (cd build-fuzz && ctest --output-on-failure -j"$JOBS" --timeout 600)
fi
if [ "${AURA_SANITIZE:-1}" = 0 ]; then
  echo "test.sh: AURA_SANITIZE=0: the sanitizer build is left out"
else
  # -O1 with line tables only: what a sanitizer report needs, at about half the build of -O2 -g.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" -DCMAKE_C_FLAGS="-O1 -g1" \
    -DAURA_SANITIZE=ON >/dev/null
  cmake --build build-asan -j"$JOBS"
  (cd build-asan && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$JOBS" --timeout 900)
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DAURA_WEB_BUILD="$WEB_BUILD" >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd "$BUILD_DIR"
ctest --output-on-failure -j"$JOBS" --timeout 600
# A browser test that skipped (chromium could not start) says why here, not only in ctest's log.
grep -h '^SKIPPED:' Testing/Temporary/LastTest.log 2>/dev/null || true
