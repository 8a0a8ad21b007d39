#!/usr/bin/env python3
"""kill -9 of the league server while submissions arrive: every submission that was answered 202
is there after a restart, and is then proved or rejected. Loopback only; bounded in rounds,
clients, submissions and time.

usage: kill_test.py --engine sqlite|postgresql --server EXE --game EXE [--rounds 3]"""
import argparse
import pathlib
import random
import shutil
import sys
import tempfile
import threading
import time

import league_harness as h


def flood(server, submission, acked, lock, stop, per_client, rng):
    """One client: up to per_client submissions with short pauses, until stopped."""
    for _ in range(per_client):
        if stop.is_set():
            return
        time.sleep(rng.uniform(0.05, 0.2))
        status, body = server.call("POST", "/api/v1/submissions", submission, timeout=10)
        if status == 202:
            with lock:
                acked.append(body["id"])
        elif status != 0:
            print(f"unexpected answer {status}: {body}", file=sys.stderr)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--engine", choices=["sqlite", "postgresql"], required=True)
    ap.add_argument("--server", required=True)
    ap.add_argument("--game", required=True)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--clients", type=int, default=6)
    ap.add_argument("--per-client", type=int, default=8, help="submissions of one client in one round at most")
    ap.add_argument("--server-arg", action="append", default=[], help="one more server option, e.g. --memory-mb=0")
    args = ap.parse_args()
    version = h.game_version(args.game)
    work = pathlib.Path(tempfile.mkdtemp(prefix="velmora-league-kill-"))
    pg = None
    extra = ["--game", args.game, "--workers", "4", "--submits-per-minute", "0", "--name-submits-per-minute", "0"] + args.server_arg
    if args.engine == "postgresql":
        pg = h.ScratchPostgres().start()
        # A dead server's running jobs go to the next worker once their lease ends.
        extra += ["--db", pg.create_database("league_kill"), "--lease-seconds", "3"]
    rng = random.Random(20261218)
    acked, lock = [], threading.Lock()
    failures = 0
    try:
        # VEL registers once; every later submission carries its token.
        submission = h.sprint_only(version, "VEL")
        for round_ in range(args.rounds):
            server = h.Server(args.server, work / "data", extra).start()
            if round_ == 0:
                status, body = server.call("POST", "/api/v1/submissions", submission)
                if status != 202:
                    raise RuntimeError(f"registration failed: {status} {body}")
                acked.append(body["id"])
                submission["token"] = body["token"]
            stop = threading.Event()
            clients = [threading.Thread(target=flood, args=(server, submission, acked, lock, stop, args.per_client,
                                                            random.Random(round_ * 100 + c)))
                       for c in range(args.clients)]
            for t in clients:
                t.start()
            time.sleep(rng.uniform(0.3, 1.0))
            server.kill()  # SIGKILL, in the middle of requests and replays
            stop.set()
            for t in clients:
                t.join(timeout=30)
            print(f"round {round_ + 1}: killed with {len(acked)} acknowledged so far")
        server = h.Server(args.server, work / "data", extra).start()
        try:
            missing = [i for i in acked if server.call("GET", f"/api/v1/submissions/{i}")[0] != 200]
            print(f"{len(acked)} acknowledged, {len(missing)} missing after the restarts")
            if missing or not acked:
                failures += 1
            done = server.wait_done(acked, 600)
            unfinished = len(acked) - len(done)
            proved = sum(1 for d in done.values() if d["status"] == "proved")
            print(f"{proved} proved, {len(done) - proved} rejected, {unfinished} unfinished")
            bad = [d for d in done.values() if d["status"] != "proved"]
            if unfinished or bad:
                failures += 1
                print("not proved:", bad[:3])
        finally:
            server.stop()
    finally:
        if pg:
            pg.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(f"{2 - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
