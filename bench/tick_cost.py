#!/usr/bin/env python3
"""Instructions per tick, per screen, over the repo's replays, counted by callgrind.

Every replay runs headless under `valgrind --tool=callgrind`, which dumps its counts whenever the
main loop reports the start or the end of a tick (the loop hooks NoteTickStart and NoteTickEnd).
A tick's cost is everything from its start to the next tick's start: the frame routine, the
presentation, and the messages handled before the next tick (a screen set up on a tap's release
is counted in the tick after which the tap arrives). A tick belongs to the screen that is current
at the end of it, so a screen's set-up counts for the screen it sets up. "steady" is the heaviest
of the ticks that neither change the screen nor decode a picture (a phase that shows another
background, a dialog raised on a tap: loads, counted in "max"). The messages after a
replay's last tick (the shutdown) and the start-up before the first tick are not ticks; the
start-up is shown on a line of its own.

The blocks the headless audio output mixes as virtual time passes (the calls into
AdvanceHeadlessWaveOut) are the work of the audio thread on a device: they are left out of the
tick and shown as "audio", the mean per tick. The two blocks an engine mixes when it is opened are
the game thread's and count. The function lists (-f) give own instructions, the audio's included.

    python3 bench/tick_cost.py                    # all replays, build/velmora, 4 at a time
    python3 bench/tick_cost.py sprint_race -f 8   # one replay, the 8 costliest functions of each heaviest tick
"""
import argparse
import collections
import concurrent.futures
import os
import re
import shutil
import statistics
import sys

import replays

TRACE_LINE = re.compile(r"^tick (\d+) (screen|phase) (-?\d+) -> (-?\d+)$")


AUDIO_FUNCTION = "AdvanceHeadlessWaveOut("
# The picture decoder's functions: a tick that runs them loads a picture.
DECODING = ("DecodeGif", "(anonymous namespace)::DecodeLayout", "(anonymous namespace)::DecodePixels",
            "bool (anonymous namespace)::DecodeLayout", "bool (anonymous namespace)::DecodePixels")


def parse_dump(path, want_functions):
    """Per part of a combined callgrind dump: [trigger that ended it, total Ir, Ir of the calls into
    the headless audio output, {function: own Ir} or None, whether a picture was decoded]."""
    parts = []
    names = {}
    part = None
    current = None
    current_decodes = False
    callee = None
    after_call = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            c = line[:1]
            if c.isdigit() or c in "+-*":
                if after_call:
                    # The inclusive cost of a call, not the caller's own.
                    after_call = False
                    if part is not None and callee is not None and callee.startswith(AUDIO_FUNCTION):
                        part[2] += int(line.split()[-1])
                elif part is not None:
                    if current_decodes:
                        part[4] = True
                    if part[3] is not None:
                        fields = line.split()
                        if len(fields) >= 2:
                            part[3][current] += int(fields[-1])
                continue
            if line.startswith("fn=") or line.startswith("cfn="):
                m = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line.rstrip("\n"))
                if m.group(2) is not None:
                    names[m.group(1)] = m.group(2)
                name = names.get(m.group(1), m.group(1))
                if c == "f":
                    current = name
                    current_decodes = name.startswith(DECODING)
                else:
                    callee = name
            elif line.startswith("calls="):
                after_call = True
            elif line.startswith("part:"):
                part = ["", 0, 0, collections.Counter() if want_functions else None, False]
                parts.append(part)
            elif line.startswith("desc: Trigger:") and part is not None:
                part[0] = line.split(":", 2)[2].strip()
            elif line.startswith("summary:") and part is not None:
                part[1] = int(line.split()[1])
    return parts


class Tick:
    def __init__(self):
        self.frame = 0  # from the tick's start to its end: frame routine and presentation
        self.after = 0  # the messages handled before the next tick
        self.audio = 0  # blocks mixed while the tick's time passed (the audio thread's work)
        self.functions = collections.Counter()
        self.ended = False
        self.decoded = False


def split_ticks(parts):
    """Start-up cost and the ticks, from the dump triggers of the tick hooks."""
    startup = 0
    ticks = []
    for trigger, cost, audio, functions, decoded in parts:
        tick = ticks[-1] if ticks else None
        if tick is None:
            startup += cost - audio
        else:
            tick.audio += audio
            if tick.ended:
                tick.after += cost - audio
            else:
                tick.frame += cost - audio
            if functions:
                tick.functions.update(functions)
            tick.decoded = tick.decoded or decoded
        if trigger.startswith("--dump-before=NoteTickStart"):
            ticks.append(Tick())
        elif trigger.startswith("--dump-before=NoteTickEnd") and tick is not None:
            tick.ended = True
    if ticks:
        ticks[-1].after = 0  # the shutdown
    return startup, ticks


