#!/usr/bin/env bash
# SDL2 for the Windows edition, cross-built from Debian's own source package (apt-get source) into
# a prefix inside the build folder. A second run finds the prefix and returns at once.
# Usage: bash tools/setup/windows-sdl2.sh BUILD_DIR     (prints nothing but progress on stderr)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:?usage: windows-sdl2.sh BUILD_DIR}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
deps="$build/deps"
prefix="$deps/sdl2"
stamp="$prefix/.velmora-built"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

if [ -f "$stamp" ] && [ -f "$prefix/bin/SDL2.dll" ]; then
  exit 0
fi
mkdir -p "$deps/source"
cd "$deps/source"
if ! ls -d libsdl2-*/ >/dev/null 2>&1; then
  echo "windows-sdl2: fetching Debian's SDL2 source package" >&2
  # The source type of the machine's Debian entry (added by install-deps.sh); no other host.
  timeout 600 apt-get source --only-source libsdl2 >/dev/null
fi
src="$(ls -d "$deps"/source/libsdl2-*/ | head -n 1)"
echo "windows-sdl2: building $(basename "$src") for Windows" >&2
cmake -S "$src" -B "$deps/sdl2-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF \
  -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc" >"$deps/sdl2-configure.log" 2>&1 ||
  { tail -n 40 "$deps/sdl2-configure.log" >&2; exit 1; }
cmake --build "$deps/sdl2-build" -j"${VELMORA_JOBS:-4}" >"$deps/sdl2-build.log" 2>&1 ||
  { tail -n 40 "$deps/sdl2-build.log" >&2; exit 1; }
cmake --install "$deps/sdl2-build" >"$deps/sdl2-install.log" 2>&1
touch "$stamp"
