#!/usr/bin/env python3
"""Cuts the game's fonts (DejaVu Sans and DejaVu Sans Bold, from Debian's fonts-dejavu-core) down
to the characters the game can show and writes them to content/fonts, where the desktop and the
browser build both read them. The browser downloads every byte, and the full fonts are 20 times
the size of the cut ones.

Kept: printable ASCII, Latin-1, common punctuation and arrows, and every other character found in
the content files and in the program's string literals. Run it after adding text with new
characters; the output is the same on every run.
"""
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SYSTEM_FONTS = "/usr/share/fonts/truetype/dejavu"
FONTS = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
BASE = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + [
    0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x2190, 0x2191, 0x2192, 0x2193,
    0x2605, 0x2713, 0x2715, 0x20AC, 0xFFFD]


def used_characters():
    found = set()
    for folder, exts in (("content", (".json",)), ("src", (".cpp", ".h"))):
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if name.endswith(exts):
                    with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                        found.update(ord(c) for c in re.sub(r"[\x00-\x7f]", "", f.read()))
    return found


def main():
    out = os.path.join(ROOT, "content", "fonts")
    os.makedirs(out, exist_ok=True)
    codes = sorted(set(BASE) | used_characters())
    unicodes = ",".join("U+%04X" % c for c in codes)
    for name in FONTS:
        source = os.path.join(SYSTEM_FONTS, name)
        if not os.path.exists(source):
            sys.exit("make_fonts: %s is missing; install fonts-dejavu-core" % source)
        subprocess.run(["pyftsubset", source, "--unicodes=" + unicodes, "--layout-features=kern,liga",
                        "--no-recalc-timestamp", "--output-file=" + os.path.join(out, name)], check=True)
    shutil.copyfile("/usr/share/doc/fonts-dejavu-core/copyright", os.path.join(out, "LICENSE-DejaVu"))
    print("make_fonts: %d characters in %s" % (len(codes), ", ".join(FONTS)))


if __name__ == "__main__":
    main()
