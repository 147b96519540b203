# Every .cpp under a folder belongs to its library; new files need no edit here.
function(vantrek_glob out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Every checked folder with the folders it MAY include and the outside libraries it SEES, one line
# each in the layer table (build/<preset>/layers/table.txt), written once the build is declared
# (vantrek_write_layer_table). scripts/check_layers.py reads it: an include of a folder that no
# line declares, or that its folder's line does not allow, fails the build.
set(VANTREK_LAYER_TABLE ${PROJECT_BINARY_DIR}/layers/table.txt)
set_property(GLOBAL PROPERTY VANTREK_LAYERS "")

# Declares a folder's line and checks its includes before its library (TARGET, by default
# vantrek_<folder>) builds.
function(vantrek_folder folder)
  cmake_parse_arguments(arg "" "TARGET" "MAY;SEES" ${ARGN})
  string(REPLACE "/" "_" name ${folder})
  if(NOT arg_TARGET)
    set(arg_TARGET vantrek_${name})
  endif()
  list(JOIN arg_MAY "," may)
  list(JOIN arg_SEES "," sees)
  set_property(GLOBAL APPEND PROPERTY VANTREK_LAYERS "${folder} may=${may} sees=${sees}")
  file(GLOB_RECURSE checked CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  set(stamp ${PROJECT_BINARY_DIR}/layers/${name}.ok)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check_layers.py --root ${PROJECT_SOURCE_DIR}
      --table ${VANTREK_LAYER_TABLE} --folder ${folder} --stamp ${stamp}
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/scripts/check_layers.py ${VANTREK_LAYER_TABLE}
    COMMENT "Checking the includes of ${folder}/" VERBATIM)
  add_custom_target(vantrek_${name}_includes DEPENDS ${stamp})
  add_dependencies(${arg_TARGET} vantrek_${name}_includes)
endfunction()

# The layer table, rewritten only when a line changed (so the checks run again only then).
function(vantrek_write_layer_table)
  get_property(lines GLOBAL PROPERTY VANTREK_LAYERS)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${VANTREK_LAYER_TABLE}
    CONTENT "# folder may=<folders it may include> sees=<outside libraries it may include>\n${text}\n" @ONLY)
endfunction()

# A part of the engine layer (platform/<part>), checked against the parts it MAY include and the
# outside libraries it SEES.
function(vantrek_platform_part part)
  cmake_parse_arguments(arg "" "" "MAY;SEES" ${ARGN})
  list(TRANSFORM arg_MAY PREPEND "platform/")
  vantrek_folder(platform/${part} TARGET vantrek_platform MAY ${arg_MAY} SEES ${arg_SEES})
endfunction()

# A game folder's library: every .cpp under it, the engine layer and the game folders it
# declares (DEPENDS) and nothing else.
set_property(GLOBAL PROPERTY VANTREK_GAME_LIBRARIES "")
function(vantrek_game_folder folder)
  cmake_parse_arguments(arg "" "" "DEPENDS" ${ARGN})
  vantrek_glob(sources ${folder})
  if(NOT sources)
    return()
  endif()
  add_library(vantrek_${folder} OBJECT ${sources})
  target_compile_options(vantrek_${folder} PRIVATE ${VANTREK_WARNINGS})
  target_link_libraries(vantrek_${folder} PUBLIC vantrek_platform)
  foreach(dep ${arg_DEPENDS})
    if(TARGET vantrek_${dep})
      target_link_libraries(vantrek_${folder} PUBLIC vantrek_${dep})
    endif()
  endforeach()
  vantrek_folder(${folder} MAY platform ${arg_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY VANTREK_GAME_LIBRARIES vantrek_${folder})
endfunction()

# Object libraries hand their objects only to targets that link them directly, so every program
# links each layer itself; a debug build links them once into one shared library instead, which
# keeps each of the many test programs small.
function(vantrek_link_game target)
  if(VANTREK_SHARED_GAME)
    target_link_libraries(${target} PRIVATE vantrek_everything)
  else()
    get_property(game GLOBAL PROPERTY VANTREK_GAME_LIBRARIES)
    target_link_libraries(${target} PRIVATE vantrek_platform ${game} vantrek_game_lib vantrek_sim_lib)
  endif()
endfunction()

# The shared library of a debug build: the engine layer, every game folder, the start-up and the runner.
function(vantrek_add_shared_game)
  if(NOT VANTREK_SHARED_GAME)
    return()
  endif()
  get_property(game GLOBAL PROPERTY VANTREK_GAME_LIBRARIES)
  add_library(vantrek_everything SHARED ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(vantrek_everything PUBLIC vantrek_platform ${game} vantrek_game_lib vantrek_sim_lib)
endfunction()
