# The headless game for node (velmora_node.js): the same game and platform code as the browser
# edition with the headless backend, reading and writing the host's files directly. The
# determinism test replays sessions with it and with the desktop build and compares the results.
set(VELMORA_NODE_PLATFORM ${VELMORA_PLATFORM_SOURCES})
list(FILTER VELMORA_NODE_PLATFORM EXCLUDE REGEX "/platform/web/")
file(GLOB VELMORA_NODE_EXTRA CONFIGURE_DEPENDS src/platform/headless/*.cpp src/platform/node/*.cpp)
add_executable(velmora_node ${VELMORA_GAME_SOURCES} ${VELMORA_NODE_PLATFORM} ${VELMORA_NODE_EXTRA}
  ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)
target_include_directories(velmora_node PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(velmora_node PRIVATE VELMORA_VERSION="${PROJECT_VERSION}")
target_link_options(velmora_node PRIVATE
  # One file: node 20 would fetch() a separate .wasm by its path, which this emscripten cannot.
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432 -sTOTAL_STACK=1048576)
