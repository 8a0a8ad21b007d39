#!/usr/bin/env bash
# Plays the windowed game as a user would, on a virtual 1920x1080 X desktop: clicks at window
# coordinates with xdotool and checks what the game recorded and where its screens went.
# Usage: real_window_test.sh VELMORA_EXECUTABLE
set -uo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../common/x_desktop.sh
source "$here/../common/x_desktop.sh"
for tool in Xvfb xdotool openbox xwd; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (tools/setup/install-deps.sh installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-window-test.XXXXXX")
game_pid=""
cleanup() {
  x_desktop_stop "$game_pid"
  rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL [$case_name]: $*"
  failures=$((failures + 1))
}

export SDL_AUDIODRIVER=dummy
# A runtime folder of our own: no other running copy of the game can take our start.
export XDG_RUNTIME_DIR="$scratch/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
x_desktop_start "$scratch/x" || { echo "FAIL: no virtual X desktop"; exit 1; }

wid=""
win_w=0
win_h=0
case_failures=0
start_game() {
  case_name=$1
  case_failures=$failures
  shift
  mkdir -p "$scratch/$case_name"
  rec="$scratch/$case_name/record.txt"
  err="$scratch/$case_name/stderr.txt"
  fit=fill
  "$exe" --data-dir "$scratch/$case_name/data" --record "$rec" --trace "$@" 2>"$err" &
  game_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Velmora$' | head -1)
  [ -n "$wid" ] || { fail "no window appeared"; cat "$err"; stop_game; return 1; }
  wait_for_line "$err" 'screen 0 -> 1' 200 || { fail "the title never came"; stop_game; return 1; }
  read_geometry
}

read_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  win_w=$WIDTH
  win_h=$HEIGHT
  win_x=$X
  win_y=$Y
}

stop_game() {
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
  fi
  local verdict=ok
  [ "$failures" -ne "$case_failures" ] && verdict=FAILED
  echo "$verdict [$case_name] window ${win_w}x${win_h}: $(grep -c ' press ' "$rec") presses recorded," \
    "screens $(grep -oE 'screen [0-9]+ -> [0-9]+' "$err" | sed 's/screen //' | paste -sd, -)"
}

# Window coordinates of the middle of picture pixel ($1, $2): the picture is the largest 3:4
# rectangle centred in the window, or in full screen the largest whole-number scale (fit=whole).
fit=fill
picture_to_window() {
  local rx=0 ry=0 rw=$win_w rh=$win_h
  local whole=$((win_w / 240 < win_h / 320 ? win_w / 240 : win_h / 320))
  if [ "$fit" = whole ] && [ "$whole" -ge 1 ]; then
    rw=$((240 * whole))
    rh=$((320 * whole))
    rx=$(((win_w - rw) / 2))
    ry=$(((win_h - rh) / 2))
  elif [ $((win_w * 320)) -le $((win_h * 240)) ]; then
    rh=$((win_w * 320 / 240))
    ry=$(((win_h - rh) / 2))
  else
    rw=$((win_h * 240 / 320))
    rx=$(((win_w - rw) / 2))
  fi
  wx=$((rx + (2 * $1 + 1) * rw / 480))
  wy=$((ry + (2 * $2 + 1) * rh / 640))
}

click_window() {
  xdotool mousemove --window "$wid" "$1" "$2" click 1
}

# Clicks picture pixel ($1, $2) and expects the recording to show the press there.
click_picture() {
  picture_to_window "$1" "$2"
  local before
  before=$(grep -c "press $1 $2\$" "$rec")
  click_window "$wx" "$wy"
  local tries=0
  while [ "$(grep -c "press $1 $2\$" "$rec")" -le "$before" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 30 ]; then
      fail "a click at window ($wx, $wy) of ${win_w}x${win_h} was not recorded as 'press $1 $2' (last: $(grep press "$rec" | tail -1))"
      return 1
    fi
    sleep 0.1
  done
}

