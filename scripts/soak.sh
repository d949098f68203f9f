#!/usr/bin/env bash
# The long soak: 1000 headless fights (or $1) over every mode, heroes, levels, ladders, planets,
# seeds and both bots, with no hang, no NaN and nobody out of the arena; then a summary.
# The ctest runs 200 of the same fights; this is the full run, from a built build/ folder.
#   scripts/soak.sh [FIGHTS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
fights=${1:-1000}
build=${2:-build}
test_bin="$build/fight_soak_test"
[[ -x "$test_bin" ]] || { echo "soak: no $test_bin; build first (scripts/test.sh or cmake --build $build)" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$(date +%s)
status=0
AURA_SOAK_FIGHTS=$fights AURA_CLASH_CONTENT=${AURA_CLASH_CONTENT:-$PWD/content} \
  "$test_bin" --gtest_filter='Shards/ModeSoak.*' --gtest_brief=1 >"$log" 2>&1 || status=$?
secs=$(( $(date +%s) - start ))
awk -v secs="$secs" '
  /^mode soak shard/ { f += $5; r += $7; w += substr($9, 2); t += $11; tr += $17 }
  END { print "soak: " f " fights in " secs " s: " r " results (" w " won by the hero), " t " at the time limit, " tr " training falls" }' "$log"
if [[ $status -ne 0 ]]; then
  echo "soak: FAILED; the fights that failed, each with the command that plays it again:" >&2
  grep -E "Failure|aura-clash-sim fight|Expected|held|left the arena|not a number" "$log" >&2 || cat "$log" >&2
  exit 1
fi
echo "soak: no hang, no NaN, nobody out of the arena"
