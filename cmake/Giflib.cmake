# giflib, the independent reference decoder of the tests and benchmarks (the game never uses it),
# as one target: velmora_giflib.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GIFLIB QUIET IMPORTED_TARGET libgif)
add_library(velmora_giflib INTERFACE)
if(GIFLIB_FOUND)
  target_link_libraries(velmora_giflib INTERFACE PkgConfig::GIFLIB)
else()
  find_path(GIFLIB_INCLUDE_DIR gif_lib.h REQUIRED)
  find_library(GIFLIB_LIBRARY gif REQUIRED)
  target_include_directories(velmora_giflib INTERFACE ${GIFLIB_INCLUDE_DIR})
  target_link_libraries(velmora_giflib INTERFACE ${GIFLIB_LIBRARY})
endif()
