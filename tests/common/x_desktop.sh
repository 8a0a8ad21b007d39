# shellcheck shell=bash
# A virtual X desktop for the tests that drive a real window, sourced by them: Xvfb at 1920x1080
# on a free display with the openbox window manager (full screen and resizing are its business, as
# on a real desktop).
#   x_desktop_start DIR   starts both, logs in DIR, exports DISPLAY; returns once windows can be
#                         managed, or 1 with the reason on stderr
#   x_desktop_stop [PID...]  for the script's clean-up: ends the given processes (what ran on the
#                         desktop), then the two x_desktop_start started, and nothing else
#   x_desktop_game_env DIR  the game's surroundings kept inside DIR (see below)
# Xvfb takes the first free display itself, so parallel runs never meet; VELMORA_X_DISPLAYS=81-89
# keeps it within those displays on a machine shared with others.

x_desktop_xvfb_pid=""
x_desktop_wm_pid=""

# Waits up to $3 tenths of a second for a line matching $2 in file $1.
wait_for_line() {
  local tries=0
  while ! grep -qE "$2" "$1" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt "$3" ] && return 1
    sleep 0.1
  done
}

# Xvfb on display $2 (empty: the first free one); true once it serves, which it says by writing
# its display number into DIR/display.
x_desktop_try_display() {
  local tries=0
  rm -f "$1/display"
  Xvfb ${2:+":$2"} -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
  x_desktop_xvfb_pid=$!
  until grep -qE '^[0-9]+$' "$1/display" 2>/dev/null; do
    tries=$((tries + 1))
    if ! kill -0 "$x_desktop_xvfb_pid" 2>/dev/null || [ "$tries" -gt 100 ]; then
      kill "$x_desktop_xvfb_pid" 2>/dev/null
      wait "$x_desktop_xvfb_pid" 2>/dev/null
      x_desktop_xvfb_pid=""
      return 1
    fi
    sleep 0.1
  done
}

x_desktop_start() {
  local dir=$1 range=${VELMORA_X_DISPLAYS:-} display
  mkdir -p "$dir"
  if [ -z "$range" ]; then
    x_desktop_try_display "$dir" ""
  elif [[ "$range" =~ ^([0-9]+)-([0-9]+)$ ]]; then
    for ((display = BASH_REMATCH[1]; display <= BASH_REMATCH[2]; display++)); do
      x_desktop_try_display "$dir" "$display" && break
    done
  else
    echo "x_desktop: VELMORA_X_DISPLAYS must be FIRST-LAST, e.g. 81-89, not '$range'" >&2
    return 1
  fi
  [ -n "$x_desktop_xvfb_pid" ] || { echo "x_desktop: Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; return 1; }
  DISPLAY=":$(cat "$dir/display")"
  export DISPLAY
  HOME="$dir" openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  x_desktop_wm_pid=$!
  local tries=0
  until xdotool get_num_desktops >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
      echo "x_desktop: the window manager did not start: $(cat "$dir/openbox.log")" >&2
      return 1
    fi
    sleep 0.1
  done
}

x_desktop_stop() {
  local pid
  for pid in "$@" "$x_desktop_wm_pid" "$x_desktop_xvfb_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  x_desktop_wm_pid=""
  x_desktop_xvfb_pid=""
}

# No sound device; a runtime folder of its own (no other running copy of the game can take its
# start), and home, data and temporary folders of its own; no leak check, since SDL's display
# drivers keep some allocations to the end.
x_desktop_game_env() {
  export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$1/run"
  export HOME="$1/home" XDG_DATA_HOME="$1/home/data" TMPDIR="$1/tmp"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  mkdir -m 700 "$XDG_RUNTIME_DIR" && mkdir -p "$HOME" "$TMPDIR"
}
