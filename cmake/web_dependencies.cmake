# The browser build's dependencies, built by scripts/web from Debian's source packages into one
# prefix: SDL2, SDL2_mixer, Bullet, SQLite, and the header-only libraries.
# They get the target names the desktop build finds through pkg-config and CMake packages.
set(TWINHAND_WEB_PREFIX "" CACHE PATH "where scripts/web installed the browser build's dependencies")
if(NOT EXISTS "${TWINHAND_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web dependencies in '${TWINHAND_WEB_PREFIX}': build with scripts/web")
endif()
set(web_include "${TWINHAND_WEB_PREFIX}/include")
set(web_lib "${TWINHAND_WEB_PREFIX}/lib")

# Plain (not imported) interface libraries, so their include folders come before emcc's own:
# emcc's SDL 1.2 headers would otherwise answer <SDL.h>. They are system folders (-isystem, still
# searched before emcc's), so the libraries' headers do not answer to our warnings. Archives are
# linked by path: emcc takes -lSDL2 and -lSDL2_mixer as requests for its download-only ports.
function(twinhand_web_library name)
  add_library(twinhand_web_${name} INTERFACE)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS" ${ARGN})
  target_include_directories(twinhand_web_${name} SYSTEM BEFORE INTERFACE ${arg_INCLUDES})
  foreach(lib ${arg_LIBS})
    target_link_libraries(twinhand_web_${name} INTERFACE "${web_lib}/lib${lib}.a")
  endforeach()
endfunction()

twinhand_web_library(sdl2 INCLUDES "${web_include}/SDL2" "${web_include}"
  LIBS SDL2_mixer SDL2)
twinhand_web_library(bullet INCLUDES "${web_include}/bullet" LIBS BulletCollision LinearMath)
twinhand_web_library(sqlite INCLUDES "${web_include}" LIBS sqlite3)
twinhand_web_library(headers INCLUDES "${web_include}")
add_library(PkgConfig::SDL2 ALIAS twinhand_web_sdl2)
add_library(PkgConfig::BULLET ALIAS twinhand_web_bullet)
add_library(SQLite::SQLite3 ALIAS twinhand_web_sqlite)
add_library(nlohmann_json::nlohmann_json ALIAS twinhand_web_headers)
add_library(CLI11::CLI11 ALIAS twinhand_web_headers)
add_library(glm::glm ALIAS twinhand_web_headers)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)  # WebGL2 needs no loader: <GLES3/gl3.h>

# Exceptions: the content loader reports bad files by throwing. WebAssembly's own exceptions make
# the code smaller and faster than emscripten's JavaScript ones (every call that may throw went
# through a JavaScript trampoline); they need a browser from 2021 on (Chrome 95, Safari 15.2).
set(TWINHAND_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING "how the browser build throws: -fwasm-exceptions or -fexceptions")
add_compile_options(${TWINHAND_WEB_EXCEPTIONS})
add_link_options(${TWINHAND_WEB_EXCEPTIONS})
# libc++ 13 has coroutines only as std::experimental (engine/core/coroutine.h maps them); EM_ASM's
# $0 arguments and glm's half-float code trip warnings that say nothing about our code.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension -Wno-deprecated-volatile)
