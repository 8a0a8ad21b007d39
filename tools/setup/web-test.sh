#!/usr/bin/env bash
# The browser edition tested in a real browser: builds build-web/, serves it on a free local port
# and plays it in the system's chromium through Playwright (tests/web). Needs build/velmora
# (the desktop build) for the headless shot of the title the canvas is compared with.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v chromium >/dev/null || { echo "web-test.sh: chromium is missing (bash tools/setup/install-deps.sh)" >&2; exit 1; }
[ -x build/velmora ] || { echo "web-test.sh: build/velmora is missing; build the desktop game first" >&2; exit 1; }

bash tools/setup/web.sh --build-only

# One result everywhere: every replay under WebAssembly (node) and x86-64, compared byte for byte.
NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs" emcmake cmake -S . -B build-node -DVELMORA_NODE=ON \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs" cmake --build build-node -j"$(( $(nproc) < 4 ? $(nproc) : 4 ))"
python3 tests/determinism/wasm_native_test.py --native build/velmora --node build-node/velmora_node.js

# playwright-core brings no browser; the system's chromium is the one used.
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

work="$(mktemp -d)"
server_pid=""
league_pid=""
cleanup() {
  [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
  [ -z "$league_pid" ] || kill "$league_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The first address a server writes to its log, waiting up to 10 s for it (empty if none came).
address_in() {
  local found=""
  for _ in $(seq 100); do
    found="$(grep -o "$2" "$1" | head -1 || true)"
    [ -n "$found" ] && break
    sleep 0.1
  done
  echo "$found"
}

# The title, as the headless game shows it after the splash.
./build/velmora --headless --data-dir "$work/data" --shots "$work" --shot-ticks 100 --ticks 100
python3 tools/setup/web_serve.py --dir build-web --port "${VELMORA_WEB_PORT:-0}" --quiet >"$work/server.log" 2>&1 &
server_pid=$!
url="$(address_in "$work/server.log" 'http://[^ ]*')"
[ -n "$url" ] || { echo "web-test.sh: the server did not start" >&2; cat "$work/server.log" >&2; exit 1; }
node tests/web/browser_test.mjs --url "$url" --title-shot "$work/000100.png"

# The browser edition in a league: the league server on loopback serves build-web at /play/ and
# proves the page's sprint record with the desktop game; bounded in time like the rest of CI.
# (VELMORA_WEB_PORT and VELMORA_LEAGUE_PORT choose the ports; any free ones by default.)
if [ -x build/server/velmora-league ]; then
  build/server/velmora-league --listen "127.0.0.1:${VELMORA_LEAGUE_PORT:-0}" --data "$work/league" --game build/velmora --play build-web \
    >"$work/league.log" 2>&1 &
  league_pid=$!
  league_url="$(address_in "$work/league.log" 'http://127.0.0.1:[1-9][0-9]*')"
  [ -n "$league_url" ] || { echo "web-test.sh: the league server did not start" >&2; cat "$work/league.log" >&2; exit 1; }
  timeout 420 node tests/web/league_test.mjs --url "$league_url" ${VELMORA_WEB_SHOTS:+--shots "$VELMORA_WEB_SHOTS"}
else
  echo "web-test.sh: build/server/velmora-league is missing; the league check in the browser is skipped" >&2
fi
