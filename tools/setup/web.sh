#!/usr/bin/env bash
# Builds the browser edition into build-web/ (page, script, wasm, resources inside the wasm) and
# serves it on a local port. Options: --build-only, --port N (default 8022; 0 = any free port).
set -euo pipefail
cd "$(dirname "$0")/../.."
port=8022
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port="$2"; shift ;;
    *) echo "usage: $0 [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
command -v emcmake >/dev/null || { echo "web.sh: emscripten is missing (bash tools/setup/install-deps.sh)" >&2; exit 1; }
# Debian's emscripten finds its JavaScript tools (acorn and friends) through Debian's Node path.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(( $(nproc) < 4 ? $(nproc) : 4 ))"
echo "web.sh: download size $(du -cb build-web/index.html build-web/velmora.css build-web/velmora_page.js build-web/velmora_league.js build-web/velmora.js build-web/velmora.wasm | tail -1 | cut -f1) bytes (page, script, wasm)"
[ "$serve" -eq 1 ] || exit 0
exec python3 tools/setup/web_serve.py --dir build-web --port "$port"
