# giflib decodes the shipped pictures independently of the game's own decoder.
include(${CMAKE_SOURCE_DIR}/cmake/Giflib.cmake)
target_link_libraries(${TEST_TARGET} PRIVATE velmora_giflib)
# The generator is optional (it needs FreeType); without it the rerun check skips.
if(TARGET velmora_assetgen)
  add_dependencies(${TEST_TARGET} velmora_assetgen)
  target_compile_definitions(${TEST_TARGET} PRIVATE VELMORA_ASSETGEN="$<TARGET_FILE:velmora_assetgen>")
endif()
# The generator's quantiser needs no FreeType, so its test runs everywhere.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen/quantize.cpp
  ${CMAKE_SOURCE_DIR}/tools/assetgen/image.cpp)
target_include_directories(${TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tools/assetgen)
