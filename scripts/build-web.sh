#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) in build-web/, the page into build-web/site/:
# index.html (web/shell.html), the game's script, WebAssembly and data (content and fonts), each
# named by a hash of its content (index.<hash>.js, .wasm, .data), their brotli copies (.br), the
# icon, the manifest and the service worker (scripts/web/publish.py). site/ holds only what a
# browser loads; the build's own files stay outside it.
#
# How to build:  bash scripts/build-web.sh        (then: bash scripts/serve-web.sh)
#
# Everything comes from Debian: emscripten and chromium are installed with apt-get, and the
# libraries the game links (SDL2, SDL2_ttf, SDL2_mixer, FreeType, Cairo, pixman, libpng, zlib,
# Box2D, SQLite, fmt, spdlog, nlohmann-json) are built from `apt-get source` with the fixes in
# scripts/web/libs/. They are built once into a cache outside the clone:
#
#   ${AURA_WEB_CACHE:-$HOME/.cache/aura-clash-web}/libs-<key>
#
# where the key is a hash of emscripten's package version and of everything in
# scripts/web/libs/ (the pinned source versions in sources.txt, the recipe, the patches). The
# first run takes about five minutes on 8 cores; a run with the cache only builds the game.
#
# Settings (environment):
#   AURA_WEB_CACHE      the cache folder (default $HOME/.cache/aura-clash-web)
#   AURA_WEB_BUILD_DIR  where the game is built (default build-web)
#   AURA_WEB_OPT        the game's optimisation flag (default -O2); AURA_WEB_LTO=ON for -flto
#   AURA_WEB_LIB_OPT    the libraries' optimisation flag (default -O2, in its own cache folder)
#   JOBS                parallel jobs for the game (default 4); the library build uses
#                       AURA_WEB_LIB_JOBS (default 8)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
CACHE_ROOT=${AURA_WEB_CACHE:-$HOME/.cache/aura-clash-web}
OUT=${AURA_WEB_BUILD_DIR:-build-web}
JOBS=${JOBS:-4}
LIB_JOBS=${AURA_WEB_LIB_JOBS:-8}
t_start=$SECONDS

say() { printf 'build-web: %s\n' "$*"; }
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# --- the tools, from Debian ---
PACKAGES=(emscripten chromium cmake ninja-build pkg-config make patch xz-utils dpkg-dev tcl
  fonts-dejavu-core fonttools python3-brotli)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
apt_updated=0
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  $SUDO apt-get update -qq
  apt_updated=1
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# emcc writes the system libraries it builds (libc, libc++ with exceptions, ...) into its cache;
# Debian's is read-only, so it gets a private configuration with a cache next to the libraries.
EM_VERSION=$(dpkg-query -W -f='${Version}' emscripten)
EM_DIR="$CACHE_ROOT/emscripten-$EM_VERSION"
mkdir -p "$EM_DIR/cache"
if [ ! -f "$EM_DIR/config" ]; then
  { sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten
    printf "\nCACHE = '%s'\nPORTS = '%s'\n" "$EM_DIR/cache" "$EM_DIR/ports"; } >"$EM_DIR/config.tmp"
  mv "$EM_DIR/config.tmp" "$EM_DIR/config"
fi
export EM_CONFIG="$EM_DIR/config"
export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript tools find acorn there

# --- the libraries, built once per key ---
LIB_RECIPE=scripts/web/libs
# AURA_WEB_LIB_OPT (for measuring: -Os, -O3, ...) builds the libraries at another level, under
# its own key.
if [ -n "${AURA_WEB_LIB_OPT:-}" ]; then export AURA_WEB_LIB_OPT; fi
KEY=$( { echo "emscripten $EM_VERSION"
  if [ -n "${AURA_WEB_LIB_OPT:-}" ]; then echo "libraries at $AURA_WEB_LIB_OPT"; fi
  (cd "$LIB_RECIPE" && find . -type f -print0 | sort -z | xargs -0 sha256sum); } | sha256sum | cut -c1-16)
LIBS="$CACHE_ROOT/libs-$KEY"
SOURCES="$CACHE_ROOT/sources"

# Adds deb-src entries for the Debian mirror the machine already uses, once.
enable_deb_src() {
  if apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Package:'; then return; fi
  local list=/etc/apt/sources.list.d/debian.sources
  if [ -f "$list" ]; then
    sed -n '/^Types:/,$p' "$list" | sed 's/^Types: .*/Types: deb-src/' \
      | $SUDO tee /etc/apt/sources.list.d/aura-clash-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      | $SUDO tee /etc/apt/sources.list.d/aura-clash-deb-src.list >/dev/null
  fi
  apt_updated=0
}

