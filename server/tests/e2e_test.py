#!/usr/bin/env python3
"""The league as a new player meets it, on loopback: the server started as the README says, the
whole tournament proved and on every board, a raised claim and a moved press rejected, the name
guarded by its token, the token never in the log, and the same over TLS.

usage: e2e_test.py SERVER_EXE GAME_EXE [--server-arg=ARG ...]"""
import pathlib
import shutil
import ssl
import subprocess
import sys
import tempfile

import league_harness as h

FAILURES = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        FAILURES.append(what)


def main():
    server_exe, game = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    # Extra server options, such as the replay limits of a sanitizer build.
    SERVER_ARGS.extend(a.split("=", 1)[1] for a in sys.argv[3:] if a.startswith("--server-arg="))
    version = h.game_version(game)
    work = pathlib.Path(tempfile.mkdtemp(prefix="velmora-league-e2e-"))
    try:
        run(server_exe, game, version, work)
        run_tls(server_exe, game, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(CHECKS_RUN) - len(FAILURES)} passed, {len(FAILURES)} failed")
    return 1 if FAILURES else 0


CHECKS_RUN = []
SERVER_ARGS = []


def counted(ok, what):
    CHECKS_RUN.append(what)
    check(ok, what)


def run(server_exe, game, version, work):
    server = h.Server(server_exe, work / "data", ["--game", str(game)] + SERVER_ARGS).start()
    try:
        status, ack = server.call("POST", "/api/v1/submissions", h.tournament(version))
        counted(status == 202 and "id" in ack and len(ack.get("token", "")) == 64, "the tournament is acknowledged with a token")
        token = ack["token"]
        done = server.wait_done([ack["id"]], 120)
        answer = done.get(ack["id"], {})
        counted(answer.get("status") == "proved", f"the tournament is proved ({answer})")
        counted(sorted((r["event"], r["rank"]) for r in answer.get("ranks", [])) == [(e, 1) for e in range(8)],
                "VEL ranks first in every event and the total")
        for event, value in h.TOURNAMENT_BEST.items():
            status, board = server.call("GET", f"/api/v1/boards/{event}?level=3")
            first = board["entries"][0] if status == 200 and board["entries"] else {}
            counted(first.get("name") == "VEL" and first.get("value") == value,
                    f"board {event} shows VEL first with {value}")
        status, page = server.call("GET", "/?level=3")
        counted(status == 200 and "<td>VEL</td>" in page and "8&quot;77" in page, "the boards page shows VEL")

        raised = h.tournament(version, claims=[{"event": 1, "level": 3, "value": 876}])
        raised["token"] = token
        status, ack2 = server.call("POST", "/api/v1/submissions", raised)
        answer = server.wait_done([ack2["id"]], 120).get(ack2["id"], {})
        counted(answer.get("status") == "rejected" and
                answer.get("reason") == 'claimed 8"76 in the 100m Sprint, the replay gives 8"77',
                f"a raised claim is rejected with what the replay gives ({answer.get('reason')})")

        moved = h.tournament(version)
        moved["token"] = token
        moved["input"] = moved["input"].replace("19275 down b\n19285 up b\n", "19316 down b\n19326 up b\n")
        status, ack3 = server.call("POST", "/api/v1/submissions", moved)
        answer = server.wait_done([ack3["id"]], 120).get(ack3["id"], {})
        counted(answer.get("status") == "rejected", f"one press moved: rejected ({answer.get('reason')})")

        other = h.tournament(version)
        status, body = server.call("POST", "/api/v1/submissions", other)
        counted(status == 403, f"a second player using VEL without the token gets 403 ({body})")
        other["token"] = "f" * 64
        status, body = server.call("POST", "/api/v1/submissions", other)
        counted(status == 403, "and with a wrong token 403")

        status, replay = server.call("GET", f"/api/v1/replays/{ack['id']}")
        counted(status == 200 and replay.get("input") == h.TOURNAMENT.read_text() and "token" not in replay,
                "the replay is the session without its token")
    finally:
        server.stop()
    log = server.log.read_text()
    counted(token not in log and "proved" in log and "POST /api/v1/submissions 202" in log,
            "the log names requests and verdicts but never the token")

    # A restart keeps everything.
    server = h.Server(server_exe, work / "data", ["--game", str(game)] + SERVER_ARGS).start()
    try:
        status, board = server.call("GET", "/api/v1/boards/0?level=3")
        counted(status == 200 and board["entries"][0]["value"] == 166518, "the boards survive a restart")
    finally:
        server.stop()


def run_tls(server_exe, game, work):
    cert, key = work / "cert.pem", work / "key.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", str(key), "-out", str(cert),
                    "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    server = h.Server(server_exe, work / "tls-data",
                      ["--game", str(game), "--workers", "0", "--tls-cert", str(cert), "--tls-key", str(key)]).start()
    try:
        counted(server.base.startswith("https://"), "with --tls-cert and --tls-key the server says https")
        context = ssl.create_default_context(cafile=str(cert))
        status, body = server.call("GET", "/api/v1/boards/1?level=3", context=context)
        counted(status == 200 and body.get("entries") == [], "a board over TLS, the certificate checked")
        status, _ = h.request(server.base.replace("https", "http"), "GET", "/api/v1/boards/1", timeout=5)
        counted(status != 200, "plain HTTP gets no board from the TLS port")
    finally:
        server.stop()
    bad = subprocess.run([str(server_exe), "--data", str(work / "x"), "--tls-cert", str(cert)],
                         capture_output=True, text=True, timeout=30)
    counted(bad.returncode == 1 and "both --tls-cert and --tls-key" in bad.stderr, "a certificate without a key is refused")
    bad = subprocess.run([str(server_exe), "--workers", "x"], capture_output=True, text=True, timeout=30)
    counted(bad.returncode == 2 and "--workers needs a whole number" in bad.stderr, "a wrong option: exit 2 with a message")


if __name__ == "__main__":
    sys.exit(main())
