# The committed sound files must be exactly what the generator writes today.
if(TARGET velmora_soundgen)
  add_test(NAME soundassets_generator_matches_committed_files
           COMMAND velmora_soundgen --check ${CMAKE_SOURCE_DIR}/resources)
  set_tests_properties(soundassets_generator_matches_committed_files PROPERTIES TIMEOUT 600)
endif()

# libxmp (Debian: libxmp-dev) reads the modules as an independent player.
pkg_check_modules(LIBXMP REQUIRED IMPORTED_TARGET libxmp)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::LIBXMP)
