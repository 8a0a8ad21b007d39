# The Windows edition, cross-built with MinGW-w64 (cmake/mingw-w64-x86_64.cmake): SDL2 from the
# prefix that tools/setup/windows-sdl2.sh builds from Debian's source package, zlib from Debian's
# MinGW package, the C++ runtime linked in so that only SDL2.dll ships beside velmora.exe.
set(VELMORA_SDL2_PREFIX "${CMAKE_BINARY_DIR}/deps/sdl2" CACHE PATH "SDL2 built for Windows")
find_package(SDL2 CONFIG REQUIRED PATHS ${VELMORA_SDL2_PREFIX} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
# Static zlib: one DLL less to ship.
find_library(ZLIB_LIBRARY NAMES libz.a)
find_package(ZLIB REQUIRED)
# The league client's cpp-httplib, header-only from the prefix that tools/setup/windows-httplib.sh
# takes from Debian's source package (with nlohmann/json); no TLS, so http:// leagues only.
set(VELMORA_HTTPLIB_PREFIX "${CMAKE_BINARY_DIR}/deps/httplib" CACHE PATH "cpp-httplib and nlohmann/json for Windows")
if(NOT EXISTS ${VELMORA_HTTPLIB_PREFIX}/include/httplib.h)
  message(FATAL_ERROR "No httplib.h in ${VELMORA_HTTPLIB_PREFIX}/include: run bash tools/setup/windows-httplib.sh ${CMAKE_BINARY_DIR} "
                      "(tools/setup/windows.sh does)")
endif()
add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED)
target_include_directories(PkgConfig::HTTPLIB SYSTEM INTERFACE ${VELMORA_HTTPLIB_PREFIX}/include)
target_link_libraries(PkgConfig::HTTPLIB INTERFACE ws2_32 crypt32)

# The rest of the build names SDL2 as the desktop's pkg-config target does.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2)

add_link_options(-static)
# UTF-8 everywhere inside; wide characters only where Win32 is called.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

# The POSIX files of the platform layer and their Windows counterparts, which offer the same
# functions (file system, the data folder's lock, single instance, default data folder).
set(VELMORA_POSIX_ONLY_SOURCES
  src/platform/file_system_posix.cpp
  src/platform/data_folder_lock.cpp
  src/platform/sdl/single_instance.cpp
  src/platform/sdl/default_data_folder.cpp
  src/platform/file_paths_posix.cpp)

function(velmora_windows_sources var)
  set(sources ${${var}})
  foreach(posix ${VELMORA_POSIX_ONLY_SOURCES})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${posix})
  endforeach()
  file(GLOB win_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/win/*.cpp)
  set(${var} ${sources} ${win_sources} PARENT_SCOPE)
endfunction()

# The icon (every size of the PNG icons in one .ico), the version information and the manifest
# go into the executable through a resource script.
set(VELMORA_ICO ${CMAKE_BINARY_DIR}/generated/velmora.ico)
file(GLOB VELMORA_ICON_PNGS ${CMAKE_SOURCE_DIR}/resources/icon/velmora-*.png)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${VELMORA_ICO}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/make_ico.py ${VELMORA_ICO} ${VELMORA_ICON_PNGS}
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/make_ico.py ${VELMORA_ICON_PNGS}
  VERBATIM)
add_custom_target(velmora_ico DEPENDS ${VELMORA_ICO})
set(VELMORA_RC_DIR ${CMAKE_SOURCE_DIR}/src/platform/win)
configure_file(${VELMORA_RC_DIR}/velmora.rc.in ${CMAKE_BINARY_DIR}/generated/velmora.rc @ONLY)
configure_file(${VELMORA_RC_DIR}/velmora.manifest ${CMAKE_BINARY_DIR}/generated/velmora.manifest COPYONLY)

function(velmora_windows_executable target)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/velmora.rc)
  add_dependencies(${target} velmora_ico)
  set_source_files_properties(${CMAKE_BINARY_DIR}/generated/velmora.rc PROPERTIES
    OBJECT_DEPENDS "${VELMORA_ICO};${CMAKE_BINARY_DIR}/generated/velmora.manifest")
  # A window program: started from the Start menu it opens no console; started from one it
  # writes its messages there (see win/console.cpp).
  target_link_options(${target} PRIVATE -mwindows)
  # SDL2.dll beside the executable, so the build folder runs as it is.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VELMORA_SDL2_PREFIX}/bin/SDL2.dll $<TARGET_FILE_DIR:${target}>)
endfunction()

# GoogleTest for the test programs, built from the sources Debian ships with libgtest-dev.
if(VELMORA_TESTS)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)  # names GTest::gtest
endif()

