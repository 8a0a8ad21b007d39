# The game in layers: one static library per folder of src/, each linking only the folders right
# below it, so that a call up a layer or sideways does not link. The same table feeds the include
# check (tools/layers/check_layers.py, a test). The caller lists the platform's sources in
# VELMORA_PLATFORM_SOURCES (they differ between the desktop and the browser).
#
#   app                      the composition root: registers the screens, holds the entry points
#   screens    events        the menus; the sports (neither uses the other)
#   shell                    main loop, window set-up, quit prompt, screen hand-over
#   gfx   sound   store      drawing; sound; settings and records (none uses another)
#   state                    the shared state every subsystem reads
#   platform                 SDL, POSIX, the browser, files; backends in sdl/, headless/, web/

# velmora_layer(NAME BELOW...): the library velmora_NAME from src/NAME/*.cpp (entry points, which
# hold main, left out), linking the libraries of the folders BELOW.
function(velmora_layer name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  add_library(velmora_${name} STATIC ${sources})
  foreach(below ${ARGN})
    target_link_libraries(velmora_${name} PUBLIC velmora_${below})
  endforeach()
  string(JOIN "," uses ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VELMORA_LAYERS "${name}=${uses}")
endfunction()

add_library(velmora_platform STATIC ${VELMORA_PLATFORM_SOURCES}
  ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)
target_include_directories(velmora_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(velmora_platform PUBLIC VELMORA_VERSION="${PROJECT_VERSION}")
set_property(GLOBAL APPEND PROPERTY VELMORA_LAYERS "platform=")

velmora_layer(state platform)
velmora_layer(gfx state)
velmora_layer(sound state)
velmora_layer(store state)
velmora_layer(shell gfx sound store)
velmora_layer(screens shell)
velmora_layer(events shell)
velmora_layer(app screens events)

# Everything at once, for the executables, tests, benchmarks, tools and fuzz targets.
add_library(velmora_core INTERFACE)
target_link_libraries(velmora_core INTERFACE velmora_app)
