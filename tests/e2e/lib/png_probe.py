#!/usr/bin/env python3
"""Checks a screenshot of the game: that it is not blank and that regions show the expected colours.

usage: png_probe.py FILE [NAME:X0,Y0,X1,Y1:R,G,B[:FRACTION] ...]
  X0..Y1 are fractions of the width and height (0,0 top left); a region passes when at least
  FRACTION (default 0.6) of its pixels are within 40 per channel of R,G,B.
Exits 1 with one line per failed check; prints each region's most common colour either way.
"""
import struct
import sys
import zlib
from collections import Counter

TOLERANCE = 40


def read_png(path, top=1.0):
    """Width, height and rows of RGB tuples: the top fraction of the rows (all by default)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: expected 8-bit RGB or RGBA without interlace")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(min(height, int(height * top + 0.5))):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    width, height, rows = read_png(path)
    failures = []
    everything = Counter(p for row in rows[::4] for p in row[::4])
    top, top_count = everything.most_common(1)[0]
    if len(everything) < 50 or top_count > 0.9 * sum(everything.values()):
        failures.append(f"{path}: looks blank ({len(everything)} colours, {top} covers most of it)")
    for spec in sys.argv[2:]:
        parts = spec.split(":")
        if len(parts) not in (3, 4):
            sys.exit(f"png_probe.py: region {spec!r}: expected NAME:X0,Y0,X1,Y1:R,G,B[:FRACTION]")
        name, box, rgb = parts[0], [float(v) for v in parts[1].split(",")], [int(v) for v in parts[2].split(",")]
        need = float(parts[3]) if len(parts) > 3 else 0.6
        x0, y0, x1, y1 = int(box[0] * width), int(box[1] * height), int(box[2] * width), int(box[3] * height)
        pixels = [p for row in rows[y0:y1] for p in row[x0:x1]]
        close = sum(1 for p in pixels if all(abs(p[i] - rgb[i]) <= TOLERANCE for i in range(3)))
        share = close / len(pixels) if pixels else 0
        common = Counter(pixels).most_common(1)[0][0] if pixels else None
        print(f"{name}: {share:.2f} of pixels near {tuple(rgb)}; most common {common}")
        if share < need:
            failures.append(f"{path}: {name} (region {parts[1]}) has only {share:.2f} of its pixels near "
                            f"{tuple(rgb)}, expected {need}; its most common colour is {common}")
    for line in failures:
        print("FAIL: " + line)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
