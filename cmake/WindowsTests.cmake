# The test programs of the Windows edition, run under Wine by tools/setup/windows-test.sh (ctest
# starts them through CMAKE_CROSSCOMPILING_EMULATOR).
include(GoogleTest)

# Under Wine, drive Z: is the build machine's root.
string(REPLACE "/" "\\\\" VELMORA_SOURCE_DIR_WINDOWS "Z:${CMAKE_SOURCE_DIR}")

# Single tests of the shared programs that lean on POSIX processes, skipped by name on Windows.
set(VELMORA_WINDOWS_SKIPPED_CASES
  "HeadlessOutput.WavIsCompleteAtProcessExit=its death test goes on in a forked copy of the test"
  "DataFolderTest.HeadlessRunOnAnEmptyFolderCreatesBothFiles=starts the game through a POSIX shell")
set(VELMORA_WINDOWS_CASE_FILTER "")
foreach(entry ${VELMORA_WINDOWS_SKIPPED_CASES})
  string(REGEX REPLACE "=.*" "" case "${entry}")
  string(APPEND VELMORA_WINDOWS_CASE_FILTER ":${case}")
endforeach()
string(REGEX REPLACE "^:" "-" VELMORA_WINDOWS_CASE_FILTER "${VELMORA_WINDOWS_CASE_FILTER}")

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
                       TEST_FILTER "${VELMORA_WINDOWS_CASE_FILTER}" PROPERTIES TIMEOUT 300)
  add_test(NAME ${target}.whole_shuffled COMMAND ${target} --gtest_shuffle --gtest_brief=1
           --gtest_filter=${VELMORA_WINDOWS_CASE_FILTER} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${target}.whole_shuffled PROPERTIES TIMEOUT 600)
endfunction()

# What only Windows has: the data files' replacement path, the folder lock, the single instance,
# UTF-16 paths and the console.
file(GLOB windows_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp)
add_executable(velmora_tests_windows ${windows_test_sources})
velmora_windows_test(velmora_tests_windows)

# The shared test programs, built from the same folders as on Linux. What needs a facility only
# POSIX or the build machine has is left out by name, each with its reason.
set(VELMORA_WINDOWS_SKIPPED_TESTS
  "assets=draws with FreeType and the build machine's fonts"
  "gif=compares with the build machine's giflib"
  "install=installs into a prefix and checks it with Debian's tools"
  "soundassets=compares with the build machine's libxmp"
  "sound/xmp_crosscheck_test.cpp=compares with the build machine's libxmp"
  "sound/modrender_test.cpp=runs the modrender tool, which is built for Linux only"
  "sound/sound_control_test.cpp=names its files by narrow-character paths"
  "events/sprint_flow_test.cpp=waits for the game with POSIX process calls"
  "screens/flow_test.cpp=waits for the game with POSIX process calls"
  "platform/cli_test.cpp=waits for the game with POSIX process calls and signals"
  "platform/data_folder_lock_test.cpp=takes the lock with flock (windows/game_win_test.cpp does it with LockFileEx)"
  "platform/sdl_window_test.cpp=sets up SDL's X11 video driver"
  "store/data_files_test.cpp=dies by SIGKILL (windows/data_files_win_test.cpp kills with TerminateProcess)"
  "store/read_only_folder_test.cpp=relies on POSIX permission bits"
  "platform/hostile_resources_test.cpp=makes FIFOs and unreadable files with POSIX calls"
  "sound/override_sounds_test.cpp=names its folder by a narrow-character path"
  "store/hostile_data_folder_test.cpp=makes FIFOs and unreadable files with POSIX calls"
  "store/misbehaving_folder_test.cpp=makes FIFOs with POSIX calls"
  "store/writer_thread_test.cpp=dies by SIGKILL"
  "league/journal_test.cpp=forks the game and kills it by SIGKILL"
  "league/league_client_test.cpp=forks the game and kills it by SIGKILL, sets POSIX permission bits"
  "common/game_process.cpp=forks; windows/compat/game_process_win.cpp starts the game with CreateProcess")
# Every folder with test sources, as on Linux, but for the Windows program's own and the skipped.
file(GLOB test_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
set(VELMORA_WINDOWS_TEST_AREAS "")
foreach(dir ${test_dirs})
  get_filename_component(area ${dir} NAME)
  file(GLOB area_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT IS_DIRECTORY ${dir} OR NOT area_sources OR area STREQUAL "common" OR area STREQUAL "windows")
    continue()
  endif()
  set(skipped_area ${VELMORA_WINDOWS_SKIPPED_TESTS})
  list(FILTER skipped_area INCLUDE REGEX "^${area}=")
  if(NOT skipped_area)
    list(APPEND VELMORA_WINDOWS_TEST_AREAS ${area})
  endif()
endforeach()
file(GLOB common_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/common/*.cpp)
list(REMOVE_ITEM common_sources ${CMAKE_CURRENT_SOURCE_DIR}/common/game_process.cpp)
list(APPEND common_sources ${CMAKE_CURRENT_SOURCE_DIR}/windows/compat/game_process_win.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/windows/win_process.cpp)
foreach(area ${VELMORA_WINDOWS_TEST_AREAS})
  file(GLOB area_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  foreach(entry ${VELMORA_WINDOWS_SKIPPED_TESTS})
    string(REGEX REPLACE "=.*" "" skipped "${entry}")
    list(REMOVE_ITEM area_sources ${CMAKE_CURRENT_SOURCE_DIR}/${skipped})
  endforeach()
  set(TEST_TARGET velmora_tests_${area})
  add_executable(${TEST_TARGET} ${area_sources} ${common_sources})
  target_link_libraries(${TEST_TARGET} PRIVATE GTest::gtest_main)
  velmora_windows_test(${TEST_TARGET})
  target_compile_definitions(${TEST_TARGET} PRIVATE VELMORA_EXE="$<TARGET_FILE:velmora>")
  target_compile_options(${TEST_TARGET} PRIVATE -include ${CMAKE_CURRENT_SOURCE_DIR}/windows/compat/posix_compat.h)
  # Left out: sound's extra tests compare with the build machine's tools; league's run the Linux
  # league server and a real window through bash.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/extra.cmake AND NOT area STREQUAL "sound" AND NOT area STREQUAL "league")
    include(${CMAKE_CURRENT_SOURCE_DIR}/${area}/extra.cmake)
  endif()
endforeach()
