# The reference player for the cross-checks (Debian: libxmp-dev).
pkg_check_modules(LIBXMP REQUIRED IMPORTED_TARGET libxmp)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::LIBXMP)
# The modrender tool, run by its test.
if(TARGET velmora_modrender)
  add_dependencies(${TEST_TARGET} velmora_modrender)
  target_compile_definitions(${TEST_TARGET} PRIVATE VELMORA_MODRENDER="$<TARGET_FILE:velmora_modrender>")
endif()
