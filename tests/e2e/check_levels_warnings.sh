#!/bin/sh
# The level check's warnings, on a small campaign made for them: each warning names its level and
# object and says what to do, the warnings do not change the verdict, and a clean level gets none.
#   Clean Road:  enemies on the road, nothing late: no warning; and within the campaign's bounds
#                (32 s, short shots at enemies standing every 10 units), so it passes.
#   Careless:    an enemy and a gate beside the road, a x6 gate for a clone pool of 2 (it runs
#                dry), a crowd spawner that spawns in the last seconds before the finish.
#   No Finish:   listed, but nothing ends it.
#   Hidden:      listed, but inside an inactive object, so it never shows.
#   Forgotten:   in the scene, not listed.
# Marked rushToFinish, Careless keeps its other warnings but not the late spawns.
TEST=check_levels_warnings
. "$(dirname "$0")/lib/common.sh"

small=$WORK/content
cp -R "$CONTENT" "$small"
python3 - "$small" <<'PY'
import json, os, sys
content = sys.argv[1]
levels = os.path.join(content, "templates", "levels")

def level(name, children, components=()):
    return {"name": name, "id": "level", "components": list(components),
            "children": [{"instance": "rig", "id": "rig", "name": "Rig"},
                         {"instance": "track", "position": [0, 0, 25], "scale": [1, 1, 70]}] + children}

finish = {"instance": "finish_line", "position": [0, 0, 50]}
gun = "Hands/RightHand/Inner/Holder/Gun/AutoFiring."
clean = {"name": "Clean Road", "id": "level", "children": [
    {"instance": "rig", "id": "rig", "name": "Rig", "set": {gun + "selectBulletType": "NormalBullet", gun + "fireSpeed": 5}},
    {"instance": "track", "position": [0, 0, 60], "scale": [1, 1, 140]},
    {"instance": "enemy_small", "position": [0, 0, 30]}] + [
    {"instance": "enemy_small", "position": [1.5 if i % 2 == 0 else -1.5, 0, 45 + 10 * i],
     "set": {"ObstaclesDamage.moveSpeed": 0}} for i in range(8)] + [
    {"instance": "finish_line", "position": [0, 0, 115]}]}
files = {
    "check_clean": clean,
    "check_careless": level("Careless", [
        {"instance": "enemy_small", "name": "Stray", "position": [6, 0, 30]},
        {"instance": "gate_enemy", "name": "Lost Gate", "position": [-9, 0, 20]},
        {"instance": "gate_player", "position": [0, 0, 10],
         "set": {"PlayerMultplier.DisplayCount": 6, "PlayerMultplier.multiplier": 6}},
        {"instance": "spawner_crowd", "name": "Last Crowd", "position": [0, 0, 56],
         "set": {"Spawner.SpawnedParent": "@level", "Spawner.startingCountDown": 11,
                 "Spawner.delayinSpawn": 1, "Spawner.wantToSpawn": 2}},
        finish]),
    "check_no_finish": level("No Finish", [{"instance": "enemy_small", "position": [0, 0, 30]}]),
    "check_hidden": level("Hidden", [finish]),
    "check_forgotten": level("Forgotten", [finish]),
}
for name, body in files.items():
    json.dump(body, open(os.path.join(levels, name + ".json"), "w"))

path = os.path.join(content, "scenes", "game.json")
scene = json.load(open(path))
scene["objects"] = [o for o in scene["objects"] if not o.get("instance", "").startswith("levels/")]
scene["objects"] += [
    {"instance": "levels/check_clean", "id": "clean", "active": False},
    {"instance": "levels/check_careless", "id": "careless", "active": False},
    {"instance": "levels/check_no_finish", "id": "nofinish", "active": False},
    {"name": "Shelf", "active": False, "children": [{"instance": "levels/check_hidden", "id": "hidden"}]},
    {"instance": "levels/check_forgotten", "id": "forgotten", "active": False},
]
gm = next(c for o in scene["objects"] for c in o.get("components", []) if c["type"] == "GameManager")
ids = ["clean", "careless", "nofinish", "hidden"]
gm["levels"] = ["@" + i for i in ids]
gm["finishingLineEffect"] = ["@%s/Rig/Confetti" % i for i in ids]
pooler = next(c for o in scene["objects"] for c in o.get("components", []) if c["type"] == "ObjectPooling")
for pool in pooler["pools"]:
    if pool["tag"] == "PlayerMultiplier":
        pool["size"] = 2
