# The browser edition (configure with emcmake): the game, the common platform layer and the web
# backend compiled to WebAssembly, plus the page around it. Nothing of SDL or zlib is needed.
# With -DVELMORA_NODE=ON the same game is built for node instead, headless (cmake/WebNode.cmake).
if(VELMORA_NODE)
  include(${CMAKE_SOURCE_DIR}/cmake/WebNode.cmake)
  return()
endif()
include(${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake)
velmora_embed_resources(${CMAKE_SOURCE_DIR}/resources ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)

file(GLOB VELMORA_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp src/platform/web/*.cpp)
# The league's submissions are the desktop's; the page does the sending (no HTTP library here).
list(APPEND VELMORA_PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/net/league_submission.cpp)
# The desktop start, its SDL audio and the PNG writers (zlib) stay on the desktop.
list(REMOVE_ITEM VELMORA_PLATFORM_SOURCES
  ${CMAKE_SOURCE_DIR}/src/platform/app_entry.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/wave_out_sdl.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/png_writer.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/png_deflate_zlib.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/screenshot.cpp)
include(${CMAKE_SOURCE_DIR}/cmake/Layers.cmake)

add_executable(velmora ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp)
target_link_libraries(velmora PRIVATE velmora_core)
target_link_options(velmora PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM -lidbfs.js
  -sENVIRONMENT=web -sEXIT_RUNTIME=0)

# The page, its script, the service worker, the manifest and the icons sit beside velmora.js.
set(VELMORA_PAGE_DIR ${CMAKE_SOURCE_DIR}/src/platform/web/page)
file(GLOB VELMORA_PAGE_FILES CONFIGURE_DEPENDS ${VELMORA_PAGE_DIR}/*)
file(GLOB VELMORA_ICON_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/icon/velmora-*.png)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/cache_name.js
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_PAGE_FILES} ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_ICON_FILES} ${CMAKE_BINARY_DIR}/icons
  # The offline copy is renewed whenever the game or the page changes: its name carries their hash.
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/WebCacheName.cmake
  DEPENDS velmora ${VELMORA_PAGE_FILES} ${VELMORA_ICON_FILES} ${CMAKE_SOURCE_DIR}/cmake/WebCacheName.cmake
  VERBATIM)
add_custom_target(velmora_page ALL DEPENDS ${CMAKE_BINARY_DIR}/cache_name.js)
