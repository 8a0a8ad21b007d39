#!/usr/bin/env python3
"""One result everywhere: replays the same sessions with the desktop build and with the game
compiled to WebAssembly (run by node) and compares, byte for byte, the traces, the data files
written, the sound and the pictures (decoded, since the two builds pack PNG files differently).

    python3 tests/determinism/wasm_native_test.py --native build/velmora --node build-node/velmora_node.js
"""
import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FLOWS = os.path.join(ROOT, "tests", "events", "flows")


def png_pixels(path):
    """The header and the unpacked rows of a PNG file (filter bytes included)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG file")
    at, header, packed = 8, b"", b""
    while at < len(data):
        size = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            packed += body
        at += 12 + size
    return header, zlib.decompress(packed)


def run(command, label):
    done = subprocess.run(command, capture_output=True, timeout=600)
    if done.returncode != 0:
        sys.exit(f"{label}: exit code {done.returncode}\n{done.stderr.decode(errors='replace')[-2000:]}")
    return done.stderr


def replay(exe_command, work, name, case):
    folder = os.path.join(work, name)
    os.makedirs(os.path.join(folder, "shots"))
    args = ["--headless", "--trace", "--seed", str(case["seed"]), "--date", "2026-12-18",
            "--ticks", str(case["ticks"]), "--input", case["input"],
            "--data-dir", os.path.join(folder, "data"), "--wav", os.path.join(folder, "sound.wav"),
            "--shots", os.path.join(folder, "shots"), "--shot-ticks", case["shots"]]
    trace = run(exe_command + args, f"{case['name']} ({name})")
    return folder, trace


def compare(case, native, node):
    problems = []
    (a, trace_a), (b, trace_b) = native, node
    if trace_a != trace_b:
        problems.append("the traces differ")
    for name in ("data/vLra.dat", "data/settings.reg", "sound.wav"):
        pa, pb = os.path.join(a, name), os.path.join(b, name)
        if os.path.exists(pa) != os.path.exists(pb):
            problems.append(f"{name} is written by one build only")
        elif os.path.exists(pa):
            with open(pa, "rb") as fa, open(pb, "rb") as fb:
                if fa.read() != fb.read():
                    problems.append(f"{name} differs")
    shots_a = sorted(os.path.basename(p) for p in glob.glob(os.path.join(a, "shots", "*.png")))
    shots_b = sorted(os.path.basename(p) for p in glob.glob(os.path.join(b, "shots", "*.png")))
    if shots_a != shots_b or not shots_a:
        problems.append(f"different shots: {shots_a} / {shots_b}")
    for shot in set(shots_a) & set(shots_b):
        if png_pixels(os.path.join(a, "shots", shot)) != png_pixels(os.path.join(b, "shots", shot)):
            problems.append(f"picture {shot} differs")
    return problems, len(trace_a.splitlines()), len(shots_a)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--native", default=os.path.join(ROOT, "build", "velmora"))
    parser.add_argument("--node", default=os.path.join(ROOT, "build-node", "velmora_node.js"))
    options = parser.parse_args()
    for path in (options.native, options.node):
        if not os.path.exists(path):
            sys.exit(f"wasm_native_test.py: {path} is missing (build it first)")

    # The whole tournament on a new folder, and every single-event replay (another seed).
    cases = [{"name": "tournament_hard", "seed": 601, "ticks": 14500,
              "input": os.path.join(FLOWS, "tournament_hard.txt"),
              "shots": ",".join(str(t) for t in list(range(500, 14500, 500)) + [14330, 14450])}]
    for path in sorted(glob.glob(os.path.join(FLOWS, "*.txt"))):
        name = os.path.splitext(os.path.basename(path))[0]
        if name != "tournament_hard":
            cases.append({"name": name, "seed": 7, "ticks": 3000, "input": path,
                          "shots": "300,600,900,1200,1500,1800,2400,3000"})

    work = tempfile.mkdtemp(prefix="velmora-wasm-")
    failed = 0
    try:
        for case in cases:
            native = replay([options.native], work, case["name"] + "-native", case)
            node = replay(["node", options.node], work, case["name"] + "-node", case)
            problems, lines, shots = compare(case, native, node)
            verdict = "identical" if not problems else "DIFFERENT: " + "; ".join(problems)
            print(f"{case['name']}: {lines} trace lines, {shots} pictures, records and sound: {verdict}")
            failed += bool(problems)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failed:
        sys.exit(f"{failed} of {len(cases)} sessions differ between WebAssembly and x86-64")
    print(f"all {len(cases)} sessions identical under WebAssembly (node) and x86-64")


if __name__ == "__main__":
    main()
