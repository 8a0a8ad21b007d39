#!/usr/bin/env python3
"""Soak: runs of random play on the headless game (meant for the ASan+UBSan build): each run
goes from the title into one event by the menus, then taps anywhere and presses and releases
keys at random, with a random seed. After every run the data files are checked; the input of a
failing run is kept as a reproducer.

    python3 tests/harness/soak.py --exe build-asan/velmora [--runs 50] [--seed 1] [--limit 120]
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

KEYS = ["up", "down", "left", "right", "a", "b", "c", "start"]
EVENT_COUNT = 7


def script_for(rng, event, ticks):
    """Title -> START -> NEXT -> the carousel turned to `event` -> PLAY, then random input."""
    lines = ["4000 tap 119 130", "7000 tap 190 300"]
    t = 7600
    for _ in range(event - 1):
        lines.append("%d tap 200 230" % t)
        t += 600
    lines.append("%d tap 190 300" % t)
    end = 41 * ticks
    held = set()
    while t < end:
        t += rng.choice([5, 20, 41, 60, 120, 300, 700])
        r = rng.random()
        if r < 0.35:
            lines.append("%d tap %d %d" % (t, rng.randrange(-5, 246), rng.randrange(-5, 326)))
        elif r < 0.45:
            x, y = rng.randrange(0, 240), rng.randrange(0, 320)
            lines.append("%d press %d %d" % (t, x, y))
            t += rng.choice([5, 41, 200])
            lines.append("%d release %d %d" % (t, rng.randrange(0, 240), rng.randrange(0, 320)))
        else:
            key = rng.choice(KEYS)
            if key in held and rng.random() < 0.7:
                lines.append("%d up %s" % (t, key))
                held.discard(key)
            else:
                lines.append("%d down %s" % (t, key))
                held.add(key)
    return "\n".join(lines) + "\n"


def check_files(data):
    table = os.path.join(data, "vLra.dat")
    if not os.path.isfile(table) or os.path.getsize(table) != 616:
        return "vLra.dat is missing or not 616 bytes"
    if any(name.startswith("settings.reg.bad") for name in os.listdir(data)):
        return "settings.reg was set aside as unreadable"
    if any(".tmp." in name for name in os.listdir(data)):
        return "a temporary file was left behind"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--runs", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--ticks", type=int, default=3000)
    parser.add_argument("--limit", type=float, default=120, help="seconds a run may take")
    parser.add_argument("--keep", default="soak-failures", help="folder for the reproducers")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    work = tempfile.mkdtemp(prefix="velmora-soak-")
    failures = 0
    try:
        data = os.path.join(work, "data")
        for i in range(args.runs):
            event = i % EVENT_COUNT + 1
            seed = rng.randrange(1, 1 << 31)
            script = script_for(rng, event, args.ticks)
            path = os.path.join(work, "input.txt")
            with open(path, "w") as f:
                f.write(script)
            command = [os.path.abspath(args.exe), "--headless", "--ticks", str(args.ticks), "--input", path,
                       "--seed", str(seed), "--date", "2026-12-18", "--data-dir", data]
            problem = None
            try:
                r = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env,
                                   timeout=args.limit)
                if r.returncode != 0:
                    problem = "exit code %d: %s" % (r.returncode, r.stderr.decode(errors="replace")[-2000:])
            except subprocess.TimeoutExpired:
                problem = "no end within %g s" % args.limit
            problem = problem or check_files(data)
            if problem:
                failures += 1
                os.makedirs(args.keep, exist_ok=True)
                kept = os.path.join(args.keep, "run-%d-seed-%d.txt" % (i + 1, seed))
                shutil.copy(path, kept)
                print("soak: run %d (event %d, seed %d): %s\n  reproduce: %s" %
                      (i + 1, event, seed, problem, " ".join(command[:-2] + ["--data-dir", "DIR"]).replace(path, kept)))
        print("soak: %d runs, %d failed" % (args.runs, failures))
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
