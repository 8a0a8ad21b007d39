#!/usr/bin/env python3
"""Stitches the single-event replays into one whole-tournament replay and finds a seed for it.

Each event's own replay (tests/events/flows) is played once by itself; the input between the PLAY
tap that starts the event and the event's return to the selection is its segment. The tournament
is then built event by event: the game is run on the replay so far, the tick at which the event
selection opens for the next event is read from --trace, and that event's PLAY tap and segment are
appended, moved by a whole number of ticks so that every press keeps its place between two ticks.
The random source runs through the whole game, so winds, computer runners and throws differ from
the single replays: seeds are tried in turn until every event passes and the tournament ends on the
congratulations page. The result depends only on its own input, the seed and the date.

    python3 tools/replay/stitch_tournament.py --game build/velmora \
        --out tests/events/flows/tournament_hard.txt --first-seed 601
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

TICK_MS = 41            # the headless clock's spacing of ticks
DATE = "2026-12-18"
MENU_WAIT_TICKS = 15    # a menu ignores taps for its first ten ticks
RESULTS_WAIT_TICKS = 40
CONGRATS_WAIT_TICKS = 120  # long enough to hear the congratulations music

# The front end: the splash skipped, Options with Level Hard and Apply, START, DEL with Yes to
# clear the name, V, E, L as the new name, tournament mode, instructions left on, NEXT.
FRONT = """\
# the splash skipped by a tap
100 tap 100 100
# OPTIONS: Level, Hard, Apply
1000 tap 119 160
1500 tap 100 155
1800 tap 200 200
2200 tap 50 295
# START; DEL opens the warning, Yes clears the name
3000 tap 119 130
3600 tap 184 159
4100 tap 97 146
# V, E, L
4600 tap 58 135
5100 tap 112 87
5600 tap 58 99
# tournament mode; the instructions stay on; NEXT
6200 tap 100 230
6800 tap 190 300
"""

# (event screen, name, single-event replay, its seed), in tournament order.
EVENTS = [
    (11, "100m Sprint", "sprint_race.txt", 5),
    (12, "Archery", "archery_hard_marks.txt", 3),
    (13, "Long Jump", "longjump_valid.txt", 5),
    (14, "Skeet Shooting", "skeet_three_rounds.txt", 5),
    (15, "Javelin Throw", "javelin_throw.txt", 5),
    (16, "110m Hurdles", "hurdles_clean.txt", 5),
    (17, "Hammer Throw", "hammer_throws.txt", 11),
]

SCREEN_LINE = re.compile(r"tick (\d+) screen (\d+) -> (\d+)")


def parse(text):
    """Input lines as (ms, rest) pairs; comments and blank lines dropped."""
    out = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            ms, rest = line.split(None, 1)
            out.append((int(ms), rest))
    return out


def run(game, script, seed, ticks):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "input.txt")
        with open(path, "w") as f:
            f.write(script)
        done = subprocess.run([game, "--headless", "--trace", "--seed", str(seed), "--date", DATE,
                               "--data-dir", os.path.join(folder, "data"), "--input", path,
                               "--ticks", str(ticks)], capture_output=True, text=True, check=False)
    return [(int(t), int(a), int(b)) for t, a, b in SCREEN_LINE.findall(done.stderr)]


def segment(game, flows, name, screen, seed):
    """The PLAY tap and the input of one event's replay, with the tick the event was entered."""
    with open(os.path.join(flows, name)) as f:
        text = f.read()
    lines = parse(text)
    changes = run(game, text, seed, 20000)
    entry = next(t for t, a, b in changes if b == screen)
    leave = next(t for t, a, b in changes if a == screen)
    start = entry * TICK_MS
    play = [(m, r) for m, r in lines if m >= start][0]
    body = [(m, r) for m, r in lines if play[0] < m < leave * TICK_MS]
    return entry, play, body


def render(lines):
    return "".join(l if isinstance(l, str) else f"{l[0]} {l[1]}\n" for l in lines)


def build(game, segments, seed):
    """The whole replay for this seed, or None when an event is not passed with it."""
    lines = [l + "\n" if l.startswith("#") else tuple(parse(l)[0]) for l in FRONT.splitlines()]
    for index, ((screen, title, name, _), (entry, play, body)) in enumerate(zip(EVENTS, segments)):
        changes = run(game, render(lines), seed, 60000)
        if index > 0 and not any(a == screen - 1 and b == 3 for _, a, b in changes):
            return None  # the previous event was not passed
        opened = [t for t, a, b in changes if b == 3][-1]
        shift = (opened + MENU_WAIT_TICKS - entry) * TICK_MS
        lines.append(f"# {title}: the input of {name}, moved by {shift // TICK_MS} ticks ({shift} ms)\n")
        lines.append((play[0] + shift, play[1]))
        lines.extend((m + shift, r) for m, r in body)
    changes = run(game, render(lines), seed, 60000)
    results = [t for t, a, b in changes if a == 17 and b == 69]
    if not results:
        return None
    lines.append("# Main on the results table\n")
    lines.append(((results[0] + RESULTS_WAIT_TICKS) * TICK_MS + 5, "tap 40 300"))
    changes = run(game, render(lines), seed, 60000)
    congrats = [t for t, a, b in changes if a == 69 and b == 7]
    if not congrats:
        return None  # the hammer was not passed: Main led to the title
    lines.append("# a tap on the congratulations page leads back to the title\n")
    lines.append(((congrats[0] + CONGRATS_WAIT_TICKS) * TICK_MS + 5, "tap 120 160"))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default="build/velmora")
    parser.add_argument("--flows", default="tests/events/flows")
    parser.add_argument("--out", required=True)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--last-seed", type=int, default=400)
    args = parser.parse_args()
    segments = [segment(args.game, args.flows, name, screen, seed) for screen, _, name, seed in EVENTS]
    for seed in range(args.first_seed, args.last_seed + 1):
        lines = build(args.game, segments, seed)
        if lines is None:
            continue
        header = (f"# A whole tournament on Hard by a new player, VEL, with the instructions on; play it with\n"
                  f"# --seed {seed} --date {DATE} on a new data folder (the taps toggle the game mode).\n"
                  f"# Written by tools/replay/stitch_tournament.py from the single-event replays: each\n"
                  f"# event's input moved to the tick at which it is entered.\n")
        with open(args.out, "w") as f:
            f.write(header + render(lines))
        print(f"seed {seed}: {args.out}")
        return 0
    print("no seed passes every event", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
