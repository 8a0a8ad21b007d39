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
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some Node builds bring npm along; Debian's own comes as a package of its own.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
fi
