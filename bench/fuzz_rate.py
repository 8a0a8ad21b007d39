#!/usr/bin/env python3
"""How fast do two builds of the fuzz targets run the same inputs? Replays each target's corpus
through both builds' targets, turn about, and prints executions per second and new / reference
(above 1 means the new build is faster). A replay runs every input ROUNDS times with no mutation,
so both builds do the same work (fuzzing adds the mutations and the corpus on top of it); the
figures are per CPU second of the replaying process.

    python3 bench/fuzz_rate.py REFERENCE_BUILD NEW_BUILD CORPUS_ROOT [target ...]

Each BUILD is a tree made with -DVELMORA_FUZZ=ON (fuzz/README.md); CORPUS_ROOT/<target> holds
the inputs (e.g. build-fuzz/corpus after fuzz/run_all.sh, or build-fuzz/seeds).
"""
import argparse
import os
import resource
import subprocess
import sys

TARGETS = ["gif", "mod", "wave", "records", "settings", "input_script", "submission"]


def inputs(folder, most):
    names = sorted(os.listdir(folder))[:most]
    return [os.path.join(folder, n) for n in names if os.path.isfile(os.path.join(folder, n))]


def cpu_seconds():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def rate(exe, files, rounds):
    """Executions per CPU second (user and system) of one replay of the files, each run `rounds`
    times in one process. CPU time rather than wall time: other work on a shared machine then
    changes the figures far less."""
    start = cpu_seconds()
    subprocess.run([exe, f"-runs={rounds}"] + files, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=True)
    return len(files) * rounds / (cpu_seconds() - start)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("reference")
    parser.add_argument("new")
    parser.add_argument("corpus")
    parser.add_argument("targets", nargs="*", default=TARGETS)
    parser.add_argument("--rounds", type=int, default=50, help="runs of each input per replay")
    parser.add_argument("--turns", type=int, default=3, help="replays of each build, taken turn about")
    parser.add_argument("--inputs", type=int, default=400, help="at most this many inputs per target")
    args = parser.parse_args()

    print(f"{'target':14} {'reference/s':>12} {'new/s':>10} {'new/ref':>8}   (executions per CPU second)")
    for target in args.targets:
        folder = os.path.join(args.corpus, target)
        exes = [os.path.join(build, "fuzz", "fuzz_" + target) for build in (args.reference, args.new)]
        if not os.path.isdir(folder) or not all(os.path.exists(e) for e in exes):
            print(f"{target:14} (no corpus or no target)")
            continue
        files = inputs(folder, args.inputs)
        best = [0.0, 0.0]
        # The best of several turns: the machine is shared, and load only ever slows a run.
        for _ in range(args.turns):
            for i, exe in enumerate(exes):
                best[i] = max(best[i], rate(exe, files, args.rounds))
        print(f"{target:14} {best[0]:12.0f} {best[1]:10.0f} {best[1] / best[0]:8.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
