#!/usr/bin/env python3
"""Checks that a screenshot the game wrote (PNG) shows on the screen (an `xwd -root` dump) at a
given place, pixel for pixel, with black bars right around it.

Usage: picture_on_screen.py SCREEN.xwd SHOT.png X Y
Exit 0 when it matches; 1 with a line saying how it differs.
"""
import struct
import sys
import zlib

# The screen's colour conversion of the picture may round a channel differently from the PNG's.
TOLERANCE = 8


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG")
    at, packed, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlace is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            packed += body
        at += 12 + length
    raw = zlib.decompress(packed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def read_xwd(path):
    data = open(path, "rb").read()
    order = ">" if struct.unpack(">I", data[:4])[0] < 4096 else "<"
    fields = struct.unpack(order + "25I", data[:100])
    header_size, pixmap_format, width, height = fields[0], fields[2], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, ncolors = fields[14:17], fields[19]
    if pixmap_format != 2 or bits_per_pixel != 32:
        raise ValueError(f"{path}: only 32-bit ZPixmap dumps are read")
    start = header_size + ncolors * 12
    pixel_order = "<" if byte_order == 0 else ">"
    shifts = [(m & -m).bit_length() - 1 for m in masks]

    def pixel(x, y):
        (v,) = struct.unpack_from(pixel_order + "I", data, start + y * bytes_per_line + 4 * x)
        return tuple(((v & m) >> s) & 255 for m, s in zip(masks, shifts))

    return width, height, pixel


def main():
    if len(sys.argv) != 5:
        print(__doc__.strip().splitlines()[2])
        return 2
    screen_w, screen_h, pixel = read_xwd(sys.argv[1])
    shot_w, shot_h, rows = read_png(sys.argv[2])
    left, top = int(sys.argv[3]), int(sys.argv[4])
    if left < 0 or top < 0 or left + shot_w > screen_w or top + shot_h > screen_h:
        print(f"a {shot_w}x{shot_h} picture at ({left}, {top}) does not fit the {screen_w}x{screen_h} screen")
        return 1
    differ, first = 0, None
    for y in range(shot_h):
        for x in range(shot_w):
            want, got = rows[y][x], pixel(left + x, top + y)
            if max(abs(a - b) for a, b in zip(want, got)) > TOLERANCE:
                differ += 1
                first = first or (x, y, want, got)
    # The bars: the screen pixels right outside the picture's edges are black.
    edges = [(left - 1, top + y) for y in range(0, shot_h, 7)] + [(left + shot_w, top + y) for y in range(0, shot_h, 7)]
    edges += [(left + x, top - 1) for x in range(0, shot_w, 7)] + [(left + x, top + shot_h) for x in range(0, shot_w, 7)]
    lit = [(x, y) for x, y in edges if 0 <= x < screen_w and 0 <= y < screen_h and max(pixel(x, y)) > TOLERANCE]
    if differ or lit:
        if differ:
            x, y, want, got = first
            print(f"{differ} of {shot_w * shot_h} pixels differ from the shot at ({left}, {top});"
                  f" the first at shot ({x}, {y}): {want} wanted, {got} on the screen")
        if lit:
            print(f"{len(lit)} screen pixels right outside the picture are not black, e.g. {lit[0]}")
        return 1
    print(f"the {shot_w}x{shot_h} shot is on the screen at ({left}, {top}) with black bars around it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
