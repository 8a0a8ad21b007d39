#!/usr/bin/env python3
"""Do two builds of the game show and play the same? Runs every replay headless with both, a shot
after every tick and the WAV of the whole run, and compares them byte for byte: each tick's PNG,
the WAV, the trace and the exit code. Exit status 1 when anything differs.

    python3 bench/compare_outputs.py OLD_EXE NEW_EXE [replay ...]

An executable whose name ends in .exe is the Windows edition and runs under Wine (in WINEPREFIX,
by default a scratch prefix of this user), so the Windows build can be held against the Linux one:

    python3 bench/compare_outputs.py build/velmora build-win/velmora.exe
"""
import argparse
import concurrent.futures
import hashlib
import os
import shutil
import sys

import replays


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def outputs(exe, replay):
    """(exit code, trace, {shot name: sha256}, wav sha256, wav size) of one run."""
    folder = replays.scratch("outputs-" + replay[0])
    shots = os.path.join(folder, "shots")
    os.mkdir(shots)
    wav = os.path.join(folder, "run.wav")
    code, trace = replays.run(exe, replay, folder, extra=["--shots", shots, "--wav", wav])
    pictures = {name: digest(os.path.join(shots, name)) for name in os.listdir(shots)}
    sound = digest(wav) if os.path.exists(wav) else None
    size = os.path.getsize(wav) if os.path.exists(wav) else 0
    shutil.rmtree(folder)
    return code, trace, pictures, sound, size


def compare(old, new, replay):
    a = outputs(old, replay)
    b = outputs(new, replay)
    problems = []
    if a[0] != b[0]:
        problems.append(f"exit code {a[0]} / {b[0]}")
    if a[1] != b[1]:
        problems.append("trace differs")
    if a[2].keys() != b[2].keys():
        problems.append(f"{len(a[2])} / {len(b[2])} shots")
    differing = sorted(n for n in a[2].keys() & b[2].keys() if a[2][n] != b[2][n])
    if differing:
        problems.append(f"{len(differing)} shots differ, first {', '.join(differing[:5])}")
    if a[3] != b[3]:
        problems.append(f"WAV differs ({a[4]} / {b[4]} bytes)")
    if not a[2] or a[3] is None:
        problems.append("no shots or no WAV written")
    summary = f"{replay[0]}: {len(b[2])} shots, WAV {b[4]} bytes: "
    return not problems, summary + ("; ".join(problems) if problems else "identical")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("names", nargs="*", help="replays to run (default: all of them)")
    parser.add_argument("-j", "--jobs", type=int, default=4)
    args = parser.parse_args()
    old, new = os.path.abspath(args.old), os.path.abspath(args.new)
    replays.prepare(old)
    replays.prepare(new)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda r: compare(old, new, r), replays.select(args.names)))
    for _, line in results:
        print(line)
    same = all(ok for ok, _ in results)
    print("all replays identical" if same else "DIFFERENCES FOUND")
    sys.exit(0 if same else 1)


if __name__ == "__main__":
    main()
