#!/bin/sh
# --content-schema prints a JSON Schema that every shipped content file meets, that rejects a
# misspelt field, a value of the wrong type or out of range and an unknown component type, and
# the loader takes a file that names the schema with "$schema". Needs python3-jsonschema.
TEST=content_schema
. "$(dirname "$0")/lib/common.sh"

"$BIN" --content-schema >"$WORK/schema.json" || fail "--content-schema exited with $?"
python3 - "$WORK/schema.json" "$CONTENT" <<'PY' || fail "the schema check failed"
import glob, json, os, sys
import jsonschema

schema = json.load(open(sys.argv[1]))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
files = sorted(glob.glob(os.path.join(sys.argv[2], "**", "*.json"), recursive=True))
assert len(files) > 50, "too few content files found: %d" % len(files)
for path in files:
    errors = list(validator.iter_errors(json.load(open(path))))
    assert not errors, "%s: %s at %s" % (path, errors[0].message, list(errors[0].absolute_path))

def rejects(document, why):
    assert list(validator.iter_errors(document)), "the schema accepts " + why

enemy = {"name": "E", "components": [{"type": "ObstaclesDamage", "health": 3}]}
assert not list(validator.iter_errors(enemy)), "a sound template is rejected"
rejects({"components": [{"type": "ObstaclesDamage", "helth": 3}]}, "a misspelt field")
rejects({"components": [{"type": "ObstaclesDamage", "health": "full"}]}, "text for a number")
rejects({"components": [{"type": "ObstaclesDamage", "selectType": "Huge"}]}, "an unknown enumeration name")
rejects({"components": [{"type": "ObstacleDamage"}]}, "an unknown component type")
rejects({"components": [{"type": "ObjectPooling", "pools": [{"tag": "a", "prefab": "b", "size": 0}]}]},
        "a pool size below its range")
rejects({"instance": "enemy", "set": {"ObstaclesDamage.helth": 1}}, "a misspelt field in set")
rejects({"objects": [{"colour": 1}]}, "an unknown key of an object")
rejects({"rate": 22050, "beatsPerMinute": 60, "beats": 1, "gain": 1, "voices": {},
         "notes": [{"at": 0, "voice": "v", "gain": 1, "seconds": 1, "hertz": 440}]}, "a misspelt field of a score's note")
print("ok - %d content files meet the schema; seven faults are rejected" % len(files))
PY

# A file naming its schema loads as before.
cp -R "$CONTENT" "$WORK/content"
python3 - "$WORK/content/templates/enemy.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
doc = {"$schema": "../../content.schema.json", **doc}
json.dump(doc, open(sys.argv[1], "w"))
PY
"$BIN" --content "$WORK/content" --headless --levels 1 --data-dir "$WORK/data" >"$WORK/out" 2>"$WORK/err" ||
    { cat "$WORK/err" >&2; fail "content with a \"\$schema\" key does not load"; }
echo "ok - a template naming its schema loads"
