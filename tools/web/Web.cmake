# The web edition (emcmake, from tools/web/build.sh): the libraries that tools/web/build-deps.sh built
# into MERGEFALL_WEB_DEPS, under the target names the desktop build gets from pkg-config, and the
# toolchain's gaps filled from engine/platform/web/compat.
if(NOT MERGEFALL_WEB_DEPS)
  message(FATAL_ERROR "MERGEFALL_WEB_DEPS: the prefix of tools/web/build-deps.sh")
endif()
set(web_lib ${MERGEFALL_WEB_DEPS}/lib)

include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_SOURCE_DIR}/engine/platform/web/compat)
# Header-only libraries come from Debian's packages, each from a folder of its own, never /usr/include.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-headers)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/host-headers/nlohmann SYMBOLIC)
include_directories(SYSTEM ${CMAKE_BINARY_DIR}/host-headers)

# The game at -O2: its frames as quick as at -O3 (and a fifth quicker than at -Os) in less code; the
# libraries, whose time in a frame is small, are built for size (build-deps.sh).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${MERGEFALL_WEB_DEPS}/include/SDL2 ${MERGEFALL_WEB_DEPS}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a
                      ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2.a)

add_library(pugixml::pugixml INTERFACE IMPORTED)
target_include_directories(pugixml::pugixml INTERFACE ${MERGEFALL_WEB_DEPS}/include)
target_link_libraries(pugixml::pugixml INTERFACE ${web_lib}/libpugixml.a)

add_library(imgui INTERFACE IMPORTED)
target_include_directories(imgui INTERFACE ${MERGEFALL_WEB_DEPS}/include/imgui)
target_link_libraries(imgui INTERFACE ${web_lib}/libimgui.a PkgConfig::SDL2)

# The page's program and the unit tests under node; called once the game's libraries are defined.
function(mergefall_web_targets)
  set(page ${CMAKE_BINARY_DIR}/page)
  file(MAKE_DIRECTORY ${page})

  # The page's sound thread (app/sound-thread.cpp), run by its AudioWorklet: a WebAssembly program of its own with
  # nothing but the mix and the game's sounds, which the page instantiates with no JavaScript of emscripten's. It is
  # packed with the assets.
  add_executable(mergefall_sound app/sound-thread.cpp engine/audio/Limiter.cpp engine/audio/LoopVoice.cpp
                 engine/audio/SoundMix.cpp game/sound/Music.cpp game/sound/Song.cpp game/sound/SoundRecipes.cpp
                 game/sound/Synth.cpp)
  target_include_directories(mergefall_sound PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_options(mergefall_sound PRIVATE -sSTANDALONE_WASM --no-entry -sALLOW_MEMORY_GROWTH=1
                      -sINITIAL_MEMORY=1MB -sTOTAL_STACK=64KB)
  set_target_properties(mergefall_sound PROPERTIES SUFFIX .wasm RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/sound)
  mergefall_warnings(mergefall_sound)
  add_dependencies(mergefall mergefall_sound)
  set(sound_thread ${CMAKE_BINARY_DIR}/sound/mergefall_sound.wasm)
  target_link_options(mergefall PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=web
                      -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency -sEXPORTED_FUNCTIONS=_main,_mergefall_page_hidden,_mergefall_page_back,_mergefall_page_insets
                      -lidbfs.js --preload-file ${MERGEFALL_WEB_ASSETS}@/assets
                      "SHELL:--preload-file ${sound_thread}@/sound-thread.wasm"
                      # What SDL's audio needs of emscripten's JavaScript (see the file).
                      --js-library ${CMAKE_SOURCE_DIR}/tools/web/audio-library.js
                      -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=mergefall_audio_support)
  # The assets are packed at link time: a changed font or text links again.
  file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${MERGEFALL_WEB_ASSETS}/*)
  set_target_properties(mergefall PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX .js LINK_DEPENDS "${web_assets};${sound_thread}")

  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  # The games server is a desktop program of its own: its tests do not build for the page.
  list(FILTER test_sources EXCLUDE REGEX "/tests/server/")
  add_executable(mergefall_tests ${test_sources})
  target_link_libraries(mergefall_tests PRIVATE game gtest gtest_main gmock)
  target_compile_definitions(mergefall_tests PRIVATE MERGEFALL_BINARY="/bin/false"
                                                     MERGEFALL_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests")
  # The tests read and write the machine's own files (their fixtures, temporary folders) through node.
  target_link_options(mergefall_tests PRIVATE -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 -sENVIRONMENT=node
                      -sEXIT_RUNTIME=1 -sINITIAL_MEMORY=128MB --pre-js ${CMAKE_SOURCE_DIR}/tools/web/node-pre.js)
  set_target_properties(mergefall_tests PROPERTIES SUFFIX .js)
endfunction()
