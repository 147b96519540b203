# Two ways of compiling the tree faster, both on by default.
#
# Unity builds: the engine's and the game's libraries compile their sources in batches of four,
# one compiler run a batch, so that the library headers (the JSON library's templates above all)
# are parsed and their code generated once a batch instead of once a source. Names at file scope
# (in anonymous namespaces too) must therefore differ between the sources of one library.
# VANTREK_UNITY=OFF compiles source by source.
#
# Precompiled headers: most sources include the JSON library (through the scene's type
# descriptions) and the standard headers it brings, and every test includes GoogleTest; parsing
# them is the larger part of compiling a small source. Each is compiled once per build, in a
# target of its own, and every other target of the project reuses it (the same compiler flags
# everywhere make that possible). VANTREK_PCH=OFF builds without them.
option(VANTREK_PCH "Compile the common library headers once and reuse them in every target" ON)
option(VANTREK_UNITY "Compile the engine's and the game's library sources in batches" ON)

set(VANTREK_PCH_HEADERS <nlohmann/json.hpp> <string> <vector> <memory> <functional> <filesystem>)

# Every target defined in `dir` and the folders under it.
function(vantrek_targets_under dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    vantrek_targets_under(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called once every target exists.
function(vantrek_speed_up_build)
  if(VANTREK_UNITY)
    get_property(game GLOBAL PROPERTY VANTREK_GAME_LIBRARIES)
    # Not the runner's few sources: each is a long compile of its own, and the programs wait for them.
    foreach(target vantrek_platform ${game})
      if(TARGET ${target})
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
      endif()
    endforeach()
  endif()
  if(VANTREK_PCH)
    vantrek_precompile_headers()
  endif()
endfunction()

# A target that only compiles the precompiled header `name`, for the targets that reuse it: with
# GoogleTest when `tests`, and for programs when `program` (position-independent code takes
# -fPIE in a program and -fPIC in a library, and a header made with one cannot serve the other).
function(vantrek_pch_host name program tests)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_compile_options(${name} PRIVATE ${VANTREK_WARNINGS})
  target_link_libraries(${name} PRIVATE nlohmann_json::nlohmann_json)
  set(headers ${VANTREK_PCH_HEADERS})
  if(tests)
    target_link_libraries(${name} PRIVATE GTest::gtest)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(program AND CMAKE_POSITION_INDEPENDENT_CODE)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE -fPIE)
  endif()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# Gives each C++ target of the project the precompiled headers.
function(vantrek_precompile_headers)
  vantrek_targets_under(${PROJECT_SOURCE_DIR} targets)
  set(hosts "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|OBJECT_LIBRARY|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    # A module is always position-independent: it can share only a header made so.
    if(type STREQUAL "MODULE_LIBRARY" AND NOT CMAKE_POSITION_INDEPENDENT_CODE)
      continue()
    endif()
    set(program FALSE)
    set(host vantrek_pch)
    if(type STREQUAL "EXECUTABLE")
      set(program TRUE)
      set(host ${host}_program)
    endif()
    set(tests FALSE)
    if(TARGET GTest::gtest AND target MATCHES "^(test_|vantrek_test_support$)")
      set(tests TRUE)
      set(host ${host}_tests)
    endif()
    if(NOT TARGET ${host})
      vantrek_pch_host(${host} ${program} ${tests})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
  endforeach()
endfunction()
