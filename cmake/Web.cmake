# The libraries of the web build, from the cache scripts/web/libs.sh builds from Debian's source
# packages (VANTREK_WEB_LIBS): the same targets the desktop build finds on the system.
set(VANTREK_WEB_LIBS "${PROJECT_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH "Libraries built for the web")
if(NOT EXISTS "${VANTREK_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${VANTREK_WEB_LIBS}: run scripts/web/libs.sh (or scripts/build-web.sh)")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${VANTREK_WEB_LIBS}")
set(inc "${VANTREK_WEB_LIBS}/include")
set(lib "${VANTREK_WEB_LIBS}/lib")

function(vantrek_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LINK;DEFINE" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDE}" INTERFACE_LINK_LIBRARIES "${arg_LINK}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINE}")
endfunction()

vantrek_web_library(glm::glm INCLUDE ${inc})
vantrek_web_library(nlohmann_json::nlohmann_json INCLUDE ${inc})
vantrek_web_library(CLI11::CLI11 INCLUDE ${inc})
vantrek_web_library(SQLite::SQLite3 INCLUDE ${inc} LINK ${lib}/libsqlite3.a)
vantrek_web_library(PkgConfig::STB INCLUDE ${inc} LINK ${lib}/libstb.a)
vantrek_web_library(PkgConfig::IMGUI INCLUDE ${inc}/imgui LINK ${lib}/libimgui.a DEFINE IMGUI_IMPL_OPENGL_ES3)
vantrek_web_library(SDL2::SDL2 INCLUDE ${inc}/SDL2 LINK ${lib}/libSDL2.a)
set(BULLET_INCLUDE_DIRS ${inc}/bullet)
set(BULLET_LIBRARIES ${lib}/libBulletDynamics.a ${lib}/libBulletCollision.a ${lib}/libLinearMath.a)

# Exceptions are caught where files and JSON are read, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The interface font is packed with the content (app/web).
set(VANTREK_FONT "/fonts/DejaVuSans.ttf" CACHE STRING "Interface font")
set(VANTREK_GLES ON CACHE BOOL "" FORCE)
set(VANTREK_SOFTWARE_GL_PACING OFF CACHE BOOL "" FORCE)
