#!/usr/bin/env python3
"""Crash test of the data files: SIGKILLs headless runs that save settings and records, at random
moments and inside their writes, and checks after every kill that vLra.dat is a whole 616-byte
table equal to one the game published, and that settings.reg is one the game published and loads
without being set aside.

    python3 tests/harness/crash_test.py --exe build/velmora [--kills 100] [--pairs 10] [--seed 1]

Kills inside the writes come from strace's fault injection (a SIGKILL at the n-th call of one of
the system calls a write makes); the others from a timer. Exit code 0 when nothing was damaged.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FLOW = os.path.join(ROOT, "tests/events/flows/sprint_race.txt")
WRITE_CALLS = ["write", "fsync", "fchmod", "rename", "openat"]


def game_args(exe, data):
    return [exe, "--headless", "--input", FLOW, "--seed", "3", "--date", "2026-12-19", "--data-dir", data]


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def fresh_copy(base, work):
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(base, data)
    return data


def count_calls(exe, base, work):
    """How often a whole run makes each of the write calls."""
    data = fresh_copy(base, work)
    summary = os.path.join(work, "summary.txt")
    subprocess.run(["strace", "-f", "-c", "-o", summary, "-e", "trace=" + ",".join(WRITE_CALLS)]
                   + game_args(exe, data), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    counts = {}
    for line in open(summary):
        fields = line.split()
        if len(fields) >= 5 and fields[-1] in WRITE_CALLS:
            counts[fields[-1]] = int(fields[3])
    return counts


def published_versions(exe, base, work):
    """Every state of the two files a run publishes, found by stopping it before each rename."""
    records, settings = {read(os.path.join(base, "vLra.dat"))}, {read(os.path.join(base, "settings.reg"))}
    for k in range(1, 50):
        data = fresh_copy(base, work)
        r = subprocess.run(["strace", "-f", "-o", "/dev/null", "-e", "trace=rename",
                            "-e", "inject=rename:signal=SIGKILL:when=%d" % k] + game_args(exe, data),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        records.add(read(os.path.join(data, "vLra.dat")))
        settings.add(read(os.path.join(data, "settings.reg")))
        if r.returncode == 0:
            return records, settings
    sys.exit("crash test: a whole run never finished")


def check(exe, data, records, settings):
    """What is wrong with the folder after a kill, or None."""
    table = read(os.path.join(data, "vLra.dat"))
    if table is None or len(table) != 616:
        return "vLra.dat is %s" % ("missing" if table is None else "%d bytes" % len(table))
    if table not in records:
        return "vLra.dat is not a table the game published"
    text = read(os.path.join(data, "settings.reg"))
    if text not in settings:
        return "settings.reg is not a file the game published"
    r = subprocess.run([exe, "--headless", "--ticks", "3", "--data-dir", data],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if r.returncode != 0:
        return "the next run failed: " + r.stderr.decode(errors="replace")
    if any(name.startswith("settings.reg.bad") for name in os.listdir(data)):
        return "settings.reg was set aside as unreadable"
    if read(os.path.join(data, "settings.reg")) != text:
        return "settings.reg changed when loaded"
    return None


def keep_damaged(args, data, what, problem):
    """Keeps the damaged folder for a look, says where, and fails the run."""
    kept = args.keep or tempfile.mkdtemp(prefix="velmora-crash-damaged-")
    shutil.copytree(data, os.path.join(kept, "data"), dirs_exist_ok=True)
    print("crash test: %s: %s; the folder is kept in %s" % (what, problem, kept))
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--pairs", type=int, default=10, help="runs of two copies on one folder")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", default="", help="folder for the data of a damaged run")
    args = parser.parse_args()
    if shutil.which("strace") is None:
        sys.exit("crash test: strace is needed (Debian package strace)")
    rng = random.Random(args.seed)
    exe = os.path.abspath(args.exe)
    work = tempfile.mkdtemp(prefix="velmora-crash-")
    try:
        # The starting folder: what an earlier whole run left.
        base = os.path.join(work, "base")
        subprocess.run(game_args(exe, base), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        counts = count_calls(exe, base, work)
        records, settings = published_versions(exe, base, work)
        start = time.monotonic()
        subprocess.run(game_args(exe, fresh_copy(base, work)), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        duration = time.monotonic() - start

        kinds = {}
        for i in range(args.kills):
            data = fresh_copy(base, work)
            if rng.random() < 0.7:
                call = rng.choice([c for c in WRITE_CALLS if counts.get(c)])
                n = rng.randint(1, counts[call])
                kind = "in %s" % call
                subprocess.run(["strace", "-f", "-o", "/dev/null", "-e", "trace=" + call,
                                "-e", "inject=%s:signal=SIGKILL:when=%d" % (call, n)] + game_args(exe, data),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            else:
                kind = "at a random moment"
                p = subprocess.Popen(game_args(exe, data), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(rng.uniform(0, duration * 1.2))
                p.kill()
                p.wait()
            kinds[kind] = kinds.get(kind, 0) + 1
            problem = check(exe, data, records, settings)
            if problem:
                return keep_damaged(args, data, "kill %d (%s)" % (i + 1, kind), problem)
        # Two copies on one folder: A's fsyncs are slowed so that its writes stay open, B is killed
        # inside one of its writes (when it gets to write at all).
        for i in range(args.pairs):
            data = fresh_copy(base, work)
            a = subprocess.Popen(["strace", "-f", "-o", "/dev/null", "-e", "trace=fsync",
                                  "-e", "inject=fsync:delay_enter=200000"] + game_args(exe, data),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, duration))
            n = rng.randint(1, max(1, counts.get("write", 1)))
            subprocess.run(["strace", "-f", "-o", "/dev/null", "-e", "trace=write",
                            "-e", "inject=write:signal=SIGKILL:when=%d" % n] + game_args(exe, data),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            a.wait()
            kinds["two copies"] = kinds.get("two copies", 0) + 1
            problem = check(exe, data, records, settings)
            if problem:
                return keep_damaged(args, data, "pair %d" % (i + 1), problem)
        summary = ", ".join("%d %s" % (n, k) for k, n in sorted(kinds.items()))
        print("crash test: %d kills and %d pairs (%s), %d published tables and %d settings files seen, 0 damaged"
              % (args.kills, args.pairs, summary, len(records), len(settings)))
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
