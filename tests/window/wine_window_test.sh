#!/usr/bin/env bash
# The Windows edition's window under Wine on a virtual 1920x1080 X desktop: at the default scale
# every title button reacts to a click, and START, NEXT, PLAY lead into the sprint.
# Usage: wine_window_test.sh VELMORA_EXE     (WINEPREFIX and WINEDEBUG as the caller set them)
set -uo pipefail
exe="${1:?usage: wine_window_test.sh VELMORA_EXE}"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../common/x_desktop.sh
source "$here/../common/x_desktop.sh"
for tool in Xvfb xdotool openbox wine; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
scratch="$(mktemp -d "${TMPDIR:-/tmp}/velmora-wine-window.XXXXXX")"
failures=0
game=""
cleanup() {
  x_desktop_stop "$game"
  wineserver -k 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
winpath() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }

x_desktop_start "$scratch/x" || { echo "FAIL: no virtual X desktop"; exit 1; }
# A Wine session still running from an earlier start without a display (its desktop process has
# none) would refuse this one's window: it ends first.
timeout 60 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null

rec="$scratch/record.txt"
err="$scratch/stderr.txt"
timeout 300 wine "$exe" --data-dir "$(winpath "$scratch/data")" --record "$(winpath "$rec")" --trace 2>"$err" &
game=$!
# Polled rather than --sync: Wine makes and ends helper windows meanwhile, and a window that ends
# during xdotool's walk of the tree aborts that search with BadWindow.
wid=""
for _ in $(seq 1 120); do
  wid=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.5
done
[ -n "$wid" ] || { echo "FAIL: no window appeared"; cat "$err"; exit 1; }
wait_for_line "$err" 'screen 0 -> 1' 300 || { echo "FAIL: the title never came"; cat "$err"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "window ${WIDTH}x${HEIGHT}"
# The default scale is the largest whole one that fits 1920x1080 with room for the frame: 3.
[ "$((WIDTH % 240))" -eq 0 ] && [ "$((WIDTH / 240 * 320))" -eq "$HEIGHT" ] && [ "$WIDTH" -ge 480 ] ||
  fail "the window is ${WIDTH}x${HEIGHT}, not a whole scale of 240x320"

click_button() {  # picture x, picture y, expected screen change
  local count
  count=$(grep -c "screen $3\$" "$err")
  local wx=$(((2 * $1 + 1) * WIDTH / 480)) wy=$(((2 * $2 + 1) * HEIGHT / 640))
  xdotool mousemove --window "$wid" "$wx" "$wy" click 1
  local tries=0
  while [ "$(grep -c "screen $3\$" "$err")" -le "$count" ]; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && { fail "the click at picture ($1, $2) did not give 'screen $3'"; return 1; }
    sleep 0.1
  done
  sleep 0.7  # menus ignore taps in their first ticks
}

click_button 119 131 "1 -> 2"    # START
click_button 50 300 "2 -> 1"     # BACK
click_button 120 160 "1 -> 4"    # OPTIONS
click_button 170 295 "4 -> 1"    # cancel
click_button 119 188 "1 -> 5"    # BEST 5
click_button 40 295 "5 -> 1"     # MAIN
click_button 118 217 "1 -> 6"    # ABOUT
click_button 120 160 "6 -> 1"    # any tap
click_button 119 131 "1 -> 2"    # START
click_button 194 300 "2 -> 3"    # NEXT
click_button 197 300 "3 -> 11"   # PLAY: the sprint
# A second start finds the first copy (the session's named mutex), asks it forward and ends.
if timeout 60 wine "$exe" --data-dir "$(winpath "$scratch/data2")" 2>"$scratch/second.txt"; then
  windows=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | wc -l)
  [ "$windows" -eq 1 ] || fail "$windows windows after a second start"
  kill -0 "$game" 2>/dev/null || fail "the first copy ended when the second started"
else
  fail "the second start did not end by itself"
fi
echo "screens $(grep -oE 'screen [0-9]+ -> [0-9]+' "$err" | sed 's/screen //' | paste -sd, -)"
echo "$(grep -c ' press ' "$rec") presses recorded"
[ "$failures" -eq 0 ] && echo "wine window test: ok" || { cat "$err"; echo "wine window test: $failures failures"; exit 1; }
