#!/usr/bin/env python3
"""Load test of the league server on loopback, against SQLite and PostgreSQL: SUBMISSIONS
sessions from CLIENTS concurrent clients (every tenth the whole tournament, the others its
sprint), then waits until every acknowledged one is proved or rejected. Reports acknowledgement
latency (p50, p99), submissions verified per second and per worker core, and the server's
processor time per verified session as a ratio to the bare game replaying the same sessions
(the reference run). Bounded: a fixed count, and a deadline for every wait.

usage: bench/league_load.py [--engine sqlite|postgresql|both] [--submissions 200] [--clients 50]
                            [--workers 4] [--server EXE] [--game EXE]"""
import argparse
import os
import pathlib
import queue
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "server" / "tests"))
import league_harness as h  # noqa: E402

TICK_SECONDS = os.sysconf("SC_CLK_TCK")


def process_cpu(pid):
    """Processor seconds of pid and of its children it has waited for (the replays)."""
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    utime, stime, cutime, cstime = (int(fields[i]) for i in (11, 12, 13, 14))
    return (utime + stime + cutime + cstime) / TICK_SECONDS


def percentile(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100 * (len(s) - 1))))]


def sessions(version, count, token):
    out = []
    for i in range(count):
        s = h.tournament(version) if i % 10 == 0 else h.sprint_only(version, "VEL")
        s["token"] = token
        out.append(s)
    return out


def reference_cpu(game, version, work):
    """Processor seconds of the bare game replaying one sprint and one tournament (as the server runs them)."""
    costs = {}
    for kind, s in (("sprint", h.sprint_only(version, "VEL")), ("tournament", h.tournament(version))):
        script = work / f"{kind}.txt"
        script.write_text(s["input"])
        data = work / f"ref-{kind}"
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        # The ticks the server gives the session: its last input event, plus 3000.
        last_ms = max(int(line.split()[0]) for line in s["input"].splitlines() if line[:1].isdigit())
        ticks = last_ms // 40 + 3000
        subprocess.run([str(game), "--headless", "--trace", "--seed", "601", "--date", "2026-12-18", "--input",
                        str(script), "--data-dir", str(data), "--ticks", str(ticks)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        costs[kind] = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return costs


def run(engine, args, version, work):
    pg = None
    extra = ["--game", str(args.game), "--workers", str(args.workers), "--submits-per-minute", "0",
             "--name-submits-per-minute", "0", "--reads-per-minute", "0", "--http-threads", str(args.clients + 4)]
    if engine == "postgresql":
        pg = h.ScratchPostgres().start()
        extra += ["--db", pg.create_database("league_load")]
    server = h.Server(args.server, work / f"data-{engine}", extra).start()
    try:
        status, body = server.call("POST", "/api/v1/submissions", h.sprint_only(version, "VEL"))
        if status != 202:
            raise RuntimeError(f"registration failed: {status} {body}")
        token = body["token"]
        if len(server.wait_done([body["id"]], 120)) != 1:
            raise RuntimeError("the first submission was not verified")
        cpu_start = process_cpu(server.proc.pid)
        work_queue = queue.Queue()
        for s in sessions(version, args.submissions, token):
            work_queue.put(s)
        acked, latencies, errors, lock = [], [], [], threading.Lock()

        def client():
            while True:
                try:
                    s = work_queue.get_nowait()
                except queue.Empty:
                    return
                t0 = time.monotonic()
                status, body = server.call("POST", "/api/v1/submissions", s, timeout=60)
                dt = time.monotonic() - t0
                with lock:
                    if status == 202:
                        acked.append(body["id"])
                        latencies.append(dt)
                    else:
                        errors.append((status, body))

        start = time.monotonic()
        threads = [threading.Thread(target=client) for _ in range(args.clients)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(timeout=args.deadline)
        acked_at = time.monotonic()
        # Every acknowledged submission verified or rejected, within the deadline.
        deadline = start + args.deadline
        while time.monotonic() < deadline:
            status, counts = server.call("GET", "/api/v1/health")
            if status == 200 and counts["queued"] == 0 and counts["running"] == 0:
                break
            time.sleep(0.1)
        finished_at = time.monotonic()
        cpu = process_cpu(server.proc.pid) - cpu_start
        done = server.wait_done(acked, 60)
    finally:
        server.stop()
        if pg:
            pg.stop()
    proved = sum(1 for d in done.values() if d["status"] == "proved")
    elapsed = finished_at - start
    return {
        "engine": engine, "sent": args.submissions, "acked": len(acked), "errors": len(errors),
        "verified": len(done), "proved": proved, "lost": len(acked) - len(done),
        "ack_p50_ms": 1000 * percentile(latencies, 50) if latencies else float("nan"),
        "ack_p99_ms": 1000 * percentile(latencies, 99) if latencies else float("nan"),
        "ack_seconds": acked_at - start, "seconds": elapsed,
        "per_second": len(done) / elapsed, "per_worker_second": len(done) / elapsed / args.workers,
        "cpu_per_verified": cpu / max(1, len(done)), "first_errors": errors[:3],
        "first_rejections": [d["reason"] for d in done.values() if d["status"] != "proved"][:3],
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--engine", choices=["sqlite", "postgresql", "both"], default="both")
    ap.add_argument("--submissions", type=int, default=200)
    ap.add_argument("--clients", type=int, default=50)
    ap.add_argument("--workers", type=int, default=4)
    ap.add_argument("--deadline", type=float, default=900, help="seconds for each engine's run at most")
    ap.add_argument("--server", type=pathlib.Path, default=ROOT / "build" / "server" / "velmora-league")
    ap.add_argument("--game", type=pathlib.Path, default=ROOT / "build" / "velmora")
    args = ap.parse_args()
    version = h.game_version(args.game)
    work = pathlib.Path(tempfile.mkdtemp(prefix="velmora-league-load-"))
    try:
        ref = reference_cpu(args.game, version, work)
        # The mix: every tenth a tournament.
        tournaments = len(range(0, args.submissions, 10))
        ref_mean = (tournaments * ref["tournament"] + (args.submissions - tournaments) * ref["sprint"]) / args.submissions
        results = [run(e, args, version, work) for e in (["sqlite", "postgresql"] if args.engine == "both" else [args.engine])]
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{args.submissions} submissions from {args.clients} clients, {args.workers} workers, "
          f"{os.cpu_count()} cores; bare game: sprint {ref['sprint']:.3f} s, tournament {ref['tournament']:.3f} s "
          f"of processor time, {ref_mean:.3f} s for the mix's mean")
    print("engine      acked  lost  proved  ack p50 ms  ack p99 ms  verified/s  per worker/s  cpu s/verified  ratio to bare game")
    failed = False
    for r in results:
        print(f"{r['engine']:<10} {r['acked']:>6} {r['lost']:>5} {r['proved']:>7} {r['ack_p50_ms']:>11.1f} "
              f"{r['ack_p99_ms']:>11.1f} {r['per_second']:>11.2f} {r['per_worker_second']:>13.2f} "
              f"{r['cpu_per_verified']:>15.3f} {r['cpu_per_verified'] / ref_mean:>19.2f}")
        rejected = r["acked"] - r["proved"] - r["lost"]
        if rejected:
            print(f"  {rejected} rejected, e.g. {r['first_rejections']}")
        if r["errors"]:
            print(f"  {r['errors']} submissions not acknowledged, e.g. {r['first_errors']}")
        failed = failed or r["lost"] > 0 or r["acked"] != r["sent"] or r["proved"] != r["acked"]
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
