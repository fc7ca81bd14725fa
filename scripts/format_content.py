#!/usr/bin/env python3
"""Rewrites content JSON files in the house layout: short values on one line, long ones broken
up one entry per line. Usage: scripts/format_content.py content/templates/*.json"""
import json
import sys

WIDTH = 110


def fmt(value, indent=0):
    one_line = json.dumps(value, separators=(", ", ": "))
    if len(one_line) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return one_line
    pad = " " * (indent + 1)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + fmt(item, indent + 1) for item in value) + "\n" + " " * indent + "]"
    items = []
    for key, item in value.items():
        prefix = json.dumps(key) + ": "
        fits = not isinstance(item, (dict, list)) or len(json.dumps(item)) + indent + len(prefix) <= WIDTH
        items.append(pad + prefix + fmt(item, indent + 1 + len(prefix) if fits else indent + 1))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


if __name__ == "__main__":
    for path in sys.argv[1:]:
        with open(path) as f:
            data = json.load(f)
        with open(path, "w") as f:
            f.write(fmt(data) + "\n")