def measure(exe, replay, want_functions, keep):
    name, _, _, limit = replay
    folder = replays.scratch("tickcost-" + name)
    out = os.path.join(folder, "callgrind.out")
    wrapper = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--combine-dumps=yes",
               "--dump-before=NoteTickStart*", "--dump-before=NoteTickEnd*",
               "--log-file=" + out + ".log"]
    code, trace = replays.run(exe, replay, folder, wrapper=wrapper)
    if code != 0:
        raise SystemExit(f"{name}: exit code {code}; see {out}.log")
    startup, ticks = split_ticks(parse_dump(out, want_functions))
    if keep:
        print(f"{name}: callgrind output kept in {folder}", file=sys.stderr)
    else:
        shutil.rmtree(folder)
    if not ticks or len(ticks) > limit or not all(t.ended for t in ticks):
        raise SystemExit(f"{name}: {len(ticks)} ticks seen for at most {limit}: were the tick hooks inlined?")
    lines = collections.defaultdict(list)
    for text in trace.splitlines():
        m = TRACE_LINE.match(text)
        if m:
            lines[int(m.group(1))].append(m)
    screen = 0
    for m in lines.get(0, []):
        if m.group(2) == "screen":
            screen = int(m.group(4))
    result = []
    for t, tick in enumerate(ticks, start=1):
        changed = False
        for m in lines.get(t, []):
            if m.group(2) == "screen":
                screen = int(m.group(4))
                changed = True
        text = "; ".join(m.group(0) for m in lines.get(t, []))
        result.append((t, screen, tick.frame + tick.after, changed or tick.decoded, text, tick.functions, tick.audio))
    return name, startup, result


def mega(n):
    return f"{n / 1e6:.3f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", help="replays to run (default: all of them)")
    parser.add_argument("--exe", default=os.path.join(replays.SOURCE_DIR, "build", "velmora"))
    parser.add_argument("-j", "--jobs", type=int, default=4)
    parser.add_argument("-f", "--functions", type=int, default=0, metavar="N",
                        help="list the N costliest functions (own instructions) of each screen's heaviest tick")
    parser.add_argument("--keep", action="store_true", help="keep the callgrind output")
    args = parser.parse_args()
    chosen = replays.select(args.names)
    exe = os.path.abspath(args.exe)

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        runs = list(pool.map(lambda r: measure(exe, r, args.functions > 0, args.keep), chosen))

    per_screen = collections.defaultdict(list)
    for name, _, ticks in runs:
        for t, screen, cost, changed, text, functions, audio in ticks:
            per_screen[screen].append((cost, changed, name, t, text, functions, audio))

    print(f"instructions per tick (M), {len(runs)} replays, {sum(len(t) for _, _, t in runs)} ticks")
    print(f"{'screen':>6} {'ticks':>6} {'mean':>7} {'median':>7} {'max':>7} {'steady':>7} {'audio':>7}  heaviest tick")
    worst_steady = (0, None)
    worst = (0, None)
    for screen in sorted(per_screen):
        entries = per_screen[screen]
        costs = [e[0] for e in entries]
        heaviest = max(entries, key=lambda e: e[0])
        steady = [e for e in entries if not e[1]]
        steady_max = max(steady, key=lambda e: e[0]) if steady else None
        print(f"{screen:>6} {len(costs):>6} {mega(statistics.mean(costs)):>7} {mega(statistics.median(costs)):>7} "
              f"{mega(heaviest[0]):>7} {mega(steady_max[0]) if steady_max else '-':>7} "
              f"{mega(statistics.mean(e[6] for e in entries)):>7}  "
              f"{heaviest[2]} tick {heaviest[3]}: {heaviest[4] or '(no screen or phase change)'}")
        if steady_max and steady_max[0] > worst_steady[0]:
            worst_steady = (steady_max[0], steady_max)
        if heaviest[0] > worst[0]:
            worst = (heaviest[0], heaviest)
    startup = max(runs, key=lambda r: r[1])
    print(f"start-up before the first tick: {mega(startup[1])} M (most, {startup[0]})")
    if worst_steady[1]:
        e = worst_steady[1]
        print(f"heaviest steady tick: {mega(e[0])} M, {e[2]} tick {e[3]}: {e[4] or '(no screen or phase change)'}")
    e = worst[1]
    print(f"heaviest tick: {mega(e[0])} M, {e[2]} tick {e[3]}: {e[4]}")

    if args.functions > 0:
        for screen in sorted(per_screen):
            for label, pick in (("heaviest", lambda es: es), ("heaviest steady", lambda es: [x for x in es if not x[1]])):
                candidates = pick(per_screen[screen])
                if not candidates:
                    continue
                e = max(candidates, key=lambda x: x[0])
                print(f"\nscreen {screen}, {label} tick ({e[2]} tick {e[3]}, {mega(e[0])} M), own instructions:")
                for fn, n in e[5].most_common(args.functions):
                    print(f"  {mega(n):>7}  {fn}")


if __name__ == "__main__":
    main()
