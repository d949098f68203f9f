#!/usr/bin/env bash
# Builds every library the game links, static, for WebAssembly, from Debian's source packages,
# and installs them under one prefix (include/, lib/, lib/pkgconfig, lib/cmake).
#
#   bash scripts/web/libs/build.sh SOURCES_DIR WORK_DIR PREFIX
#
# SOURCES_DIR holds the downloaded source packages (what `apt-get source --download-only` left
# for each line of sources.txt); WORK_DIR is scratch space, emptied first; PREFIX receives the
# result. The caller (scripts/build-web.sh) sets up emcc (EM_CONFIG, NODE_PATH) and JOBS.
# AURA_WEB_LIBS_ONLY="cairo box2d" runs only those steps, in order, and keeps what WORK_DIR and
# PREFIX already hold (the chains below use it; so can someone working on one recipe).
# Everything in this folder is part of the cache key: edit a flag or a patch and the next
# build-web.sh run builds the libraries again into a new cache folder.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
SRC="$(realpath "$1")"
WORK="$2"
PREFIX="$3"
JOBS=${JOBS:-8}

# One optimisation level for every library (the game's own flags are set in CMake).
OPT=${AURA_WEB_LIB_OPT:--O2}
# Neither the scratch folder's path nor the prefix's is written into the libraries (assertions
# name their source files and headers): the same sources give the same libraries wherever they
# are built.
MAP="-ffile-prefix-map=$WORK=/src -ffile-prefix-map=$PREFIX=/libs"
export CFLAGS="$OPT $MAP"
export CXXFLAGS="$OPT $MAP -fexceptions"
export LDFLAGS=""

[ -n "${AURA_WEB_LIBS_ONLY:-}" ] || rm -rf "$WORK"
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib/pkgconfig"
export PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
export EM_PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"

log() { printf '[libs %(%H:%M:%S)T] %s\n' -1 "$*"; }

