"""The repo's replays as the flow tests run them, and running one headless in a scratch folder."""
import os
import subprocess
import tempfile

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATE = "2026-12-18"

# name, input file (relative to the source tree), seed, ticks: the values the flow tests use.
REPLAYS = [
    ("new_player", "tests/screens/flows/new_player.txt", 5, 220),
    ("side_menus", "tests/screens/flows/side_menus.txt", 5, 200),
    ("failed_tournament", "tests/screens/flows/failed_tournament.txt", 5, 1800),
    ("sprint_race", "tests/events/flows/sprint_race.txt", 5, 1300),
    ("archery_hard_marks", "tests/events/flows/archery_hard_marks.txt", 3, 4000),
    ("archery_no_hit", "tests/events/flows/archery_no_hit.txt", 3, 4000),
    ("longjump_valid", "tests/events/flows/longjump_valid.txt", 5, 2600),
    ("longjump_fouls", "tests/events/flows/longjump_fouls.txt", 5, 2600),
    ("skeet_three_rounds", "tests/events/flows/skeet_three_rounds.txt", 5, 3300),
    ("skeet_out_of_shells", "tests/events/flows/skeet_out_of_shells.txt", 5, 3300),
    ("javelin_throw", "tests/events/flows/javelin_throw.txt", 5, 3200),
    ("javelin_line_foul", "tests/events/flows/javelin_line_foul.txt", 5, 3200),
    ("javelin_overrun", "tests/events/flows/javelin_overrun.txt", 5, 3200),
    ("hurdles_clean", "tests/events/flows/hurdles_clean.txt", 5, 1400),
    ("hurdles_mishaps", "tests/events/flows/hurdles_mishaps.txt", 5, 1400),
    ("hammer_throws", "tests/events/flows/hammer_throws.txt", 11, 2400),
    ("hammer_fouls", "tests/events/flows/hammer_fouls.txt", 5, 2400),
]

# Run only when named: the whole tournament on Hard, as the README runs it (14500 ticks).
NAMED_ONLY = [
    ("tournament_hard", "tests/events/flows/tournament_hard.txt", 601, 14500),
]


def select(names):
    """The replays named (all but the named-only ones when names is empty); an unknown name is an
    error."""
    if not names:
        return list(REPLAYS)
    known = {r[0]: r for r in REPLAYS + NAMED_ONLY}
    unknown = [n for n in names if n not in known]
    if unknown:
        raise SystemExit("unknown replay: " + ", ".join(unknown) + "\nknown: " + " ".join(known))
    return [known[n] for n in names]


def is_windows_exe(exe):
    return exe.lower().endswith(".exe")


def wine_environment():
    """Wine in a prefix of its own (made on first use), quiet, never on a display."""
    env = dict(os.environ)
    env.setdefault("WINEPREFIX", os.path.join(tempfile.gettempdir(), f"velmora-wine-{os.getuid()}"))
    env.setdefault("WINEDEBUG", "-all")
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    env.pop("DISPLAY", None)
    return env


def prepare(exe):
    """Makes Wine's prefix before the first run, whose set-up messages would land in a trace."""
    if is_windows_exe(exe):
        subprocess.run(["wineboot", "--init"], env=wine_environment(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=300)


def windows_path(path):
    """A path of this machine as a Windows program under Wine names it (Wine's Z: is /)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def game_command(exe, arguments):
    """The command that runs exe with arguments; a Windows .exe runs under Wine, its absolute paths
    given as Z: paths. Returns (command, environment)."""
    if not is_windows_exe(exe):
        return [exe] + list(arguments), None
    converted = [windows_path(a) if a.startswith("/") else a for a in arguments]
    return ["wine", exe] + converted, wine_environment()


def run(exe, replay, folder, extra=(), wrapper=()):
    """Runs one replay with a fresh data folder inside `folder`; returns (exit code, stderr)."""
    name, script, seed, ticks = replay
    data = os.path.join(folder, "data")
    arguments = ["--headless", "--trace", "--seed", str(seed), "--date", DATE, "--data-dir", data,
                 "--input", os.path.join(SOURCE_DIR, script), "--ticks", str(ticks)] + list(extra)
    command, env = game_command(exe, arguments)
    done = subprocess.run(list(wrapper) + command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True, env=env)
    return done.returncode, done.stderr


def scratch(prefix):
    return tempfile.mkdtemp(prefix="velmora-" + prefix + "-")
