#!/usr/bin/env python3
"""Makes the game's generated assets: the sounds and the music as scores (JSON, which the game
synthesises as it plays; see asset_sounds.py), the pictures
(PNG) and the app icons of the browser build and of the desktop (the window's icon in
content/sprites/app_icon.png, the menu's in packaging/icons).

Run from anywhere: writes into content/sounds, content/sprites, web/site/icons and packaging/icons
of this repository. The output is deterministic, so running it again changes nothing.
"""
import json
import math
import os
import random
import struct
import zlib

import asset_sounds

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
RATE = asset_sounds.RATE


def write_score(name, score):
    """A score in the content layout (scripts/format_content.py): one note a line."""
    voices = ",\n".join("    %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in score["voices"].items())
    notes = ",\n".join("    " + json.dumps(n) for n in score["notes"])
    head = ", ".join("%s: %s" % (json.dumps(k), json.dumps(v)) for k, v in score.items() if k not in ("voices", "notes"))
    with open(os.path.join(ROOT, "sounds", name), "w") as f:
        f.write("{%s,\n  \"voices\": {\n%s\n  },\n  \"notes\": [\n%s\n  ]\n}\n" % (head, voices, notes))


def write_png(name, width, height, pixel):
    write_png_file(os.path.join(ROOT, "sprites", name), width, height, pixel)


def write_png_file(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def character(body, accent):
    """A round-headed figure on a transparent ground, 128 x 128."""
    size = 128

    def pixel(x, y):
        cx, cy = x - 64, y - 64
        head = (cx * cx + (cy + 30) ** 2) < 22 ** 2
        torso = abs(cx) < 26 - max(0, cy - 30) * 0.2 and -6 < cy < 46 and (cx * cx / 26.0 ** 2 + ((cy - 20) / 28.0) ** 2) < 1.05
        eye = ((cx - 8) ** 2 + (cy + 32) ** 2) < 16 or ((cx + 8) ** 2 + (cy + 32) ** 2) < 16
        belt = torso and 18 < cy < 24
        if eye:
            return (30, 30, 40, 255)
        if belt:
            return accent + (255,)
        if head or torso:
            return body + (255,)
        return (0, 0, 0, 0)

    return size, size, pixel


def pointing_hand():
    """The start screen's tutorial hand: a palm with the index finger up, 128 x 128."""
    size = 128

    def pixel(x, y):
        palm = ((x - 64) / 34.0) ** 2 + ((y - 86) / 30.0) ** 2 < 1
        finger = 52 < x < 72 and 18 < y < 80 or ((x - 62) ** 2 + (y - 18) ** 2) < 100
        thumb = ((x - 30) / 12.0) ** 2 + ((y - 78) / 20.0) ** 2 < 1
        edge = ((x - 64) / 37.0) ** 2 + ((y - 86) / 33.0) ** 2 < 1 or 49 < x < 75 and 15 < y < 82 \
            or ((x - 62) ** 2 + (y - 18) ** 2) < 144 or ((x - 30) / 15.0) ** 2 + ((y - 78) / 23.0) ** 2 < 1
        if palm or finger or thumb:
            return (255, 224, 189, 255)
        if edge:
            return (60, 40, 30, 255)
        return (0, 0, 0, 0)

    return size, size, pixel


def app_icon(size, maskable):
    """The home-screen icon: a gun sight between a blue and a red hand on the game's night blue.
    The maskable one fills the square and keeps everything that matters inside the middle circle
    of 80%, which every launcher's mask leaves; the other is a rounded tile with transparent
    corners and the picture drawn larger, for places that show the icon as it is."""

    def pixel(x, y):
        u, v = (x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5
        if not maskable:
            corner = 0.2
            du, dv = max(abs(u) - (0.5 - corner), 0), max(abs(v) - (0.5 - corner), 0)
            if math.hypot(du, dv) > corner:
                return (0, 0, 0, 0)
            u, v = u * 0.88, v * 0.88
        r = math.hypot(u, v)
        shade = 1.0 - 0.35 * (v + 0.5)
        bg = (int(29 * shade + 10), int(42 * shade + 12), int(68 * shade + 20), 255)
        ring = abs(r - 0.2) < 0.028
        cross = (abs(u) < 0.014 or abs(v) < 0.014) and 0.09 < r < 0.31
        left = math.hypot(u + 0.26, v - 0.12) < 0.075
        right = math.hypot(u - 0.26, v - 0.12) < 0.075
        if ring or cross:
            return (255, 200, 61, 255)
        if left:
            return (70, 140, 255, 255)
        if right:
            return (229, 72, 63, 255)
        return bg

    return size, size, pixel


def gun(body, metal):
    """A pistol seen from the side, muzzle to the right, on a transparent ground, 128 x 128: the
    pictures of the gun paints the start screen's bar unlocks."""
    size = 128
    dark = tuple(int(c * 0.6) for c in body)

    def pixel(x, y):
        slide = 18 <= x <= 98 and 38 <= y <= 60
        barrel = 98 < x <= 114 and 43 <= y <= 55
        sight = 88 <= x <= 94 and 32 <= y < 38
        grip = 62 < y <= 104 and 30 - (y - 62) * 0.3 <= x <= 54 - (y - 62) * 0.3
        guard = 60 < y <= 80 and 52 <= x <= 76 and not (55 < x < 73 and y < 77)
        stripe = slide and 46 <= y <= 49 and 24 <= x <= 92
        if sight or barrel:
            return metal + (255,)
        if stripe:
            return metal + (255,)
        if slide:
            edge = y < 41 or y > 57 or x < 21
            return (dark if edge else body) + (255,)
        if grip:
            return dark + (255,)
        if guard:
            return metal + (255,)
        return (0, 0, 0, 0)

    return size, size, pixel


GUNS = {
    "gun_classic": ((47, 53, 66), (140, 150, 165)),
    "gun_cobalt": ((52, 110, 220), (190, 205, 230)),
    "gun_jade": ((40, 170, 120), (205, 235, 215)),
    "gun_ember": ((230, 90, 40), (255, 205, 90)),
    "gun_gold": ((235, 185, 40), (255, 245, 180)),
    "gun_neon": ((200, 60, 220), (90, 240, 255)),
}

CHARACTERS = {
    "char_ninja": ((60, 70, 90), (230, 60, 60)),
    "char_robot": ((150, 170, 190), (60, 200, 230)),
    "char_pirate": ((200, 90, 60), (250, 210, 70)),
    "char_alien": ((110, 200, 90), (180, 80, 220)),
    "char_king": ((240, 190, 60), (200, 40, 60)),
    "char_ghost": ((225, 230, 245), (120, 140, 255)),
}

def write_desktop_icons():
    write_png("app_icon.png", *app_icon(64, maskable=False))
    desktop = os.path.join(os.path.dirname(ROOT), "packaging", "icons")
    os.makedirs(desktop, exist_ok=True)
    for size in (48, 128, 256):
        write_png_file(os.path.join(desktop, "twinhand-%d.png" % size), *app_icon(size, maskable=False))


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "sounds"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "sprites"), exist_ok=True)
    for name, make in asset_sounds.SCORES.items():
        score, samples = make()
        write_score(name, score)
        rate = asset_sounds.RATES.get(name, RATE)
        peak, rms = asset_sounds.levels(samples)
        steps = [abs(samples[i] - samples[i - 1]) for i in range(1, len(samples))]
        seam = abs(samples[0] - samples[-1])  # the join, for the looping music
        print(f"{name:14} {len(samples) / rate:5.2f} s  peak {peak:6.1f} dBFS  rms {rms:6.1f} dBFS  "
              f"largest step {max(steps):.3f}  ends {abs(samples[0]):.3f} / {abs(samples[-1]):.3f}  seam {seam:.3f}")
    write_png("hand.png", *pointing_hand())
    for name, (body, accent) in CHARACTERS.items():
        write_png(name + ".png", *character(body, accent))
    for name, (body, metal) in GUNS.items():
        write_png(name + ".png", *gun(body, metal))
    icons = os.path.join(os.path.dirname(ROOT), "web", "site", "icons")
    os.makedirs(icons, exist_ok=True)
    for size in (192, 512):
        write_png_file(os.path.join(icons, "icon-%d.png" % size), *app_icon(size, maskable=False))
        write_png_file(os.path.join(icons, "icon-maskable-%d.png" % size), *app_icon(size, maskable=True))
    write_desktop_icons()
