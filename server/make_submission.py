#!/usr/bin/env python3
"""Writes the JSON body of a league submission (POST /api/v1/submissions) on stdout.

  python3 server/make_submission.py --input play.txt --seed 601 --date 2026-12-18 --name VEL \\
      --claim 1:3:877 --claim 0:3:166518 [--start-dir DIR] [--token TOKEN] [--version 0.1.0]

--start-dir is the data folder as it was before the session began (its settings.reg and vLra.dat
are sent); without it the session started from a new data folder. A claim is EVENT:LEVEL:VALUE,
event 1..7 or 0 for the tournament total, the value in the event's unit (hundredths of a second,
centimetres or points)."""
import argparse
import base64
import json
import pathlib
import sys


def claim(text):
    try:
        event, level, value = (int(p) for p in text.split(":"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"a claim is EVENT:LEVEL:VALUE, not '{text}'")
    return {"event": event, "level": level, "value": value}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--input", required=True, type=pathlib.Path)
    ap.add_argument("--seed", required=True, type=int)
    ap.add_argument("--date", required=True)
    ap.add_argument("--name", required=True)
    ap.add_argument("--claim", required=True, action="append", type=claim)
    ap.add_argument("--start-dir", type=pathlib.Path)
    ap.add_argument("--token")
    ap.add_argument("--version", default="0.1.0")
    args = ap.parse_args()

    def start_file(name):
        if args.start_dir is None or not (args.start_dir / name).exists():
            return ""
        return base64.b64encode((args.start_dir / name).read_bytes()).decode()

    body = {"version": args.version, "seed": args.seed, "date": args.date, "settings": start_file("settings.reg"),
            "records": start_file("vLra.dat"), "input": args.input.read_text(), "name": args.name,
            "claims": args.claim}
    if args.token:
        body["token"] = args.token
    json.dump(body, sys.stdout)
    sys.stdout.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