# Unpacks one package of sources.txt into WORK/NAME with Debian's own patches applied; a
# package whose Debian diff the archive does not serve is unpacked from its original tarball.
unpack() {
  local name=$1 pin ver dsc
  pin=$(grep -E "^${name}=" "$HERE/sources.txt")
  ver=${pin#*=}
  ver=${ver#*:}
  dsc="$SRC/${name}_${ver}.dsc"
  [ -f "$dsc" ] || { echo "build.sh: $dsc is missing" >&2; exit 1; }
  if ! dpkg-source --no-check -x "$dsc" "$WORK/$name" >"$WORK/$name.unpack.log" 2>&1; then
    rm -rf "$WORK/$name"
    local orig
    orig=$(ls "$SRC/${name}_${ver%-*}.orig.tar."* | grep -v '\.asc$' | head -n1)
    mkdir -p "$WORK/$name"
    tar -xf "$orig" -C "$WORK/$name" --strip-components=1
    log "$name: unpacked from $(basename "$orig") (Debian's diff is not available)"
  fi
}

# Debian's patches touch configure.ac and Makefile.am of some packages (it regenerates them
# with autoreconf); the shipped configure scripts are what this build uses, so the generated
# files are made newer than their sources again and make does not try to run automake.
settle_autotools() {
  local d="$WORK/$1"
  find "$d" -name aclocal.m4 -exec touch {} +
  sleep 1
  find "$d" \( -name configure -o -name config.h.in \) -exec touch {} +
  sleep 1
  find "$d" -name Makefile.in -exec touch {} +
}

# The project's own fixes: patches/NAME-*.patch, applied in name order.
apply_fixes() {
  local name=$1 p
  for p in "$HERE"/patches/"$name"-*.patch; do
    [ -e "$p" ] || continue
    log "$name: applying $(basename "$p")"
    patch -d "$WORK/$name" -p1 --forward --quiet <"$p"
  done
}

cmake_lib() {
  local name=$1
  shift
  log "$name: configure"
  emcmake cmake -S "$WORK/$name" -B "$WORK/$name/_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$OPT" -DCMAKE_CXX_FLAGS_RELEASE="$OPT" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" >"$WORK/$name.configure.log" 2>&1 || { tail -n 40 "$WORK/$name.configure.log"; exit 1; }
  log "$name: build"
  cmake --build "$WORK/$name/_build" -j"$JOBS" >"$WORK/$name.build.log" 2>&1 \
    || { tail -n 40 "$WORK/$name.build.log"; exit 1; }
  cmake --install "$WORK/$name/_build" >>"$WORK/$name.build.log" 2>&1 \
    || { tail -n 40 "$WORK/$name.build.log"; exit 1; }
}

# A pkg-config file for a library built by hand, which has no build system to write one:
# write_pc FILE NAME DESCRIPTION VERSION LIB
write_pc() {
  cat >"$PREFIX/lib/pkgconfig/$1.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $2
Description: $3
Version: $4
Libs: -L\${libdir} -l$5
Cflags: -I\${includedir}
EOF
}

# --- zlib: its CMake build fails on the dfsg tarball, and it is fourteen files ---
build_zlib() {
  unpack zlib
  log "zlib: build"
  local d="$WORK/zlib" f objs=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc $CFLAGS -DHAVE_UNISTD_H -c "$d/$f.c" -o "$d/$f.o"
    objs+=("$d/$f.o")
  done
  emar rcs "$PREFIX/lib/libz.a" "${objs[@]}"
  cp "$d/zlib.h" "$d/zconf.h" "$PREFIX/include/"
  write_pc zlib zlib "zlib compression library" 1.2.13 z
}

build_libpng() {
  unpack libpng1.6
  cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include"
}

build_freetype() {
  unpack freetype
  cp "$HERE/freetype-modules.h" "$WORK/freetype/include/freetype/config/ftmodule.h"
  cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$PREFIX/include"
}

# SDL2's configure makes some 300 checks, each an emcc run: two minutes of one core for answers
# that only change with emcc, SDL and the flags. sdl2-configure-checks.cmake holds the answers
# of one full configure, and is used when its first line names this emscripten, this SDL and
# these flags (the SDL_config.h it gives is the same). Any other time the full configure runs and
# leaves its answers in PREFIX/share/aura-web/ to copy here.
sdl2_checks_stamp() {
  echo "# emscripten $(dpkg-query -W -f='${Version}' emscripten), $(grep -E '^libsdl2=' "$HERE/sources.txt"), flags $OPT"
}
build_sdl2() {
  unpack libsdl2
  apply_fixes libsdl2
  local checks="$HERE/sdl2-configure-checks.cmake" preload=()
  if [ -f "$checks" ] && [ "$(head -n1 "$checks")" = "$(sdl2_checks_stamp)" ]; then
    preload=(-C "$checks")
  fi
  cmake_lib libsdl2 "${preload[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON
  if [ ${#preload[@]} -eq 0 ]; then
    mkdir -p "$PREFIX/share/aura-web"
    { sdl2_checks_stamp
      echo "# The answers of SDL2's configure checks (scripts/web/libs/build.sh makes this file)."
      grep -E '^[A-Za-z0-9_]+:INTERNAL=' "$WORK/libsdl2/_build/CMakeCache.txt" \
        | grep -vE '^(CMAKE_|_|FIND_PACKAGE_MESSAGE_DETAILS_)|-(ADVANCED|MODIFIED|STRINGS):' \
        | sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
    } >"$PREFIX/share/aura-web/sdl2-configure-checks.cmake"
    log "libsdl2: ran every configure check; their answers are in $PREFIX/share/aura-web/sdl2-configure-checks.cmake"
  fi
}

build_sdl2_ttf() {
  unpack libsdl2-ttf
  cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"
}

# The game hands the mixer WAV data and raw samples only: every decoder but WAV stays out.
build_sdl2_mixer() {
  unpack libsdl2-mixer
  cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
}

# Autoconf's answers, kept the same way as SDL2's: NAME-config.cache here is used when its first
# line names this emscripten, this source and these flags; otherwise configure asks every
# question and leaves its answers in PREFIX/share/aura-web/ to copy here. (The answers that
# record the environment, ac_cv_env_*, are left out: configure refuses a cache whose recorded
# environment differs.)
autoconf_stamp() {
  echo "# emscripten $(dpkg-query -W -f='${Version}' emscripten), $(grep -E "^$1=" "$HERE/sources.txt"), flags $2"
}
use_autoconf_cache() {
  local name=$1 flags=$2 kept="$HERE/$1-config.cache"
  rm -f "$WORK/$name/config.cache"
  if [ -f "$kept" ] && [ "$(head -n1 "$kept")" = "$(autoconf_stamp "$name" "$flags")" ]; then
    cp "$kept" "$WORK/$name/config.cache"
    return 0
  fi
  return 1
}
keep_autoconf_cache() {
  local name=$1 flags=$2
  mkdir -p "$PREFIX/share/aura-web"
  { autoconf_stamp "$name" "$flags"; grep -vE '^ac_cv_env_' "$WORK/$name/config.cache"; } \
    >"$PREFIX/share/aura-web/$name-config.cache"
  log "$name: ran every configure check; their answers are in $PREFIX/share/aura-web/$name-config.cache"
}

build_pixman() {
  unpack pixman
  local cached=0
  use_autoconf_cache pixman "$OPT" && cached=1
  log "pixman: configure"
  (cd "$WORK/pixman" && emconfigure ./configure --cache-file=config.cache --prefix="$PREFIX" --host=wasm32-unknown-emscripten \
    --disable-shared --enable-static --disable-openmp --disable-loongson-mmi --disable-mmx \
    --disable-sse2 --disable-ssse3 --disable-vmx --disable-arm-simd --disable-arm-neon \
    --disable-arm-a64-neon --disable-arm-iwmmxt --disable-mips-dspr2 --disable-gcc-inline-asm \
    --disable-gtk --disable-libpng --disable-timers) >"$WORK/pixman.configure.log" 2>&1 \
    || { tail -n 40 "$WORK/pixman.configure.log"; exit 1; }
  [ "$cached" -eq 1 ] || keep_autoconf_cache pixman "$OPT"
  log "pixman: build"
  (emmake make -C "$WORK/pixman/pixman" -j"$JOBS" install \
    && emmake make -C "$WORK/pixman" install-pkgconfigDATA) >"$WORK/pixman.build.log" 2>&1 \
    || { tail -n 40 "$WORK/pixman.build.log"; exit 1; }
}

# Cairo: its own text falls back to the built-in font (no fontconfig; the game draws text with
# SDL2_ttf), no mutexes without threads, and the spline callbacks given their real signature.
build_cairo() {
  unpack cairo
  settle_autotools cairo
  apply_fixes cairo
  cp "$WORK/pixman/config.sub" "$WORK/cairo/build/config.sub"
  local cached=0 flags="$OPT -DCAIRO_NO_MUTEX=1"
  use_autoconf_cache cairo "$flags" && cached=1
  log "cairo: configure"
  (cd "$WORK/cairo" && ax_cv_c_float_words_bigendian=no CFLAGS="$flags $MAP" \
    emconfigure ./configure --cache-file=config.cache --prefix="$PREFIX" --host=wasm32-unknown-emscripten \
    --disable-shared --enable-static --disable-dependency-tracking \
    --disable-xlib --disable-xlib-xrender --disable-xcb --disable-xlib-xcb --disable-xcb-shm \
    --disable-qt --disable-quartz --disable-win32 --disable-os2 --disable-beos --disable-drm \
    --disable-gl --disable-glesv2 --disable-glesv3 --disable-cogl --disable-directfb \
    --disable-vg --disable-egl --disable-glx --disable-wgl --disable-script --disable-ft \
    --disable-fc --disable-ps --disable-pdf --disable-svg --disable-tee --disable-xml \
    --disable-pthread --disable-gobject --disable-trace --disable-interpreter \
    --disable-symbol-lookup --disable-full-testing --disable-valgrind --enable-png \
    --without-x) >"$WORK/cairo.configure.log" 2>&1 \
    || { tail -n 40 "$WORK/cairo.configure.log"; exit 1; }
  [ "$cached" -eq 1 ] || keep_autoconf_cache cairo "$flags"
  log "cairo: build"
  emmake make -C "$WORK/cairo/src" -j"$JOBS" install >"$WORK/cairo.build.log" 2>&1 \
    || { tail -n 40 "$WORK/cairo.build.log"; exit 1; }
}

build_box2d() {
  unpack box2d
  cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
    -DCMAKE_CXX_FLAGS="$CXXFLAGS"
}

# SQLite's amalgamation is generated by its own build (tclsh), natively, then compiled once.
build_sqlite() {
  unpack sqlite3
  log "sqlite3: amalgamation"
  local d="$WORK/sqlite3"
  mkdir -p "$d/_native"
  (cd "$d/_native" && CFLAGS="" LDFLAGS="" CC=cc ../configure --disable-tcl >/dev/null \
    && make sqlite3.c) >"$WORK/sqlite3.amalgamation.log" 2>&1 \
    || { tail -n 40 "$WORK/sqlite3.amalgamation.log"; exit 1; }
  log "sqlite3: build"
  # No threads, no extensions to load; and the parts the save store never uses (JSON functions,
  # shared cache, progress callbacks, declared types, deprecated calls, memory statistics),
  # all options that work on the amalgamation as generated.
  emcc $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_JSON \
    -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$d/_native/sqlite3.c" -o "$d/_native/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$d/_native/sqlite3.o"
  cp "$d/_native/sqlite3.h" "$d/_native/sqlite3ext.h" "$PREFIX/include/"
  write_pc sqlite3 SQLite "SQL database engine" 3.40.1 sqlite3
}

build_fmt() {
  unpack fmtlib
  cmake_lib fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON -DCMAKE_CXX_FLAGS="$CXXFLAGS"
}

build_spdlog() {
  unpack spdlog
  cmake_lib spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
    -DSPDLOG_BUILD_BENCH=OFF -DSPDLOG_INSTALL=ON -DCMAKE_CXX_FLAGS="$CXXFLAGS" \
    -Dfmt_DIR="$PREFIX/lib/cmake/fmt"
}

build_json() {
  unpack nlohmann-json3
  cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# Three chains run side by side, each a run of this script with AURA_WEB_LIBS_ONLY (so each
# stops at its first error); "wait:NAME" waits for NAME from another chain. pixman's and Cairo's
# configure scripts are the longest steps (every check an emcc run), so they have a chain of
# their own. The jobs are split so that no more than JOBS compile at once.
wait_for() {
  until [ -e "$WORK/.done-$1" ]; do
    [ -e "$WORK/.failed" ] && { log "stopping: another chain failed"; exit 1; }
    sleep 1
  done
}

ONLY=${AURA_WEB_LIBS_ONLY:-}
if [ -n "$ONLY" ]; then
  for step in $ONLY; do
    case "$step" in
      wait:*) wait_for "${step#wait:}" ;;
      *) "build_$step"; touch "$WORK/.done-$step" ;;
    esac
  done
  exit 0
fi

# emcc makes its system headers and libraries on first use; two emcc runs doing that at once can
# fail ("symbol exported via --export not found"), so one C and one C++ program are linked
# first, alone.
log "emcc: system libraries"
printf 'int main(void) { return 0; }\n' >"$WORK/warm.c"
printf '#include <string>\nint main() { try { throw std::string("x"); } catch (...) {} }\n' >"$WORK/warm.cpp"
emcc $CFLAGS "$WORK/warm.c" -o "$WORK/warm-c.js" >"$WORK/warm.log" 2>&1 \
  && em++ $CXXFLAGS "$WORK/warm.cpp" -o "$WORK/warm-cpp.js" >>"$WORK/warm.log" 2>&1 \
  || { tail -n 40 "$WORK/warm.log"; exit 1; }

share=$((JOBS / 3 > 0 ? JOBS / 3 : 1))
chain() {
  local jobs=$1
  shift
  JOBS=$jobs AURA_WEB_LIBS_ONLY="$*" bash "$HERE/build.sh" "$SRC" "$WORK" "$PREFIX" || { touch "$WORK/.failed"; return 1; }
}
pids=()
chain $((JOBS - 2 * share > 0 ? JOBS - 2 * share : 1)) pixman wait:libpng cairo & pids+=($!)
chain $share zlib libpng freetype sqlite box2d & pids+=($!)
chain $share sdl2 wait:freetype sdl2_ttf sdl2_mixer fmt spdlog json & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if [ "$failed" -ne 0 ]; then
  echo "build.sh: a library failed to build; the logs are in $WORK" >&2
  exit 1
fi
log "all libraries installed in $PREFIX"
