#!/bin/sh
# The events of a played level, one won and one lost, follow docs/events.schema.json (the two
# events keep their first fields), one session id per run, and scripts/events_csv.py turns the
# file into a CSV with one row per event. Needs python3-jsonschema.
TEST=events_schema
. "$(dirname "$0")/lib/common.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

twinhand_run "$WORK/won" "$WORK/data" --headless --levels 1
twinhand_run "$WORK/lost" "$WORK/data" --headless --levels 1 --bot idle
python3 - "$ROOT/docs/events.schema.json" "$WORK/data/events.jsonl" <<'PY' || fail "the events do not follow the schema"
import json, sys
import jsonschema
schema = json.load(open(sys.argv[1]))
validator = jsonschema.Draft202012Validator(schema)
lines = open(sys.argv[2]).read().splitlines()
events = [json.loads(l) for l in lines]
# (A lost level may send a second level_finished, as a later end of the same level does.)
assert [e["event"] for e in events][:3] == ["level_started", "level_finished", "level_started"], events
for line, e in zip(lines, events):
    errors = list(validator.iter_errors(e))
    assert not errors, "%s: %s" % (line, errors[0].message)
    first = '{"event":"level_started","level":"%s",' % e["level"] if e["event"] == "level_started" else \
        '{"event":"level_finished","success":%s,"score":%s,"level":"%s",' % (
            str(e["success"]).lower(), "1.0" if e["success"] else "0.0", e["level"])
    assert line.startswith(first), "the first fields changed: " + line
won = events[1]
lost = next(e for e in events[3:] if e["event"] == "level_finished" and not e["success"])
assert won["result"] == "completed" and won["progress"] > 0.95 and won["duration_s"] > 10, won
assert lost["result"] == "failed" and 0 <= lost["progress"] < 0.9, lost
assert events[0]["session"] == events[1]["session"] != events[2]["session"], "one session id per run"
assert won["level_name"] == "Level 1: Warm-up" and won["level_index"] == 0, won
PY
"$ROOT/scripts/events_csv.py" "$WORK/data/events.jsonl" >"$WORK/events.csv" || fail "events_csv.py failed"
python3 - "$WORK/events.csv" <<'PY' || fail "the CSV is not one row per event"
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))
assert len(rows) >= 4 and rows[1]["result"] == "completed" and "failed" in [r["result"] for r in rows[3:]], rows
assert rows[0]["level_name"] == "Level 1: Warm-up" and rows[0]["success"] == "", rows[0]
PY
echo "ok - events follow the schema and convert to CSV"
