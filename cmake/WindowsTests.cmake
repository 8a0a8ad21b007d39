# The test programs of the Windows edition, run under Wine by tools/setup/windows-test.sh (ctest
# starts them through CMAKE_CROSSCOMPILING_EMULATOR).
include(GoogleTest)

# Under Wine, drive Z: is the build machine's root.
string(REPLACE "/" "\\\\" VELMORA_SOURCE_DIR_WINDOWS "Z:${CMAKE_SOURCE_DIR}")

function(velmora_windows_test target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE velmora_core GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELMORA_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VELMORA_SOURCE_DIR_WINDOWS="${VELMORA_SOURCE_DIR_WINDOWS}")
  add_dependencies(${target} velmora)
  # Test programs are console programs; SDL2.dll comes from the folder of velmora.exe.
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES TIMEOUT 300)
  add_test(NAME ${target}.whole_shuffled COMMAND ${target} --gtest_shuffle --gtest_repeat=2 --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${target}.whole_shuffled PROPERTIES TIMEOUT 600)
endfunction()

# What only Windows has: the data files' replacement path, the folder lock, the single instance,
# UTF-16 paths and the console.
file(GLOB windows_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp)
add_executable(velmora_tests_windows ${windows_test_sources})
velmora_windows_test(velmora_tests_windows)
