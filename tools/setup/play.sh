#!/usr/bin/env bash
# Builds the game in Release and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/setup/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target velmora
exec ./build/velmora "$@"