# Whether SOURCES holds the .dsc and the original tarball of the package NAME at version VER.
have_source() { [ -f "$SOURCES/${1}_${2}.dsc" ] && ls "$SOURCES/${1}_${2%-*}".orig.tar.* >/dev/null 2>&1; }

fetch_sources() {
  enable_deb_src
  if [ "$apt_updated" -eq 0 ]; then $SUDO apt-get update -qq; apt_updated=1; fi
  mkdir -p "$SOURCES"
  local pin name ver
  while read -r pin; do
    case "$pin" in ''|'#'*) continue ;; esac
    name=${pin%%=*}
    ver=${pin#*=}
    ver=${ver#*:}
    # A package whose Debian diff the archive no longer serves (pixman's) still has its .dsc
    # and original tarball, which is all the recipe needs.
    # Three tries, for a download cut off on the way.
    local try
    for try in 1 2 3; do
      (cd "$SOURCES" && apt-get source --download-only -qq "$pin" >"$SOURCES/$name.log" 2>&1) || true
      have_source "$name" "$ver" && break
      sleep "$try"
    done
    if ! have_source "$name" "$ver"; then
      cat "$SOURCES/$name.log" >&2
      say "cannot download the source of $pin"
      exit 1
    fi
  done <"$LIB_RECIPE/sources.txt"
}

mkdir -p "$CACHE_ROOT"
exec 9>"$CACHE_ROOT/libs-$KEY.lock"
if ! flock -n 9; then
  say "another build of the libraries for key $KEY is running; waiting for it"
  flock 9
fi
if [ ! -f "$LIBS/.complete" ]; then
  say "building the libraries into $LIBS (once for this key)"
  t_libs=$SECONDS
  fetch_sources
  rm -rf "$LIBS"
  JOBS=$LIB_JOBS bash "$LIB_RECIPE/build.sh" "$SOURCES" "$CACHE_ROOT/work-$KEY" "$LIBS"
  rm -rf "$CACHE_ROOT/work-$KEY"
  { echo "emscripten=$EM_VERSION"; grep -Ev '^(#|$)' "$LIB_RECIPE/sources.txt"; } >"$LIBS/versions.txt"
  touch "$LIBS/.complete"
  say "libraries built in $((SECONDS - t_libs)) s"
else
  say "libraries from the cache: $LIBS"
fi
touch "$LIBS/.complete"  # when it was last used, for the clean-up below
flock -u 9
# Library folders of other keys that no run has used for two weeks go (each edit of
# scripts/web/libs/ makes a new one; other clones on the machine may still use recent ones).
find "$CACHE_ROOT" -maxdepth 2 -path "$CACHE_ROOT/libs-*/.complete" -mtime +14 -printf '%h\n' 2>/dev/null \
  | while read -r old; do
    [ "$old" = "$LIBS" ] || { rm -rf "$old" "$old.lock"; say "removed the unused $old"; }
  done

# --- the game ---
# A build folder configured against another library folder starts over (CMake keeps the
# package locations it found).
if [ -f "$OUT/CMakeCache.txt" ] && [ "$(cat "$OUT/.web-libs" 2>/dev/null)" != "$LIBS" ]; then
  rm -rf "$OUT"
fi
mkdir -p "$OUT"
export PKG_CONFIG_LIBDIR="$LIBS/lib/pkgconfig" PKG_CONFIG_PATH="$LIBS/lib/pkgconfig"
emcmake cmake -S "$ROOT" -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$LIBS" -DCMAKE_FIND_ROOT_PATH="$LIBS" \
  -DAURA_WEB_OPT="${AURA_WEB_OPT:--O2}" -DAURA_WEB_LTO="${AURA_WEB_LTO:-OFF}" >"$OUT/configure.log" 2>&1 \
  || { cat "$OUT/configure.log"; exit 1; }
echo "$LIBS" >"$OUT/.web-libs"
cmake --build "$OUT" -j"$JOBS"
SITE="$OUT/site"
# (The page was once linked into the build folder itself, then into site/; such copies are stale.)
rm -f "$OUT"/index.html "$OUT"/index.js "$OUT"/index.wasm "$OUT"/index.data
for f in index.html index.js index.wasm index.data; do
  [ -s "$OUT/page/$f" ] || { say "$OUT/page/$f was not made"; exit 1; }
done
# Debian's python3, which has the brotli module (python3-brotli).
PY=python3
[ -x /usr/bin/python3 ] && PY=/usr/bin/python3
"$PY" scripts/web/publish.py "$OUT/page" "$SITE" web
say "done in $((SECONDS - t_start)) s, in $SITE: $(cd "$SITE" && du -b index.html index.*.js index.*.wasm index.*.data \
  | awk '{printf "%s%s %d bytes", sep, $2, $1; sep=", "}')"