# Clicks a button and expects the screen change $3 in the trace.
click_button() {
  local x=$1 y=$2 change=$3
  local count
  count=$(grep -c "screen $change\$" "$err")
  click_picture "$x" "$y" || return 1
  local tries=0
  while [ "$(grep -c "screen $change\$" "$err")" -le "$count" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 40 ]; then
      fail "the tap at picture ($x, $y) did not give 'screen $change'"
      return 1
    fi
    sleep 0.1
  done
  # Menus ignore taps in their first ticks; give the new screen those ticks.
  sleep 0.5
}

# START, OPTIONS and BEST 5 from the title, each there and back.
menus_there_and_back() {
  click_button 119 131 "1 -> 2"    # START
  click_button 50 300 "2 -> 1"     # BACK
  click_button 120 160 "1 -> 4"    # OPTIONS
  click_button 170 295 "4 -> 1"    # cancel
  click_button 119 188 "1 -> 5"    # BEST 5
  click_button 40 295 "5 -> 1"     # MAIN
}

# The title's five buttons, each there and back, and the four corners of the picture.
title_buttons_and_corners() {
  menus_there_and_back
  click_button 118 217 "1 -> 6"    # ABOUT
  click_button 120 160 "6 -> 1"    # any tap
  for corner in "0 0" "239 0" "0 319" "239 319"; do
    # shellcheck disable=SC2086
    click_picture $corner
  done
  grep -q "screen 1 -> " <(tail -n 1 "$err") && fail "a corner tap left the title"
  # EXIT ends the game.
  click_picture 120 245
  local tries=0
  while kill -0 "$game_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 50 ] && { fail "EXIT did not end the game"; stop_game; return 1; }
    sleep 0.1
  done
  wait "$game_pid"
  game_pid=""
  stop_game
}

# A click on a letterbox bar is no press at all.
click_bar_expect_nothing() {
  local presses
  presses=$(grep -c press "$rec")
  click_window "$1" "$2"
  sleep 0.3
  [ "$(grep -c press "$rec")" -eq "$presses" ] || fail "a click on the bar at ($1, $2) reached the game"
}

expect_size() {
  read_geometry
  [ "$win_w" -eq "$1" ] && [ "$win_h" -eq "$2" ] || fail "window is ${win_w}x${win_h}, expected $1x$2"
  if [ "$win_x" -lt 0 ] || [ "$win_y" -lt 0 ] || [ $((win_x + win_w)) -gt 1920 ] || [ $((win_y + win_h)) -gt 1080 ]; then
    fail "the window at ($win_x, $win_y) does not lie on the desktop"
  fi
}

resize_to() {
  xdotool windowsize --sync "$wid" "$1" "$2"
  local tries=0
  read_geometry
  while [ "$win_w" -ne "$1" ] || [ "$win_h" -ne "$2" ]; do
    tries=$((tries + 1))
    [ "$tries" -gt 50 ] && { fail "the window did not take the size $1x$2"; return 1; }
    sleep 0.1
    read_geometry
  done
  # The game hears of the new size through its own events; wait for the redraw it asks for.
  sleep 0.3
}

