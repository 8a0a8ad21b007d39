# giflib is the reference decoder the ratio is taken against; the encoder writes the pictures.
include(${CMAKE_SOURCE_DIR}/cmake/Giflib.cmake)
target_link_libraries(${BENCH_TARGET} PRIVATE velmora_giflib velmora_gifenc)