json.dump(scene, open(path, "w"))
PY

check() {  # runs the check on the small campaign; the verdict fails No Finish and Hidden (exit 1)
    code=0
    "$BIN" --check-levels --content "$small" >"$WORK/out" 2>"$WORK/err" || code=$?
    cat "$WORK/out"
    [ "$code" -eq 1 ] || { cat "$WORK/err" >&2; fail "--check-levels on the fixture campaign exited with $code, wanted 1"; }
}
# want PATTERN WHY: a warning line matching PATTERN is printed.
want() { grep -Eq "^       warning: $1" "$WORK/out" || fail "$2"; }
# the warnings printed under level N's line (up to the next level's line)
warnings_of() { sed -n "/^[a-zA-Z]* *$1  /,/^[a-zA-Z]* *$(($1 + 1))  \|^\$/p" "$WORK/out" | grep '^       warning:' || true; }

check
[ -z "$(warnings_of 0)" ] || fail "the clean road got warnings: $(warnings_of 0)"
grep -q '^ok    0  Clean Road' "$WORK/out" || fail "the clean road does not pass"
warnings_of 1 >"$WORK/careless"
grep -q "enemy 'Careless/Stray' at (x 6.0, z 30.0) stands off the road" "$WORK/careless" || fail "the enemy beside the road is not named"
grep -q "enemy gate 'Careless/Lost Gate' at (x -9.0, z 20.0) stands off the road" "$WORK/careless" || fail "the gate beside the road is not named"
grep -Eq 'pool "PlayerMultiplier" \(2 copies\) ran dry in the bot.s run: [0-9]+ copies were taken over while still in use, the first at [0-9.]+ s; make the pool larger' "$WORK/careless" ||
    fail "the clone pool of 2 behind a x6 gate is not said to run dry"
grep -Eq "spawner 'Careless/Last Crowd' spawned 2 enemies in the last 5.0 s before the finish \(the last [0-4]\.[0-9] s before it\)" "$WORK/careless" ||
    fail "the crowd spawner just before the finish is not warned about"
[ "$(grep -c . "$WORK/careless")" -eq 4 ] || fail "Careless should have exactly its 4 warnings"
want "listed level 'No Finish' is never reached to its end: it has no finishing line" "the level without a finishing line is not warned about"
want "listed level 'Hidden' is never reached: it stays hidden under 'Shelf', which is inactive" "the level inside an inactive object is not warned about"
grep -q '^the game scene:' "$WORK/out" || fail "no section for the game scene's warnings"
want "level object 'Forgotten' is not listed in GameManager.levels, so the game never plays it" "the unlisted level object is not named"
grep -q "not listed.*'Clean Road'\|'Careless' is not listed" "$WORK/out" && fail "a listed level is said to be unlisted"
grep -Eq '^[0-9]+ warning\(s\) \(marked warning: above\)' "$WORK/out" || fail "the summary does not count the warnings"

# The rush is Careless's idea: its late spawns are not warned about, the rest still is.
python3 - "$small/templates/levels/check_careless.json" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
level["components"] = [{"type": "LevelCheck", "rushToFinish": True}]
json.dump(level, open(sys.argv[1], "w"))
PY
check
warnings_of 1 >"$WORK/careless"
grep -q "spawner 'Careless/Last Crowd'" "$WORK/careless" && fail "rushToFinish should silence the late spawns"
grep -q "enemy 'Careless/Stray'" "$WORK/careless" || fail "rushToFinish should not silence the other warnings"
echo "PASS $TEST"