# F12 on the title: the shots are written, the window's title names the shot for two seconds,
# and the screen ($1 = root) or the window ($1 = window) shows the 3x shot at ($2, $3), pixel for
# pixel, with black bars around it.
shot_is_on_screen() {
  local before tries=0
  before=$(grep -c '^velmora: screenshot ' "$err")
  xdotool key --window "$wid" F12
  while [ "$(grep -c '^velmora: screenshot ' "$err")" -le "$before" ]; do
    tries=$((tries + 1))
    [ "$tries" -gt 30 ] && { fail "F12 wrote no screenshot"; return 1; }
    sleep 0.1
  done
  local line shot shot3 name
  line=$(grep '^velmora: screenshot ' "$err" | tail -1)
  shot=${line#velmora: screenshot }
  shot=${shot%% and *}
  shot3=${line##* and }
  name=$(xdotool getwindowname "$wid")
  [ "$name" = "Velmora - screenshot saved: $shot" ] || fail "after F12 the window's title is '$name'"
  if [ "$1" = root ]; then
    xwd -root -silent >"$scratch/$case_name/screen.xwd"
  else
    xwd -id "$wid" -silent >"$scratch/$case_name/screen.xwd"
  fi
  python3 "$here/picture_on_screen.py" "$scratch/$case_name/screen.xwd" "$shot3" "$2" "$3" ||
    fail "the picture shown is not the 3x shot at ($2, $3)"
  sleep 2.5
  name=$(xdotool getwindowname "$wid")
  [ "$name" = "Velmora" ] || fail "two seconds after F12 the window's title is still '$name'"
}

for scale in 1 2 3; do
  if [ "$scale" -eq 3 ]; then
    start_game "scale-3-by-default" || continue  # what a new user gets on 1920x1080
  else
    start_game "scale-$scale" --scale "$scale" || continue
  fi
  expect_size $((240 * scale)) $((320 * scale))
  [ "$scale" -eq 3 ] && shot_is_on_screen window 0 0
  title_buttons_and_corners
done

# A scale that does not fit is lowered, with a word on stderr.
start_game "scale-5-lowered" --scale 5 && {
  expect_size 720 960
  grep -q "does not fit the desktop; using 3" "$err" || fail "no message about the lowered scale"
  click_button 119 131 "1 -> 2"
  stop_game
}

start_game "resized-bars-left-and-right" --scale 2 && {
  resize_to 1000 700
  click_bar_expect_nothing 10 350
  click_bar_expect_nothing 990 350
  title_buttons_and_corners
}

start_game "resized-bars-top-and-bottom" --scale 2 && {
  resize_to 500 1000
  click_bar_expect_nothing 250 5
  click_bar_expect_nothing 250 995
  title_buttons_and_corners
}

# Full screen at 1920x1080 is 3x with bars all round (600 and 60 pixels), not 3.375x.
start_game "full-screen" --fullscreen && {
  fit=whole
  expect_size 1920 1080
  shot_is_on_screen root 600 60
  click_bar_expect_nothing 100 540
  click_bar_expect_nothing 590 540
  click_bar_expect_nothing 960 30
  title_buttons_and_corners
}

# --stretch fills the screen's height as before: 810x1080 from x = 555.
start_game "full-screen-stretched" --fullscreen --stretch && {
  expect_size 1920 1080
  click_bar_expect_nothing 550 540
  title_buttons_and_corners
}

start_game "full-screen-by-key" --scale 1 && {
  xdotool key --window "$wid" F11
  tries=0
  read_geometry
  while [ "$win_w" -ne 1920 ] && [ "$tries" -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
    read_geometry
  done
  expect_size 1920 1080
  fit=whole
  sleep 0.3
  title_buttons_and_corners
}

# Without a sound device (alsa asked for a card that is not there) every screen change opens the
# sound again: the game says once that it plays without sound, and alsa's own lines stay away.
SDL_AUDIODRIVER=alsa AUDIODEV=hw:77 start_game "no-sound-device" && {
  menus_there_and_back
  said=$(grep -c '^velmora: no audio device: playing without sound$' "$err")
  [ "$said" -eq 1 ] || fail "'no audio device' said $said times"
  grep -q 'ALSA' "$err" && fail "alsa's own messages reached stderr: $(grep -m1 ALSA "$err")"
  stop_game
}

# From the title to the first event by clicks alone.
start_game "start-next-play" && {
  click_button 119 131 "1 -> 2"    # START
  click_button 194 300 "2 -> 3"    # NEXT
  click_button 197 300 "3 -> 11"   # PLAY: the sprint
  stop_game
}

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all real-window cases passed"
