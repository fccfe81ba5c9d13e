add_library(klonkaro_options INTERFACE)
target_compile_options(klonkaro_options INTERFACE -Wall -Wextra -Wpedantic)
# A fused multiply-add rounds once where the source rounds twice: the desktop (on a machine with
# FMA) and the browser would step the physics apart.
target_compile_options(klonkaro_options INTERFACE -ffp-contract=off)
if(KLONKARO_WERROR)
  target_compile_options(klonkaro_options INTERFACE -Werror)
endif()
if(KLONKARO_SANITIZE)
  target_compile_options(klonkaro_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(klonkaro_options INTERFACE -fsanitize=address,undefined)
endif()
if(KLONKARO_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz programs link its driver.
  target_compile_options(klonkaro_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(EMSCRIPTEN)
  # Coroutines that return the next handle from await_suspend need wasm tail calls to compile.
  target_compile_options(klonkaro_options INTERFACE -fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
  # Clang 14 crashes splitting a routine whose two branches each await (its CFG pass hoists the
  # twin suspend points out of the branches); keeping common code in place avoids it.
  target_compile_options(klonkaro_options INTERFACE "SHELL:-mllvm -simplifycfg-hoist-common=false")
  # With wasm tail calls on, Clang 14 turns some plain calls that pass a value on the stack into
  # tail calls that free that stack first (at Oz: tweens ended on values they were never given).
  # Only those optional tail calls go; the routines' required ones stay.
  target_compile_options(klonkaro_options INTERFACE -fno-optimize-sibling-calls)
  target_link_options(klonkaro_options INTERFACE -fwasm-exceptions -mtail-call)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(klonkaro_options INTERFACE -fcoroutines)
endif()

if(EMSCRIPTEN)
  # Every third-party library of the browser build comes from the wasm prefix of scripts/setup-web,
  # never from the host's /usr.
  set(KLONKARO_WASM_PREFIX "" CACHE PATH "Libraries built for wasm by scripts/setup-web")
  if(NOT EXISTS "${KLONKARO_WASM_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake" OR NOT EXISTS "${KLONKARO_WASM_PREFIX}/page/lib/libSDL2.a")
    message(FATAL_ERROR "KLONKARO_WASM_PREFIX ('${KLONKARO_WASM_PREFIX}') holds no wasm SDL2: run scripts/setup-web, "
      "then configure with -DKLONKARO_WASM_PREFIX=\"$(scripts/setup-web --prefix)\"")
  endif()
  # What was found in another prefix (an older recipe of scripts/setup-web) is looked up afresh.
  if(NOT KLONKARO_WASM_PREFIX STREQUAL KLONKARO_WASM_PREFIX_FOUND)
    foreach(v SDL2_DIR GTest_DIR nlohmann_json_DIR STB_INCLUDE_DIR)
      unset(${v} CACHE)
    endforeach()
    set(KLONKARO_WASM_PREFIX_FOUND "${KLONKARO_WASM_PREFIX}" CACHE INTERNAL "")
  endif()
  list(PREPEND CMAKE_FIND_ROOT_PATH "${KLONKARO_WASM_PREFIX}")
  # CMake knows no WHOLE_ARCHIVE for this platform; wasm-ld takes the GNU flags.
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endif()

find_package(nlohmann_json 3.10 REQUIRED)
find_package(Threads REQUIRED)

# Per-module third-party dependencies; every module has an entry so the module function can link it.
foreach(m core engine store tween physics render text input audio services ui app)
  add_library(klonkaro_dep_${m} INTERFACE)
endforeach()
target_link_libraries(klonkaro_dep_core INTERFACE nlohmann_json::nlohmann_json)

if(NOT EMSCRIPTEN)
  find_package(SDL2 REQUIRED CONFIG)
  set(KLONKARO_SDL2 SDL2::SDL2)
  # Bullet built by scripts/setup from Debian's source with the browser build's recipe, rather than
  # Debian's shared library: the same physics, step for step, on both builds.
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/setup --bullet-prefix
    OUTPUT_VARIABLE bullet_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE bullet_found)
  if(NOT bullet_found EQUAL 0 OR NOT EXISTS "${bullet_prefix}/.built")
    message(FATAL_ERROR "no Bullet built from source ('${bullet_prefix}'): run scripts/setup")
  endif()
  add_library(klonkaro_bullet INTERFACE)
  target_include_directories(klonkaro_bullet SYSTEM INTERFACE ${bullet_prefix}/include/bullet)
  foreach(lib BulletDynamics BulletCollision LinearMath)
    target_link_libraries(klonkaro_bullet INTERFACE ${bullet_prefix}/lib/lib${lib}.a)
  endforeach()
else()
  # The sysroot carries a config of its own that means "use the port", hence the explicit path.
  find_package(SDL2 REQUIRED CONFIG PATHS ${KLONKARO_WASM_PREFIX}/lib/cmake/SDL2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  # The page links SDL's build without the software renderer and the headless drivers
  # (scripts/setup-web); the unit tests, which draw in software, the full one. The property is
  # read on the program being linked.
  add_library(klonkaro_sdl2 INTERFACE)
  target_link_libraries(klonkaro_sdl2 INTERFACE
    "$<IF:$<BOOL:$<TARGET_PROPERTY:KLONKARO_PAGE>>,${KLONKARO_WASM_PREFIX}/page/lib/libSDL2.a,SDL2::SDL2>")
  target_include_directories(klonkaro_sdl2 SYSTEM INTERFACE $<TARGET_PROPERTY:SDL2::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
  # SDL's renderer asks for OpenGL ES 2, which is WebGL 1: the WebGL 2 library would be dead code.
  # SDL's audio calls JS library functions that nothing else pulls in; a file, as Ninja mangles `$`.
  target_link_options(klonkaro_sdl2 INTERFACE -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/sdl-library-funcs.txt")
  set(KLONKARO_SDL2 klonkaro_sdl2)

  add_library(klonkaro_bullet INTERFACE)
  target_include_directories(klonkaro_bullet SYSTEM INTERFACE ${KLONKARO_WASM_PREFIX}/include/bullet)
  foreach(lib BulletDynamics BulletCollision LinearMath)
    target_link_libraries(klonkaro_bullet INTERFACE ${KLONKARO_WASM_PREFIX}/lib/lib${lib}.a)
  endforeach()

  target_link_options(klonkaro_options INTERFACE -sALLOW_MEMORY_GROWTH=1)
  # The game code's level, to weigh size against speed (web/measure.mjs): Oz downloads 50 kB of
  # brotli less than O3 for about a tenth of a millisecond more per game frame, far inside a
  # phone's frame; the physics library, the hot loop, stays at O3 (scripts/setup-web).
  set(KLONKARO_WEB_OPT Oz CACHE STRING "Optimisation level of the browser build's game code (O2, O3, Os, Oz)")
  set_property(CACHE KLONKARO_WEB_OPT PROPERTY STRINGS O2 O3 Os Oz)
  if(NOT KLONKARO_WEB_OPT MATCHES "^O[23sz]$")
    message(FATAL_ERROR "KLONKARO_WEB_OPT ('${KLONKARO_WEB_OPT}') is none of O2, O3, Os, Oz")
  endif()
  target_compile_options(klonkaro_options INTERFACE -${KLONKARO_WEB_OPT})

  # One page in `folder`: `target` links as game.js, game.wasm and game.data beside the page's files,
  # exporting `exports` and any further link options given.
  function(klonkaro_page target folder exports)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME game KLONKARO_PAGE ON RUNTIME_OUTPUT_DIRECTORY ${folder})
    # Binaryen's passes at the link follow the game code's level, run until they shrink it no more;
    # browsers all have TextDecoder. The smaller allocator: 2.5 kB less, the fight's frame as fast.
    target_link_options(${target} PRIVATE -${KLONKARO_WEB_OPT} -sBINARYEN_EXTRA_PASSES=--converge
      -sMALLOC=emmalloc -sENVIRONMENT=web -sTEXTDECODER=2 ${exports} ${ARGN}
      "SHELL:--preload-file \"${CMAKE_BINARY_DIR}/web-assets@/assets\"")
    # game.js goes through Closure's advanced pass: a third of its download. Debian ships no
    # Closure, so it is the npm package of the version this Emscripten was made with (web/package.json,
    # installed by scripts/setup-web); its declarations lack a few browser names our JS uses.
    set(closure ${PROJECT_SOURCE_DIR}/web/node_modules/.bin/google-closure-compiler)
    if(NOT EXISTS ${closure})
      message(FATAL_ERROR "no ${closure}: run scripts/setup-web")
    endif()
    set(closure_externs ${PROJECT_SOURCE_DIR}/web/closure-externs.js)
    target_link_options(${target} PRIVATE --closure 1 "--closure-args=--externs=${closure_externs}")
    set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;EM_CLOSURE_COMPILER=${closure}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${closure_externs} ${CMAKE_BINARY_DIR}/web-assets.stamp)
    add_dependencies(${target} klonkaro_web_assets)
    foreach(f index.html manifest.webmanifest icon.svg)
      configure_file(${PROJECT_SOURCE_DIR}/web/${f} ${folder}/${f} COPYONLY)
    endforeach()
    # The service worker's cache name and the files' sizes (cmake/page_files.cmake), written anew
    # whenever one of the page's files changes.
    set(page_files index.html game.js game.wasm game.data manifest.webmanifest icon.svg)
    add_custom_command(OUTPUT ${folder}/sw.js ${folder}/files.json
      COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/web/sw.js -DDIR=${folder}
        "-DFILES=${page_files}" -P ${PROJECT_SOURCE_DIR}/cmake/page_files.cmake
      # Linking the game writes game.js, game.wasm and game.data together: the target stands for them.
      DEPENDS ${target} ${folder}/index.html ${folder}/manifest.webmanifest
        ${folder}/icon.svg ${PROJECT_SOURCE_DIR}/web/sw.js ${PROJECT_SOURCE_DIR}/cmake/page_files.cmake
      VERBATIM)
    add_custom_target(${target}_files ALL DEPENDS ${folder}/sw.js ${folder}/files.json)
  endfunction()

  # Per-program settings go on once the top-level file has declared the game and the tests.
  function(klonkaro_web_programs)
    # The page's copy of the assets (web/stage-assets.py): JSON without its whitespace, the fonts
    # the game reads cut to the Latin letters and punctuation; the desktop keeps the whole files.
    # Debian's fontTools (python3-fonttools), so Debian's python.
    find_program(KLONKARO_HOST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    # Fonts go only when the game can ask for them: the UI font, read from where the game names it,
    # and those the content names.
    set(font_library ${PROJECT_SOURCE_DIR}/src/platform/text/font_library.h)
    file(STRINGS ${font_library} ui_font REGEX "kUiFont = \"[^\"]+\"")
    if(NOT ui_font MATCHES "kUiFont = \"([^\"]+)\"")
      message(FATAL_ERROR "no kUiFont in ${font_library}")
    endif()
    set(ui_font ${CMAKE_MATCH_1})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_library})
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
    set(staged ${CMAKE_BINARY_DIR}/web-assets.stamp)
    add_custom_command(OUTPUT ${staged}
      COMMAND ${KLONKARO_HOST_PYTHON} ${PROJECT_SOURCE_DIR}/web/stage-assets.py ${PROJECT_SOURCE_DIR}/assets
        ${CMAKE_BINARY_DIR}/web-assets ${ui_font}
      COMMAND ${CMAKE_COMMAND} -E touch ${staged}
      DEPENDS ${assets} ${PROJECT_SOURCE_DIR}/web/stage-assets.py VERBATIM)
    add_custom_target(klonkaro_web_assets DEPENDS ${staged})
    # The page players get (web/index.html loads game.js, which fetches game.wasm and game.data).
    klonkaro_page(klonkaro ${CMAKE_BINARY_DIR} -sEXPORTED_FUNCTIONS=_main)
    # The same page with the harness's door (src/web_harness.cpp), for the page tests and
    # web/measure.mjs to read the game's state: 15 kB the players need not download.
    add_executable(klonkaro_harness_page src/main.cpp src/web_harness.cpp)
    klonkaro_link_whole(klonkaro_harness_page klonkaro_game_shell)
    klonkaro_page(klonkaro_harness_page ${CMAKE_BINARY_DIR}/harness
      -sEXPORTED_FUNCTIONS=_main,_klonkaro_harness -sEXPORTED_RUNTIME_METHODS=ccall)
    if(NOT KLONKARO_TESTS)
      return()
    endif()
    # Tests run under node and read tests/data by its host path, with the host's environment.
    # Their code is compiled as the game's; only the link skips Binaryen's -O3 passes (~30 s each).
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_options(${t} PRIVATE -O1 -sNODERAWFS=1 -sEXIT_RUNTIME=1
          "SHELL:--pre-js \"${PROJECT_SOURCE_DIR}/web/node-env.js\"")
        set_property(TARGET ${t} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/node-env.js)
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL klonkaro_web_programs)
endif()
# Bullet's calls to sinf, powf and the rest were renamed to the portable ones (see
# src/platform/core/mathf_c_names.h); its inline functions compiled into our code are renamed
# alike, and the core library defines them all.
# A change to the renaming asks for a fresh Bullet (the setup scripts key their builds by it).
set(bullet_names ${PROJECT_SOURCE_DIR}/src/platform/core/mathf_c_names.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${bullet_names})
target_compile_options(klonkaro_bullet INTERFACE "SHELL:-include ${bullet_names}")
target_link_libraries(klonkaro_bullet INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,klonkaro_core>")
find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
add_library(klonkaro_stb INTERFACE)
target_include_directories(klonkaro_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

target_link_libraries(klonkaro_dep_physics INTERFACE klonkaro_bullet)
target_link_libraries(klonkaro_dep_render INTERFACE ${KLONKARO_SDL2} klonkaro_stb)
target_link_libraries(klonkaro_dep_text INTERFACE klonkaro_stb)
target_link_libraries(klonkaro_dep_input INTERFACE ${KLONKARO_SDL2})
target_link_libraries(klonkaro_dep_audio INTERFACE ${KLONKARO_SDL2})
target_link_libraries(klonkaro_dep_services INTERFACE ${KLONKARO_SDL2})
target_link_libraries(klonkaro_dep_app INTERFACE ${KLONKARO_SDL2})
