# The reference player for the cross-checks (Debian: libxmp-dev).
pkg_check_modules(LIBXMP REQUIRED IMPORTED_TARGET libxmp)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::LIBXMP)
