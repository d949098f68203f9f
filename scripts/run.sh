#!/usr/bin/env bash
# Builds the game (Release) and starts it. Arguments are passed to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build-release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target aura-clash aura-clash-sim
exec "$BUILD_DIR/aura-clash" "$@"
