#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing need (only the missing ones).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev zlib1g-dev
  libcpp-httplib-dev nlohmann-json3-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgif-dev libxmp-dev
  tecnoballz-data
  libfreetype-dev fonts-dejavu-core
  python3 strace clang libclang-rt-14-dev
  desktop-file-utils appstream man-db dpkg-dev file lintian
  xvfb xdotool openbox x11-apps
  emscripten chromium nodejs
  libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpqxx-dev libsodium-dev postgresql openssl
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nsis wine64 wine zip unzip
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some Node builds bring npm along; Debian's own comes as a package of its own.
command -v npm >/dev/null || missing+=(npm)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# The Windows edition builds SDL2 from Debian's own source package: the existing Debian entry
# also lists the source type (no new host is named).
sources=/etc/apt/sources.list.d/debian.sources
need_update=0
if [ -f "$sources" ] && ! grep -q '^Types:.*deb-src' "$sources"; then
  "${sudo_cmd[@]}" sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
  need_update=1
elif [ ! -f "$sources" ] && [ -f /etc/apt/sources.list ] && ! grep -q '^deb-src' /etc/apt/sources.list; then
  "${sudo_cmd[@]}" sed -i -n 'p; s/^deb /deb-src /p' /etc/apt/sources.list
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" = 1 ]; then
  "${sudo_cmd[@]}" apt-get update -o DPkg::Lock::Timeout=900
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -o DPkg::Lock::Timeout=900 "${missing[@]}"
fi
