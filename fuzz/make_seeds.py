#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into OUT/<target>/.

usage: make_seeds.py OUT VELMORA_EXECUTABLE

The seeds are the shipped resources, the records and settings files a fresh headless run writes,
the scripted input of the flow tests, and a few small hand-made files for the paths the shipped
ones do not take (effects in a module, short and damaged files, odd registry syntax).
"""
import base64
import json
import pathlib
import random
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent


def put(folder, name, data):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def small_module(tag, channels, effects):
    """A 31-sample module with one pattern whose rows carry the given (effect, parameter) pairs."""
    out = bytearray(b"seed".ljust(20, b"\0"))
    for s in range(31):
        length = 32 if s < 2 else 0
        loop = (4, 8) if s == 1 else (0, 1)
        out += b"sample".ljust(22, b"\0")
        out += struct.pack(">HBBHH", length // 2, 0x0F if s == 0 else 0, 64, loop[0], loop[1])
    out += bytes([1, 127]) + bytes(128) + tag
    periods = [428, 381, 339, 320]
    for row in range(64):
        for c in range(channels):
            effect, parameter = effects[(row + c) % len(effects)]
            sample = 1 + (row + c) % 2
            period = periods[(row * 3 + c) % len(periods)] if row % 2 == 0 else 0
            out += bytes([(sample & 0xF0) | (period >> 8), period & 0xFF, ((sample & 15) << 4) | effect, parameter])
    out += bytes((i * 37) & 0xFF for i in range(64))
    return bytes(out)


def lzw_codes(indices, min_code, leading_clear=True):
    """The (code, width) pairs of a GIF LZW stream, with a clear whenever the table fills."""
    clear, end = 1 << min_code, (1 << min_code) + 1
    out = []

    def fresh():
        return {(i,): i for i in range(clear)}, clear + 2, min_code + 1

    table, next_code, width = fresh()
    if leading_clear:
        out.append((clear, width))
    current = ()
    for pixel in indices:
        extended = current + (pixel,)
        if extended in table:
            current = extended
            continue
        out.append((table[current], width))
        if next_code < 4096:
            table[extended] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            out.append((clear, width))
            table, next_code, width = fresh()
        current = (pixel,)
    if current:
        out.append((table[current], width))
    out.append((end, width))
    return out


def gif(width, height, indices, min_code, leading_clear=True):
    entries = max(2, 1 << min_code)
    size_bits = max(0, entries.bit_length() - 2)
    header = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80 | size_bits, 0, 0)
    table = bytes((i * 47 + c * 91) & 0xFF for i in range(2 << size_bits) for c in range(3))
    bits, count, data = 0, 0, bytearray()
    for code, w in lzw_codes(indices, min_code, leading_clear):
        bits |= code << count
        count += w
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits & 0xFF)
    blocks = bytearray()
    for at in range(0, len(data), 255):
        chunk = data[at:at + 255]
        blocks += bytes([len(chunk)]) + chunk
    image = b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) + bytes([min_code])
    return header + table + image + blocks + b"\0;"


def wave(samples, declared=None):
    declared = len(samples) if declared is None else declared
    fmt = struct.pack("<HHIIHH", 1, 1, 11025, 11025, 1, 8)
    return (b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " + struct.pack("<I", 16) + fmt +
            b"data" + struct.pack("<I", declared) + samples)


def main():
    out = pathlib.Path(sys.argv[1])
    exe = sys.argv[2]
    resources = ROOT / "resources"

    for f in sorted((resources / "gif").glob("*.gif")):
        put(out / "gif", f.name, f.read_bytes())
    put(out / "gif", "short.gif", (resources / "gif" / "144.gif").read_bytes()[:200])
    put(out / "gif", "tiny.gif", gif(4, 3, [0, 1, 2, 3, 3, 3, 3, 3, 3, 2, 1, 0], 2))
    put(out / "gif", "no_clear.gif", gif(8, 2, [1] * 16, 2, leading_clear=False))
    put(out / "gif", "runs.gif", gif(16, 16, [(i // 7) % 256 for i in range(256)], 8))
    # Varied enough to fill the table and force clears.
    noise = [b & 15 for b in random.Random(7).randbytes(128 * 128)]
    put(out / "gif", "full_table.gif", gif(128, 128, noise, 4))

    for f in sorted((resources / "mod").glob("*.mod")):
        put(out / "mod", f.name, f.read_bytes())
    effects = [(0, 0x37), (1, 4), (2, 4), (3, 8), (4, 0x48), (5, 0x21), (6, 0x12), (7, 0x36), (8, 0x40), (9, 1),
               (0xA, 0x1F), (0xC, 80), (0xE, 0x13), (0xE, 0x23), (0xE, 0x5F), (0xE, 0x88), (0xE, 0xA4),
               (0xE, 0xB4), (0xE, 0xC2), (0xF, 1), (0xF, 200), (0xF, 0), (0xD, 0x12), (0xB, 0)]
    put(out / "mod", "effects4.mod", small_module(b"M.K.", 4, effects))
    put(out / "mod", "effects8.mod", small_module(b"8CHN", 8, effects[::-1]))
    put(out / "mod", "effects6.mod", small_module(b"6CHN", 6, effects[5:]))
    put(out / "mod", "fifteen.mod", small_module(b"M.K.", 4, effects)[:600])

    for f in sorted((resources / "wave").glob("*.wav")):
        put(out / "wave", f.name, f.read_bytes())
    put(out / "wave", "long_claim.wav", wave(bytes(range(0, 256, 3)), declared=100000))
    put(out / "wave", "header_only.wav", wave(b"")[:44])

    with tempfile.TemporaryDirectory() as data:
        subprocess.run([exe, "--headless", "--ticks", "1", "--data-dir", data], check=True,
                       stdout=subprocess.DEVNULL)
        records = (pathlib.Path(data) / "vLra.dat").read_bytes()
        settings = (pathlib.Path(data) / "settings.reg").read_bytes()
    put(out / "records", "vLra.dat", records)
    # The state bytes after the file: a result, the event, level, mode, attempt, results, score, name.
    state = struct.pack("<iBBBBiiii", 900, 0, 2, 1, 2, 700, 650, 0, 1200) + b"ZED"
    put(out / "records", "with_state", records + state)
    put(out / "records", "short", records[:300])

    put(out / "settings", "settings.reg", settings)
    text = settings.decode("latin-1")
    put(out / "settings", "regedit4.reg", text.replace("Windows Registry Editor Version 5.00", "REGEDIT4").encode("latin-1"))
    put(out / "settings", "others.reg", (
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Other]\r\n\"Keep\"=hex:01,02,\\\r\n  03,04\r\n@=\"default \\\"quoted\\\"\"\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Karnex\\Velmora]\r\n\"Sound\"=dword:00000002\r\n\"Level\"=dword:00000009\r\n"
        "\"PName\"=hex(1):42,4f,42,00,00\r\n\"GameMode\"=-\r\n; a comment\r\n").encode("latin-1"))

    for f in sorted((ROOT / "tests").glob("*/flows/*.txt")):
        put(out / "input_script", f.name, f.read_bytes())
    put(out / "input_script", "all_events.txt",
        b"0 down up\n10 up up\n20 press 1 2\n20 release -3 4\n30 tap 32767 -32768\n40 down start # comment\n"
        b"4294967295 close\n")

    # League submissions: the whole-tournament session as the game would send it, and small ones.
    tour = (ROOT / "tests" / "events" / "flows" / "tournament_hard.txt").read_text()
    claims = [{"event": e, "level": 3, "value": v}
              for e, v in enumerate([166518, 877, 4375, 840, 7400, 9983, 992, 9406])]
    base = {"version": "0.1.0", "seed": 601, "date": "2026-12-18", "settings": "", "records": "",
            "input": tour, "name": "VEL", "claims": claims}
    put(out / "submission", "tournament.json", json.dumps(base).encode())
    small = dict(base, input="100 tap 1 1\n", token="ab" * 32,
                 settings=base64.b64encode(settings).decode(), records=base64.b64encode(records).decode(),
                 claims=[{"event": 1, "level": 2, "value": -5}])
    put(out / "submission", "with_files.json", json.dumps(small).encode())
    put(out / "submission", "refused.json", b'{"version":"0.1.0","seed":-1,"claims":[[]]}')


if __name__ == "__main__":
    main()
