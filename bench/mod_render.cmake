# The reference player (Debian: libxmp-dev) and the module writer shared with the tests.
pkg_check_modules(LIBXMP REQUIRED IMPORTED_TARGET libxmp)
target_link_libraries(${BENCH_TARGET} PRIVATE PkgConfig::LIBXMP)
target_include_directories(${BENCH_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/sound)
