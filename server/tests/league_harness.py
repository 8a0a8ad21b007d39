"""Helpers for the league server's process-level tests and its load test: start and stop the
server, a scratch PostgreSQL, and talk JSON over loopback. Every wait is bounded."""
import json
import os
import pathlib
import pwd
import re
import shutil
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOURNAMENT = ROOT / "tests" / "events" / "flows" / "tournament_hard.txt"
# The whole tournament's best result per event (0 = the total), on Hard.
TOURNAMENT_BEST = {0: 166518, 1: 877, 2: 4375, 3: 840, 4: 7400, 5: 9983, 6: 992, 7: 9406}


def game_version(game):
    out = subprocess.run([str(game), "--version"], capture_output=True, text=True, timeout=30, check=True)
    return out.stdout.split()[1]


def tournament(version, name="VEL", claims=None):
    return {"version": version, "seed": 601, "date": "2026-12-18", "settings": "", "records": "",
            "input": TOURNAMENT.read_text(), "name": name,
            "claims": claims if claims is not None else
            [{"event": e, "level": 3, "value": v} for e, v in TOURNAMENT_BEST.items()]}


def sprint_only(version, name):
    """The tournament up to the end of its sprint: a short session (about 4,000 ticks) that proves 8"77."""
    text = TOURNAMENT.read_text()
    return {"version": version, "seed": 601, "date": "2026-12-18", "settings": "", "records": "",
            "input": text[:text.index("# Archery")], "name": name,
            "claims": [{"event": 1, "level": 3, "value": 877}]}


def name_for(i):
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    return letters[i // 1296 % 36] + letters[i // 36 % 36] + letters[i % 36]


def request(base, method, path, body=None, timeout=30, context=None):
    """(status, parsed JSON or text) of one request; (0, error text) when there is no answer."""
    data = json.dumps(body).encode() if isinstance(body, (dict, list)) else body
    req = urllib.request.Request(base + path, data=data, method=method,
                                 headers={"Content-Type": "application/json"} if data is not None else {})
    try:
        with urllib.request.urlopen(req, timeout=timeout, context=context) as r:
            status, raw = r.status, r.read()
    except urllib.error.HTTPError as e:
        status, raw = e.code, e.read()
    except (urllib.error.URLError, ConnectionError, TimeoutError, OSError) as e:
        return 0, str(e)
    try:
        return status, json.loads(raw)
    except ValueError:
        return status, raw.decode("utf-8", "replace")


class Server:
    """velmora-league in a child process, its stderr in a log file; the port is read from its first line."""

    def __init__(self, exe, data, args=(), log=None, scheme="http"):
        self.exe, self.data, self.args, self.scheme = exe, data, list(args), scheme
        self.log = pathlib.Path(log or (pathlib.Path(data).parent / (pathlib.Path(data).name + ".log")))
        self.proc = None
        self.base = None

    def start(self, timeout=30):
        self.log.parent.mkdir(parents=True, exist_ok=True)
        self.logfile = open(self.log, "ab")
        mark = self.log.stat().st_size
        self.proc = subprocess.Popen([str(self.exe), "--data", str(self.data), "--listen", "127.0.0.1:0"] + self.args,
                                     stdout=subprocess.DEVNULL, stderr=self.logfile)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            text = self.log.read_bytes()[mark:].decode("utf-8", "replace")
            m = re.search(r"serving (https?)://127\.0\.0\.1:(\d+)/", text)
            if m:
                self.base = f"{m.group(1)}://127.0.0.1:{m.group(2)}"
                return self
            if self.proc.poll() is not None:
                raise RuntimeError(f"the server exited ({self.proc.returncode}):\n{text}")
            time.sleep(0.05)
        self.kill()
        raise RuntimeError("the server did not start in time")

    def kill(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(timeout=30)
        if self.proc:
            self.logfile.close()

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(timeout=30)
        if self.proc:
            self.logfile.close()

    def call(self, method, path, body=None, timeout=30, context=None):
        return request(self.base, method, path, body, timeout, context)

    def wait_done(self, ids, timeout):
        """Polls until none of ids is queued; returns {id: status answer}. Bounded by timeout."""
        deadline = time.monotonic() + timeout
        done = {}
        pending = list(ids)
        while pending and time.monotonic() < deadline:
            still = []
            for i in pending:
                status, body = self.call("GET", f"/api/v1/submissions/{i}")
                if status == 200 and body["status"] != "queued":
                    done[i] = body
                else:
                    still.append(i)
            pending = still
            if pending:
                time.sleep(0.2)
        return done


class ScratchPostgres:
    """A PostgreSQL of the system's package in a scratch folder, on a socket only (no TCP port),
    run as nobody when we are root; stopped and removed by stop()."""

    def __init__(self):
        versions = sorted(pathlib.Path("/usr/lib/postgresql").glob("*/bin/initdb"))
        if not versions:
            raise RuntimeError("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)")
        self.bin = versions[-1].parent
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="velmora-pg-"))
        self.sock = self.dir / "sock"
        self.sock.mkdir()
        self.prefix = []
        if os.geteuid() == 0:
            nobody = pwd.getpwnam("nobody")
            for p in (self.dir, self.sock):
                os.chown(p, nobody.pw_uid, nobody.pw_gid)
            self.prefix = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups", "--"]
        os.chmod(self.dir, 0o755)
        self.running = False

    def start(self):
        subprocess.run(self.prefix + [str(self.bin / "initdb"), "-D", str(self.dir / "db"), "-U", "velmora",
                                      "--auth=trust", "-E", "UTF8"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        subprocess.run(self.prefix + [str(self.bin / "pg_ctl"), "-D", str(self.dir / "db"), "-l",
                                      str(self.dir / "server.log"), "-w", "-t", "60", "-o",
                                      f"-c listen_addresses='' -k {self.sock} -c max_connections=300", "start"],
                       check=True, stdout=subprocess.DEVNULL, timeout=120)
        self.running = True
        return self

    def url(self, database="postgres"):
        return f"postgresql:///{database}?host={self.sock}&user=velmora"

    def create_database(self, name):
        subprocess.run([str(self.bin / "psql"), "-h", str(self.sock), "-U", "velmora", "-d", "postgres", "-q",
                        "-c", f"CREATE DATABASE {name}"], check=True, timeout=60, stdout=subprocess.DEVNULL)
        return self.url(name)

    def stop(self):
        if self.running:
            subprocess.run(self.prefix + [str(self.bin / "pg_ctl"), "-D", str(self.dir / "db"), "-m", "fast", "-w",
                                          "-t", "60", "stop"], stdout=subprocess.DEVNULL, timeout=120)
            self.running = False
        shutil.rmtree(self.dir, ignore_errors=True)
