#!/usr/bin/env bash
# The browser build's figures beside the native build's, measured in the same run on this
# machine: the download (each file, gzip -9 and the brotli copy served), the time until the menu
# shows (the first picture drawn; the page's cover stays until then), and the frame
# times of the menu and of a training fight. The native game draws offscreen (--bench, every
# frame drawn at once) at the browser's size in device pixels; the browser is headless Chromium
# (WebGL on SwiftShader) driven by tests/web/browser_test.mjs, which plays the whole browser test
# on the way and times frames at its own pace (a frame's cost, and the gap between frames).
#
#   bash scripts/web-figures.sh        (after bash scripts/build-web.sh and a native build)
#
# BUILD_DIR (default build) is the native build, AURA_WEB_BUILD_DIR (default build-web) the
# browser one, whose page is in its site/ folder.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
WEB=${AURA_WEB_BUILD_DIR:-build-web}/site
[ -x "$BUILD/aura-clash" ] || { echo "web-figures: no $BUILD/aura-clash: build the game first (bash scripts/run.sh --help)" >&2; exit 1; }
[ -f "$WEB/index.html" ] || { echo "web-figures: no $WEB/index.html: bash scripts/build-web.sh first" >&2; exit 1; }
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

echo "== download"
printf '%-30s %12s %12s %12s\n' file bytes gzip-9 brotli
total=0 total_gz=0 total_br=0
for f in "$WEB"/index.html "$WEB"/index.*.js "$WEB"/index.*.wasm "$WEB"/index.*.data; do
  [ -f "$f" ] || continue
  raw=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  br=$raw
  [ -f "$f.br" ] && br=$(stat -c %s "$f.br")
  total=$((total + raw)) total_gz=$((total_gz + gz)) total_br=$((total_br + br))
  printf '%-30s %12d %12d %12d\n' "$(basename "$f")" "$raw" "$gz" "$br"
done
printf '%-30s %12d %12d %12d\n' total "$total" "$total_gz" "$total_br"

# The browser's page is 844x390 CSS pixels at a device pixel ratio of 3.
# The fight is fought: the chain bot plays the hero, and the 600 frames are those after the
# countdown (frame 420 on), not the countdown's.
native() {
  local screen=$1
  shift
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$BUILD/aura-clash" --save-dir "$TMP/save-$screen" \
    --screen "$screen" --size 2532x1170 --bench "$@" 2>/dev/null
}
echo "== native (offscreen, 2532x1170, 600 frames each)"
native Menu_Game --frames 600 | tee "$TMP/native-menu.txt"
native Play --bot chain --seed 7 --frames 1020 --bench-from 420 | tee "$TMP/native-fight.txt"

echo "== browser (headless Chromium, 844x390 CSS pixels at 3x)"
rc=0
node --experimental-websocket --no-warnings tests/web/browser_test.mjs --dir "$WEB" \
  --figures "$TMP/browser.json" >"$TMP/browser.txt" || rc=$?
grep -E '^(browser|ok|FAIL|web browser test)' "$TMP/browser.txt" || true
if [ "$rc" -ne 0 ] || [ ! -s "$TMP/browser.json" ]; then
  echo "web-figures: the browser test did not pass (exit $rc); its output:" >&2
  cat "$TMP/browser.txt" >&2
  exit 1
fi

echo "== side by side"
python3 - "$TMP" <<'PY'
import json, sys
tmp = sys.argv[1]
def bench(name):
    d = {}
    for line in open(f"{tmp}/native-{name}.txt"):
        k, _, v = line.strip().partition(" ")
        d[k] = v
    return d
menu, fight = bench("menu"), bench("fight")
b = json.load(open(f"{tmp}/browser.json"))
rows = [
    ("time to first frame, ms", menu["startup_ms"], "%.1f" % b["first_frame_ms"]),
    ("menu frame mean, ms", menu["frame_mean_ms"], "%.4f" % b["menu"]["cost"]["mean"]),
    ("menu frame p99, ms", menu["frame_p99_ms"], "%.4f" % b["menu"]["cost"]["p99"]),
    ("fight frame mean, ms", fight["frame_mean_ms"], "%.4f" % b["fight"]["cost"]["mean"]),
    ("fight frame p99, ms", fight["frame_p99_ms"], "%.4f" % b["fight"]["cost"]["p99"]),
    ("menu frame drawn mean, ms", "-", "%.4f" % b["menu"]["drawn"]["mean"]),
    ("menu frame drawn p99, ms", "-", "%.4f" % b["menu"]["drawn"]["p99"]),
    ("fight frame drawn mean, ms", "-", "%.4f" % b["fight"]["drawn"]["mean"]),
    ("fight frame drawn p99, ms", "-", "%.4f" % b["fight"]["drawn"]["p99"]),
    ("menu frame interval, ms", "-", "%.4f" % b["menu"]["gap"]["mean"]),
    ("fight frame interval, ms", "-", "%.4f" % b["fight"]["gap"]["mean"]),
]
print("%-26s %16s %16s" % ("", "native (%s)" % menu.get("renderer", "?"), "browser"))
for name, n, w in rows:
    print("%-26s %16s %16s" % (name, n, w))
print("first frame: the menu visible (the first picture drawn); native from the program's start,"
      " browser from the page's navigation start (download from 127.0.0.1, compile, start-up)")
print("browser frame: the main loop's pass as the page runs it (the GPU process draws afterwards);"
      " drawn: the same pass waiting for its drawing (WebGL finish); interval: between frames")
PY
