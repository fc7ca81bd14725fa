#!/usr/bin/env python3
"""Turns an events.jsonl (the game's analytics events, one JSON object a line) into CSV that a
spreadsheet opens: one row per event, one column per field of the documented schema, in the
schema's order (empty where an event has no such field).

usage: scripts/events_csv.py [EVENTS.jsonl] > events.csv   (default: the player's data folder)
"""
import csv
import json
import os
import sys

COLUMNS = ["time", "session", "version", "platform", "event", "level", "level_index", "level_name",
           "success", "score", "result", "duration_s", "coins", "progress", "schema"]


def default_path():
    base = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(base, "twinhand", "events.jsonl")


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else default_path()
    writer = csv.writer(sys.stdout)
    writer.writerow(COLUMNS)
    with open(path, encoding="utf-8") as events:
        for number, line in enumerate(events, 1):
            if not line.strip():
                continue
            try:
                event = json.loads(line)
            except json.JSONDecodeError as e:
                sys.exit(f"{path}: line {number}: not a JSON object ({e})")
            writer.writerow(["" if event.get(c) is None else
                             str(event[c]).lower() if isinstance(event[c], bool) else event[c] for c in COLUMNS])


if __name__ == "__main__":
    main()
