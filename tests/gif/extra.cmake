# giflib is the independent reference the decoder and the encoder are checked against.
include(${CMAKE_SOURCE_DIR}/cmake/Giflib.cmake)
target_link_libraries(${TEST_TARGET} PRIVATE velmora_giflib velmora_gifenc)
