#!/usr/bin/env bash
# Watching a session in a real window on a virtual X desktop: the window shows the recorded run
# tick for tick (its trace is the headless replay's), and the quit key stops it at once.
# Usage: watch_window_test.sh VELMORA_EXECUTABLE
set -uo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../common/x_desktop.sh
source "$here/../common/x_desktop.sh"
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-watch-test.XXXXXX")
game_pid=""
cleanup() {
  x_desktop_stop "$game_pid"
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

x_desktop_game_env "$scratch"
x_desktop_start "$scratch/x" || fail "no virtual X desktop"

# The sprint replay as a session: through the menus into the race, with presses at the meter's top.
session="$scratch/sprint.session"
{
  printf '# velmora session\n# version 0.1.0\n# seed 5\n# date 2026-12-18\n# settings -\n# records -\n'
  grep -v '^#' "$here/../events/flows/sprint_race.txt" | grep -v '^$'
} >"$session"
"$exe" --headless --trace --seed 5 --date 2026-12-18 --ticks 1300 --input "$session" \
  --data-dir "$scratch/replay" 2>"$scratch/replay.txt" || fail "the headless replay failed"

"$exe" --watch "$session" --trace 2>"$scratch/watch.txt" &
game_pid=$!
wait_for_line "$scratch/watch.txt" 'screen 3 -> 11' 200 || fail "the watch did not reach the sprint: $(cat "$scratch/watch.txt")"
wid=$(xdotool search --sync --onlyvisible --name '^Velmora$' 2>/dev/null | head -1)
[ -n "$wid" ] || fail "no Velmora window"
wait_for_line "$scratch/watch.txt" 'phase 52 -> 54' 200 || fail "the race did not start: $(cat "$scratch/watch.txt")"
# A click is the player's, not the session's: it is ignored while watching.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove --window "$wid" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
xdotool windowactivate --sync "$wid" key Escape 2>/dev/null || xdotool key --window "$wid" Escape
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the quit key did not stop the watch"
wait "$game_pid"; code=$?; game_pid=""
[ "$code" -eq 0 ] || fail "the watch ended with code $code: $(cat "$scratch/watch.txt")"
# Stopped during the race: what was seen is the replay's trace up to there, line for line.
lines=$(wc -l <"$scratch/watch.txt")
head -n "$lines" "$scratch/replay.txt" | cmp -s - "$scratch/watch.txt" ||
  fail "the window's run differs from the replay: $(diff "$scratch/replay.txt" "$scratch/watch.txt" | head -5)"
grep -q 'phase 54 -> 57' "$scratch/watch.txt" && fail "the watch ran on after the quit key"
[ -z "$(ls -A "$TMPDIR")" ] || fail "the scratch data folder was left behind: $(ls -A "$TMPDIR")"
[ ! -e "$XDG_DATA_HOME" ] || fail "the player's data folder was touched"
echo "PASS: watched $lines trace lines in a real window, the same as the replay; Escape stopped it"
