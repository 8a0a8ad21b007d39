# The headless game for node (velmora_node.js; emcmake with -DVELMORA_NODE=ON): the same game and
# common platform code as the browser edition with the headless backend, reading and writing the
# host's files directly. The determinism test replays sessions with it and with the desktop build.
include(${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake)
velmora_embed_resources(${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)

file(GLOB VELMORA_PLATFORM_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/platform/headless/*.cpp src/platform/node/*.cpp)
# The desktop start, its SDL audio and the PNG writer's zlib deflate stay on the desktop (node/
# stores the image data instead).
list(REMOVE_ITEM VELMORA_PLATFORM_SOURCES
  ${CMAKE_SOURCE_DIR}/src/platform/app_entry.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/wave_out_sdl.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/png_deflate_zlib.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/screenshot.cpp)
include(${CMAKE_SOURCE_DIR}/cmake/Layers.cmake)

add_executable(velmora_node ${CMAKE_SOURCE_DIR}/src/app/node_main.cpp)
target_link_libraries(velmora_node PRIVATE velmora_core)
target_link_options(velmora_node PRIVATE
  # One file: node 20 would fetch() a separate .wasm by its path, which this emscripten cannot.
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576)
