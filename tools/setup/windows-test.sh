#!/usr/bin/env bash
# The Windows edition's tests under Wine (run by CI): builds build-win/ with its test programs and
# packages, then runs, each bounded in time, in a Wine prefix of its own that is removed at the end:
#   1. the test programs (ctest; the emulator is wine)
#   2. every replay by velmora.exe --headless against the Linux build: trace, every tick's shot
#      and the WAV byte for byte, and the whole tournament on Hard likewise
#   3. the installer: silent install, the installed game starts and writes its data folder, the
#      window at the default scale on Xvfb with every title button and START, NEXT, PLAY, then the
#      silent uninstall, which removes the program and keeps the data folder
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$(pwd)"
jobs="${VELMORA_JOBS:-4}"

# The prefix comes first: the build lists each test program's cases by running it under Wine.
export WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/velmora-wine-test-XXXXXX")"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# Made before any test, without a display, so set-up messages never land in a test's output.
env -u DISPLAY timeout 300 wineboot --init >/dev/null 2>&1

env -u DISPLAY bash tools/setup/windows.sh --tests

echo "== the test programs under Wine"
env -u DISPLAY ctest --test-dir build-win -j"$jobs" --output-on-failure --timeout 900

echo "== the replays: Windows against Linux"
if [ ! -x build/velmora ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$jobs" --target velmora
fi
timeout 3600 python3 bench/compare_outputs.py build/velmora build-win/velmora.exe -j "$jobs"
timeout 3600 python3 bench/compare_outputs.py build/velmora build-win/velmora.exe tournament_hard

echo "== the installer"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-win/CMakeCache.txt)"
setup="build-win/velmora-$version-setup.exe"
env -u DISPLAY timeout 300 wine "$setup" /S
user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
installed="$user_dir/AppData/Local/Programs/Velmora"
data="$user_dir/AppData/Roaming/Karnex/Velmora"
menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velmora.lnk"
fail() { echo "FAIL: $*"; exit 1; }
for f in velmora.exe SDL2.dll README.txt LICENSES.txt uninstall.exe; do
  [ -f "$installed/$f" ] || fail "the installer did not put $f into $installed"
done
[ -f "$menu" ] || fail "no Start-menu entry at $menu"
env -u DISPLAY timeout 120 wine "$installed/velmora.exe" --headless --ticks 30 >/dev/null 2>&1 ||
  fail "the installed game did not run"
[ -f "$data/settings.reg" ] && [ -f "$data/vLra.dat" ] || fail "the installed game wrote no data folder at $data"
timeout 600 bash tests/window/wine_window_test.sh "$installed/velmora.exe"

env -u DISPLAY timeout 300 wine "$installed/uninstall.exe" /S
# The uninstaller runs on from a copy of itself; wait until it is done.
for _ in $(seq 1 300); do
  [ ! -e "$installed/velmora.exe" ] && [ ! -e "$installed/uninstall.exe" ] && break
  sleep 0.2
done
[ ! -e "$installed" ] || fail "the uninstaller left $installed: $(ls "$installed")"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu entry"
[ -f "$data/vLra.dat" ] && [ -f "$data/settings.reg" ] || fail "the uninstaller took the player's data folder"
echo "installer: installed, started, uninstalled; the data folder stays"
echo "windows-test: all passed"
