#!/usr/bin/env bash
# Builds the Windows edition on Debian into build-win/ and writes, in build-win/:
#   velmora-<version>-windows-x64.zip   velmora.exe, SDL2.dll, README.txt, LICENSES.txt
#   velmora-<version>-setup.exe         the installer (NSIS): Start-menu entry, uninstaller, /S
# Usage: bash tools/setup/windows.sh [--tests]   (--tests also cross-builds the test programs)
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$(pwd)"
build="$root/build-win"
tests=OFF
for arg in "$@"; do
  case "$arg" in
    --tests) tests=ON ;;
    *) echo "windows.sh: unknown option '$arg'" >&2; exit 2 ;;
  esac
done

bash tools/setup/install-deps.sh
bash tools/setup/windows-sdl2.sh "$build"
bash tools/setup/windows-httplib.sh "$build"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_TESTS="$tests" -DVELMORA_BENCH=OFF -DVELMORA_TOOLS=OFF -DVELMORA_SERVER=OFF >/dev/null
cmake --build "$build" -j"${VELMORA_JOBS:-4}"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
name="velmora-$version-windows-x64"
stage="$build/package/$name"
rm -rf "$build/package"
mkdir -p "$stage"
cp "$build/velmora.exe" "$build/deps/sdl2/bin/SDL2.dll" "$stage/"
x86_64-w64-mingw32-strip "$stage/velmora.exe" "$stage/SDL2.dll"
# Text files as Notepad likes them.
sed 's/$/\r/' README.md >"$stage/README.txt"
sdl_source="$(ls -d "$build"/deps/source/libsdl2-*/ | head -n 1)"
{
  printf 'Velmora %s for Windows\n\nThe game, its pictures, music and sounds: Karnex.\n' "$version"
  printf 'velmora.exe holds parts of these, each under its own licence below:\n'
  printf '  zlib, cpp-httplib, JSON for Modern C++ (nlohmann/json), the GCC runtime (libgcc,\n'
  printf '  libstdc++) and the MinGW-w64 runtime (winpthreads).\n'
  printf 'SDL2.dll is SDL %s.\n' "$(basename "$sdl_source" | sed 's/^libsdl2-//; s/+dfsg.*//; s/\/$//')"
  for part in "SDL2:$sdl_source/LICENSE.txt" \
              "zlib:/usr/share/doc/libz-mingw-w64-dev/copyright" \
              "cpp-httplib:$build/deps/httplib/LICENSE-cpp-httplib.txt" \
              "JSON for Modern C++:$build/deps/httplib/LICENSE-nlohmann-json.txt" \
              "GCC runtime:/usr/share/doc/gcc-mingw-w64-base/copyright" \
              "MinGW-w64 runtime:/usr/share/doc/mingw-w64-common/copyright"; do
    printf '\n======== %s ========\n\n' "${part%%:*}"
    cat "${part#*:}"
  done
} | sed 's/$/\r/' >"$stage/LICENSES.txt"

zip_file="$build/$name.zip"
rm -f "$zip_file"
(cd "$build/package" && zip -q -X -r "$zip_file" "$name")

setup="$build/velmora-$version-setup.exe"
cp "$build/generated/velmora.ico" "$stage/velmora.ico"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$setup" desktop/windows/velmora.nsi >/dev/null
rm "$stage/velmora.ico"
echo "windows.sh: $zip_file ($(stat -c %s "$zip_file") bytes)"
echo "windows.sh: $setup ($(stat -c %s "$setup") bytes)"
