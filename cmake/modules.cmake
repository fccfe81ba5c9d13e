# klonkaro_module(NAME [DEPS m...]): a static library from src/platform/NAME/*.cpp.
# Globbing keeps adding a component to a folder free of edits to this file.
function(klonkaro_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/${name}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(klonkaro_${name} STATIC ${sources})
  target_include_directories(klonkaro_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep ${ARG_DEPS})
    target_link_libraries(klonkaro_${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,klonkaro_${dep}>")
  endforeach()
  target_link_libraries(klonkaro_${name} PUBLIC klonkaro_options klonkaro_dep_${name})
endfunction()

# klonkaro_game_module(NAME [DEPS m...]): a static library from src/NAME/*.cpp (a game layer). A dep
# written platform/NAME is an engine module; any other is a game layer declared before it.
function(klonkaro_game_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(klonkaro_game_${name} STATIC ${sources})
  target_include_directories(klonkaro_game_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(klonkaro_game_${name} PUBLIC klonkaro_options)
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^platform/(.+)$")
      set(lib klonkaro_${CMAKE_MATCH_1})
    else()
      set(lib klonkaro_game_${dep})
    endif()
    target_link_libraries(klonkaro_game_${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# Components register themselves from static initialisers; whole-archive keeps them linked.
# Every link between our libraries carries the feature, as CMake refuses a library linked both ways.
function(klonkaro_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# The content beside the program, refreshed on every build (content changes relink nothing).
function(klonkaro_copy_assets target)
  add_custom_target(${target}_assets ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets $<TARGET_FILE_DIR:${target}>/assets)
  add_dependencies(${target} ${target}_assets)
endfunction()
