#!/usr/bin/env bash
# The league tried as a new player would, against the real league server on loopback: a new best
# in the sprint is sent and proved and shows on the board; with the server stopped the next bests
# are queued, and sent and proved when it is back; the board's replay is watched in a window.
# Usage: league_e2e_test.sh VELMORA_EXECUTABLE VELMORA_LEAGUE_EXECUTABLE [SERVER_OPTION ...]
set -uo pipefail
exe=$(realpath "$1")
server=$(realpath "$2" 2>/dev/null || echo "$2")
# Replay limits of a sanitizer build, whose game reserves far more address space than the default allows.
server_options=("${@:3}")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../common/x_desktop.sh
source "$here/../common/x_desktop.sh"
[ -x "$server" ] || { echo "SKIP: no league server at $server"; exit 77; }
for tool in Xvfb xdotool openbox curl; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-league-e2e.XXXXXX")
game_pid="" server_pid=""
cleanup() {
  x_desktop_stop "$game_pid" "$server_pid"
  [ -n "${KEEP_SCRATCH:-}" ] || rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
starts=0
start_server() {  # port (0 = any)
  starts=$((starts + 1))
  log="$scratch/server$starts.log"
  "$server" --listen "127.0.0.1:$1" --data "$scratch/league" --game "$exe" "${server_options[@]}" >"$log" 2>&1 &
  server_pid=$!
  wait_for_line "$log" "serving http://127.0.0.1:[1-9]" 100 || fail "the league server did not start: $(cat "$log")"
  url=$(grep -o 'http://127.0.0.1:[0-9]*' "$log" | tail -1)
}
stop_server() { kill "$server_pid"; wait "$server_pid" 2>/dev/null; server_pid=""; }
# The windowed game on a data folder, left on its title while its league thread does its work.
window_until() {  # data folder, stderr file, how many "proved" lines
  "$exe" --data-dir "$1" 2>"$2" &
  game_pid=$!
  local tries=0
  while [ "$(grep -c 'proved:' "$2")" -lt "$3" ]; do
    grep -qE "rejected|refused" "$2" && fail "the league turned a best down: $(cat "$2")"
    tries=$((tries + 1))
    [ "$tries" -gt 900 ] && fail "the window did not see $3 bests proved: $(cat "$2")"
    sleep 0.1
  done
  kill -TERM "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""
}

x_desktop_game_env "$scratch"
x_desktop_start "$scratch/x" || fail "no virtual X desktop"

flows="$here/../events/flows"
start_server 0
port=${url##*:}
# 1. The sprint replay beats the best five: sent at once; the next start of the window follows it.
"$exe" --headless --league "$url" --seed 5 --date 2026-12-18 --ticks 1300 --input "$flows/sprint_race.txt" \
  --data-dir "$scratch/a" 2>"$scratch/a1.txt" || fail "the sprint run failed: $(cat "$scratch/a1.txt")"
[ "$(cat "$scratch/a/league")" = "$url" ] || fail "the league was not kept in the data folder"
window_until "$scratch/a" "$scratch/a2.txt" 1
grep -q 'proved: 1st in 100m Sprint (Normal)' "$scratch/a2.txt" || fail "not proved first: $(cat "$scratch/a2.txt")"
grep -q '"name":"AAA"' <(curl -s "$url/api/v1/boards/1?level=2") || fail "the board does not show AAA"
[ "$(stat -c %a "$scratch/a/league-token")" = 600 ] || fail "the token file is not 0600"
echo "ok: sprint sent and proved: $(grep -h 'league' "$scratch/a1.txt" "$scratch/a2.txt" | tr '\n' ' ')"

# 2. The server is down: a whole tournament's bests are queued; sent and proved once it is back.
stop_server
"$exe" --headless --league "$url" --seed 601 --date 2026-12-18 --ticks 14500 --input "$flows/tournament_hard.txt" \
  --data-dir "$scratch/b" 2>"$scratch/b1.txt" || fail "the tournament run failed"
grep -q 'cannot reach' "$scratch/b1.txt" || fail "no word of the league being away: $(cat "$scratch/b1.txt")"
queued=$(ls "$scratch/b/league-outbox" | grep -c '\.json$')
[ "$queued" -eq 9 ] || fail "$queued submissions queued, not 9"
start_server "$port"
window_until "$scratch/b" "$scratch/b2.txt" 9
grep -q 'proved: 1st in Tournament (Hard)' "$scratch/b2.txt" || fail "no tournament total: $(cat "$scratch/b2.txt")"
[ -z "$(ls "$scratch/b/league-outbox")" ] || fail "the outbox is not empty: $(ls "$scratch/b/league-outbox")"
echo "ok: 9 bests queued offline, then sent and proved"

# 3. The board's replay of the sprint, watched in the window: the same race as the headless replay.
id=$(curl -s "$url/api/v1/boards/1?level=2" | python3 -c 'import json,sys; print(json.load(sys.stdin)["entries"][0]["replay"])')
"$exe" --headless --trace --seed 5 --date 2026-12-18 --ticks 1300 --input "$flows/sprint_race.txt" \
  --data-dir "$scratch/c" 2>"$scratch/replay.txt"
"$exe" --trace --watch "$url/replays/$id" 2>"$scratch/watch.txt" &
game_pid=$!
wait_for_line "$scratch/watch.txt" 'phase 52 -> 54' 400 || fail "the watched replay did not reach the race: $(cat "$scratch/watch.txt")"
kill -TERM "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""
lines=$(wc -l <"$scratch/watch.txt")
head -n "$lines" "$scratch/replay.txt" | cmp -s - "$scratch/watch.txt" || fail "the watched replay differs from the run"
echo "PASS: the league end to end; the replay $id watched ($lines trace lines, the same as the run)"
