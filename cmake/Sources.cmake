# Every .cpp under a folder belongs to its library; new files need no edit here.
function(vantrek_glob out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Object libraries hand their objects only to targets that link them directly, so every program
# links each layer itself.
function(vantrek_link_game target)
  target_link_libraries(${target} PRIVATE vantrek_platform vantrek_game vantrek_sim_lib)
endfunction()
