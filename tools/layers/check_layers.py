#!/usr/bin/env python3
"""Does every #include in src/ point down a layer or stay in its own folder? The layers and what
each may use come from the build (cmake/Layers.cmake passes them as --layer NAME=BELOW,...); a
folder may use the folders below it and everything those use in turn. Besides:

- every folder of src/ must be a layer of the table, so a new folder cannot slip past;
- the platform's backends (its subfolders sdl/, headless/, web/) serve the platform and the
  composition root only;
- SDL, zlib and emscripten headers are included by the platform only.

With --libs BUILD_DIR it also reads the built libraries (libvelmora_NAME.a, with nm): a symbol one
layer's library needs may be defined only by its own library or one below, which catches a call
that static linking would let through once the upper library is linked anyway.

Exit status 1 with one line per offending include; 2 for a mistake on the command line.

    python3 tools/layers/check_layers.py --src src --layer state=platform --layer gfx=state ...
"""
import argparse
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
PLATFORM_ONLY_SYSTEM = ("SDL", "zlib", "emscripten")
SOURCE_ENDINGS = (".cpp", ".h", ".hpp", ".cc", ".inc")


def parse_layers(specs):
    uses = {}
    for spec in specs:
        name, sep, below = spec.partition("=")
        if not sep or not name:
            raise ValueError(f"--layer wants NAME=BELOW,...: {spec!r}")
        uses[name] = [b for b in below.split(",") if b]
    for name, below in uses.items():
        for b in below:
            if b not in uses:
                raise ValueError(f"layer {name} uses {b}, which is not a layer")
    return uses


def reachable(uses):
    """Each layer's folders below it, however far down; a cycle is a mistake of the table."""
    result = {}

    def walk(name, path):
        if name in path:
            raise ValueError("the layers go round: " + " -> ".join(path + [name]))
        if name not in result:
            below = set()
            for b in uses[name]:
                below |= {b} | walk(b, path + [name])
            result[name] = below
        return result[name]

    for name in uses:
        walk(name, [])
    return result


def check_file(path, layer, rel, below, problems):
    allowed = below | {layer}
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, target = m.groups()
            where = f"{rel}:{number}"
            if kind == "<":
                if layer != "platform" and target.split("/")[0].startswith(PLATFORM_ONLY_SYSTEM):
                    problems.append(f"{where}: {layer} may not include <{target}> (only the platform may)")
                continue
            parts = target.split("/")
            if len(parts) < 2:
                continue  # a header beside the file
            folder = parts[0]
            if folder not in allowed:
                uses = ", ".join(sorted(below)) or "nothing"
                problems.append(f"{where}: {layer} may not include {target} ({layer} uses {uses})")
            elif folder == "platform" and len(parts) > 2 and layer not in ("platform", "app"):
                problems.append(f"{where}: {layer} may not include {target} (a backend of the platform)")


def check(src, uses):
    below = reachable(uses)
    problems = []
    for entry in sorted(os.listdir(src)):
        top = os.path.join(src, entry)
        if not os.path.isdir(top):
            continue
        if entry not in uses:
            problems.append(f"{entry}/: a folder that is no layer (add it to cmake/Layers.cmake)")
            continue
        for root, _, files in os.walk(top):
            for name in sorted(files):
                if name.endswith(SOURCE_ENDINGS):
                    path = os.path.join(root, name)
                    check_file(path, entry, os.path.relpath(path, src), below[entry], problems)
    return problems


def symbols(nm, library, undefined):
    args = [nm, "-g", "-u" if undefined else "--defined-only", library]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    names = set()
    for line in out.splitlines():
        fields = line.split()
        if len(fields) >= 2 and not line.endswith(":"):
            names.add(fields[-1])
    return names


def check_libraries(build, uses, nm):
    below = reachable(uses)
    libraries = {name: os.path.join(build, f"libvelmora_{name}.a") for name in uses}
    missing = [p for p in libraries.values() if not os.path.exists(p)]
    if missing:
        raise ValueError("no library " + ", ".join(missing))
    defined = {name: symbols(nm, path, False) for name, path in libraries.items()}
    owner = {}
    for name, names in defined.items():
        for symbol in names:
            owner.setdefault(symbol, name)
    problems = []
    for name, path in sorted(libraries.items()):
        for symbol in sorted(symbols(nm, path, True) - defined[name]):
            home = owner.get(symbol)
            if home is not None and home not in below[name]:
                problems.append(f"libvelmora_{name}.a: {name} needs {symbol}, defined by {home}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--src", required=True, help="the source folder, one subfolder per layer")
    parser.add_argument("--layer", action="append", default=[], metavar="NAME=BELOW,...")
    parser.add_argument("--libs", metavar="BUILD_DIR", help="also check the built libraries' symbols")
    parser.add_argument("--nm", default="nm", help="the nm to read the libraries with")
    args = parser.parse_args()
    if not os.path.isdir(args.src):
        print(f"check_layers: no folder {args.src}", file=sys.stderr)
        return 2
    try:
        uses = parse_layers(args.layer)
        problems = check(args.src, uses)
        if args.libs:
            problems += check_libraries(args.libs, uses, args.nm)
    except ValueError as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} uses break the layers", file=sys.stderr)
        return 1
    print(f"layers kept: {len(uses)} folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
