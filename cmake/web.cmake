# The browser build: included by CMakeLists.txt when the compiler is emcc. scripts/build-web.sh
# configures it with CMAKE_PREFIX_PATH at the web library cache (every library static, built
# from Debian's sources) and PKG_CONFIG_LIBDIR at its lib/pkgconfig.

# The packed file system of the .data file: the content folder and the two fonts, at the paths
# the game opens (the font paths are the desktop's, so no code tells them apart).
set(AURA_CONTENT_DIR "/content")
set(AURA_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(AURA_WEB_SHELL "${CMAKE_SOURCE_DIR}/web/shell.html" CACHE FILEPATH
  "The page the link step writes out as index.html")

# Optimisation of the game's own code, and link-time optimisation; the libraries keep the level
# they were cached with. -O2 without LTO is the default because the smaller choices cost more
# frame time than they save download. Measured on one machine in headless Chromium (SwiftShader),
# index.wasm gzipped and the mean cost of a frame in a training fight:
#   -O2 2021232 B 0.53-0.58 ms | -O3 2105563 B 0.56 ms | -Os 1982046 B 0.77 ms
#   -Oz 1959712 B 0.92 ms      | -O2 -flto 2020361 B 0.55 ms | -Os -flto 1924892 B 0.72 ms
# Native WebAssembly exceptions (-fwasm-exceptions, libraries rebuilt with it) gave 1971210 B and
# 0.41 ms, but a phone's browser needs them (iOS before 15.2 cannot load such a module at all), so
# the build keeps emcc's JavaScript exceptions.
set(AURA_WEB_OPT "-O2" CACHE STRING "emcc optimisation flag for the game (-O2, -O3, -Os, -Oz)")
option(AURA_WEB_LTO "Link-time optimisation of the game's own code" OFF)
set(CMAKE_C_FLAGS_RELEASE "${AURA_WEB_OPT} -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "${AURA_WEB_OPT} -DNDEBUG")

# The game throws and catches (content errors, a damaged save): exceptions stay on everywhere.
# Neither the clone's path nor the library cache's is written into the game (the source
# locations of log lines and assertions).
add_compile_options(-fexceptions "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.")
foreach(prefix ${CMAKE_PREFIX_PATH})
  add_compile_options("-ffile-prefix-map=${prefix}=/libs")
endforeach()
add_link_options(-fexceptions)
if(AURA_WEB_LTO)
  add_compile_options(-flto)
  add_link_options(-flto)
endif()

foreach(font ${AURA_WEB_FONTS})
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing: apt-get install fonts-dejavu-core")
  endif()
endforeach()

# The two fonts are three quarters of the download's packed data (740 kB of 790 kB gzipped),
# for thousands of glyphs the game never shows: its texts are ASCII with a few signs (an em dash,
# a times sign, infinity, no-break spaces). The packed copies keep only the ranges of
# cmake/web-fonts.cmake; the glyphs they keep are drawn exactly as from the whole fonts.
# The ranges are in cmake/web-fonts.cmake.
find_program(AURA_PYFTSUBSET pyftsubset)
if(NOT AURA_PYFTSUBSET)
  message(STATUS "pyftsubset not found (apt-get install fonttools): the fonts are packed whole")
endif()

# The static SDL packages name their targets *-static; the game links the plain names.
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
foreach(lib SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# Link flags of the game's executable: index.html (from the shell page), index.js, index.wasm
# and index.data, linked into page/ of the build folder. scripts/build-web.sh then publishes
# them into site/ (scripts/web/publish.py: names by content hash, the icon, the manifest, the
# service worker, brotli copies). site/ holds only what a browser loads, so a server of it
# (scripts/serve-web.sh) has nothing else to give away: the build's own files (CMakeCache.txt,
# build.ninja, the libraries, the library cache's path) stay one folder up.
set(AURA_WEB_PAGE "${CMAKE_BINARY_DIR}/page")
function(aura_web_link target)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
  # "SHELL:" keeps each flag with its argument (CMake folds repeated options into one).
  set(files "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
  set(font_files "")
  foreach(font ${AURA_WEB_FONTS})
    set(packed "${font}")
    if(AURA_PYFTSUBSET)
      get_filename_component(name "${font}" NAME)
      set(packed "${CMAKE_BINARY_DIR}/web-fonts/${name}")
      add_custom_command(OUTPUT "${packed}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/web-fonts"
        COMMAND ${AURA_PYFTSUBSET} "${font}" "--unicodes=${AURA_WEB_FONT_UNICODES}"
          --notdef-outline "--output-file=${packed}"
        DEPENDS "${font}" COMMENT "Keeping the game's characters of ${name}" VERBATIM)
    endif()
    list(APPEND font_files "${packed}")
    list(APPEND files "SHELL:--preload-file ${packed}@${font}")
  endforeach()
  add_custom_target(${target}_fonts DEPENDS ${font_files})
  add_dependencies(${target} ${target}_fonts)
  if(EXISTS "${AURA_WEB_SHELL}")
    list(APPEND files "SHELL:--shell-file ${AURA_WEB_SHELL}")
  endif()
  # Cairo's pkg-config file names its own library only; its static dependencies follow here.
  find_library(AURA_WEB_PNG NAMES png16 png REQUIRED)
  find_library(AURA_WEB_Z NAMES z REQUIRED)
  target_link_libraries(${target} PRIVATE ${AURA_WEB_PNG} ${AURA_WEB_Z})
  # SDL's audio calls these from JavaScript, and nothing in the C code names them. Their "$"
  # cannot pass through CMake, ninja and the shell intact, so they go in a response file, with
  # the pattern that keeps the content folder's README files out of the packed data (a "*" the
  # shell would expand).
  # (Written only when it changes, so an unchanged game is not linked again.)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/web-link.rsp" @ONLY CONTENT
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]\n--exclude-file *.md\n")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY "${AURA_WEB_PAGE}"
    LINK_DEPENDS "${AURA_WEB_SHELL};${content_files};${font_files};${CMAKE_BINARY_DIR}/web-link.rsp")
  target_link_options(${target} PRIVATE
    ${files}
    -sALLOW_MEMORY_GROWTH=1
    # The packaged emcc fails calling its HTML minifier; the page is small as written.
    -sMINIFY_HTML=0
    "@${CMAKE_BINARY_DIR}/web-link.rsp"
    # The save folder lives on IndexedDB (src/platform/save_folder.cpp).
    -lidbfs.js)
endfunction()
