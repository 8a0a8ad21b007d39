#!/usr/bin/env bash
# cpp-httplib for the Windows edition's league client, from Debian's own source package (apt-get
# source): its single header httplib.h, used header-only (Debian's compiled library is for Linux
# only), without TLS. Beside it nlohmann/json from Debian's nlohmann-json3-dev, which is headers
# only. Both go into a prefix inside the build folder. A second run finds the prefix and returns.
# Usage: bash tools/setup/windows-httplib.sh BUILD_DIR     (prints nothing but progress on stderr)
set -euo pipefail
build="${1:?usage: windows-httplib.sh BUILD_DIR}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
deps="$build/deps"
prefix="$deps/httplib"
stamp="$prefix/.velmora-built"

if [ -f "$stamp" ] && [ -f "$prefix/include/httplib.h" ]; then
  exit 0
fi
mkdir -p "$deps/source"
cd "$deps/source"
if ! ls -d cpp-httplib-*/ >/dev/null 2>&1; then
  echo "windows-httplib: fetching Debian's cpp-httplib source package" >&2
  # The source type of the machine's Debian entry (added by install-deps.sh); no other host.
  timeout 600 apt-get source --only-source cpp-httplib >/dev/null
fi
src="$(ls -d "$deps"/source/cpp-httplib-*/ | head -n 1)"
[ -f "$src/httplib.h" ] || { echo "windows-httplib: no httplib.h in $src" >&2; exit 1; }
[ -f /usr/include/nlohmann/json.hpp ] ||
  { echo "windows-httplib: /usr/include/nlohmann/json.hpp missing (install nlohmann-json3-dev)" >&2; exit 1; }
echo "windows-httplib: taking httplib.h of $(basename "$src") for Windows" >&2
rm -rf "$prefix"
mkdir -p "$prefix/include"
# The header as Debian patched it (apt-get source applies the package's patches).
cp "$src/httplib.h" "$prefix/include/httplib.h"
cp "$src/LICENSE" "$prefix/LICENSE-cpp-httplib.txt"
cp -r /usr/include/nlohmann "$prefix/include/nlohmann"
cp /usr/share/doc/nlohmann-json3-dev/copyright "$prefix/LICENSE-nlohmann-json.txt"
touch "$stamp"
