#!/bin/sh
# The level check plays the whole campaign and passes: one "ok" line per level of the game scene,
# with its length, longest quiet stretch, kills per second and the thumb bot's result, the table
# and the summary, exit 0, in seconds; the first level holds out ten seconds for a player who does
# not touch the screen. On small campaigns made for the purpose it fails a level the idle player
# wins (unless the level is marked as one it may win) and one the bot cannot win, with exit code 1
# and the reason on the level's line, and one outside the campaign's bounds (too short, quiet all
# through) with every way it is outside them. docs/campaign.md's table shows the campaign's results.
TEST=check_levels
. "$(dirname "$0")/lib/common.sh"

code=0
"$BIN" --check-levels --content "$CONTENT" >"$WORK/out" 2>"$WORK/err" || code=$?
cat "$WORK/out"
[ "$code" -eq 0 ] || { cat "$WORK/err" >&2; fail "--check-levels on the campaign exited with $code"; }
levels=$(python3 -c "import json,sys; print(len(next(c for o in json.load(open(sys.argv[1]))['objects'] for c in o.get('components', []) if c['type'] == 'GameManager')['levels']))" "$CONTENT/scenes/game.json")
[ "$(grep -c '^ok ' "$WORK/out")" -eq "$levels" ] || fail "expected $levels ok lines, one per level of the game scene"
grep -q '^check passed' "$WORK/out" || fail "no 'check passed' summary"
# The campaign table of docs/campaign.md shows this run's results (seed 1).
python3 "$(dirname "$0")/../../scripts/docs_tables.py" --check --only campaign --check-levels-output "$WORK/out" ||
    fail "docs/campaign.md's campaign table is out of date: run scripts/docs_tables.py and commit it"
grep -q '^ObstaclesDamage ' "$WORK/out" || fail "the usage table has no ObstaclesDamage row"
grep -Eq '^ok    0  .* length [0-9.]+ s  quiet +[0-9.]+ s  kills/s [0-9.]+  bot completed .* thumb (completed|failed at [0-9.]+ s) closest' "$WORK/out" ||
    fail "the first level's line lacks its length, quiet stretch, kills per second or the thumb bot's result"
grep -q '^the thumb bot plays with a 0.40 s reaction time and aims up to 0.50 units' "$WORK/out" || fail "the summary does not give the thumb bot's handicap"
# The first level cannot be lost in its first ten seconds by a player who has not touched the
# screen yet.
first_idle=$(sed -n 's/^ok    0  .* idle failed at \([0-9.]*\) s.*/\1/p' "$WORK/out")
[ -z "$first_idle" ] || python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 10 else 1)" "$first_idle" ||
    fail "the idle player loses the first level after $first_idle s, before ten seconds"

# A campaign of two fixture levels: a road without enemies, then a wall of big enemies no
# handicapped player gets through.
small=$WORK/content
cp -R "$CONTENT" "$small"
cat >"$small/templates/levels/check_empty.json" <<'JSON'
{"name": "Empty Road", "id": "level", "children": [
 {"instance": "rig", "id": "rig", "name": "Rig"},
 {"instance": "track", "position": [0, 0, 20], "scale": [1, 1, 60]},
 {"instance": "finish_line", "position": [0, 0, 30]}]}
JSON
python3 - "$small/templates/levels/check_wall.json" <<'PY'
import json, sys
enemies = [{"instance": "enemy_big", "position": [x / 2, 0, 14 + row]} for row in range(4) for x in range(-5, 6)]
json.dump({"name": "Wall", "id": "level", "children": [
    {"instance": "rig", "id": "rig", "name": "Rig"},
    {"instance": "track", "position": [0, 0, 30], "scale": [1, 1, 80]}] + enemies + [
    {"instance": "finish_line", "position": [0, 0, 60]}]}, open(sys.argv[1], "w"))
PY
python3 - "$small/scenes/game.json" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
scene["objects"] = [o for o in scene["objects"] if not o.get("instance", "").startswith("levels/")]
scene["objects"] += [{"instance": "levels/check_empty", "id": "empty", "active": False},
                     {"instance": "levels/check_wall", "id": "wall", "active": False}]
gm = next(c for o in scene["objects"] for c in o.get("components", []) if c["type"] == "GameManager")
gm["levels"] = ["@empty", "@wall"]
gm["finishingLineEffect"] = ["@empty/Rig/Confetti", "@wall/Rig/Confetti"]
json.dump(scene, open(path, "w"))
PY
check_small() {  # WANT_CODE: runs the check on the small campaign
    code=0
    "$BIN" --check-levels --content "$small" >"$WORK/small" 2>"$WORK/small.err" || code=$?
    cat "$WORK/small"
    [ "$code" -eq "$1" ] || { cat "$WORK/small.err" >&2; fail "--check-levels on the fixture campaign exited with $code, wanted $1"; }
}
check_small 1
grep -q '^FAIL  0  Empty Road .*too easy: won without steering' "$WORK/small" || fail "the empty road is not failed as too easy"
grep -q '^FAIL  1  Wall .*length      -  quiet     -  kills/s    -  bot failed at .* thumb failed at .*too hard: the bot failed' "$WORK/small" ||
    fail "the wall is not failed as too hard, with both bots failing and no length"
grep -q '^check FAILED: 2 of 2 levels' "$WORK/small" || fail "the summary does not count the 2 failed levels"

# Marked as a level the idle player may win, the empty road still fails: it is too short and quiet
# from its start to its finish (8.6 s at 3.5 units a second), and its line says both.
python3 - "$small/templates/levels/check_empty.json" <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))
level["components"] = [{"type": "LevelCheck", "idlePlayerMayWin": True}]
json.dump(level, open(sys.argv[1], "w"))
PY
check_small 1
grep -Eq '^FAIL  0  Empty Road +length +8\.[5-7] s  quiet +8\.[4-7] s .*idle won in .* \(may win\).*<- too short: levels should take 25\.0 s to 40\.0 s; quiet for 8\.[4-7] s from 0\.0 s \(at most 4\.0 s\)' "$WORK/small" ||
    fail "the marked empty road does not fail as too short and too quiet"
grep -q '^check FAILED: 2 of 2 levels' "$WORK/small" || fail "the summary does not count the 2 failed levels"

# A zone signed SLOW that makes an enemy walk faster than its own 2.5 fails its level, with both
# speeds on the line; the same zone signed RUSH passes and still shows them. Short shots (15
# units) and enemies standing every 10 units keep the level busy up to its finish.
python3 - "$small/templates/levels/check_slow.json" <<'PY'
import json, sys
gun = "Hands/RightHand/Inner/Holder/Gun/AutoFiring."
standing = [{"instance": "enemy_small", "position": [1.5 if i % 2 == 0 else -1.5, 0, 45 + 10 * i],
             "set": {"ObstaclesDamage.moveSpeed": 0}} for i in range(8)]
json.dump({"name": "Slow Sign", "id": "level", "children": [
    {"instance": "rig", "id": "rig", "name": "Rig",
     "set": {gun + "selectBulletType": "NormalBullet", gun + "fireSpeed": 5}},
    {"instance": "track", "position": [0, 0, 60], "scale": [1, 1, 140]},
    {"instance": "enemy_small", "position": [0, 0, 33]},
    {"instance": "marker_slow", "position": [0, 0, 30]}] + standing + [
    {"instance": "finish_line", "position": [0, 0, 115]}]}, open(sys.argv[1], "w"))
PY
python3 - "$small/scenes/game.json" <<'PY'
import json, sys
path = sys.argv[1]
scene = json.load(open(path))
scene["objects"] = [o for o in scene["objects"] if not o.get("instance", "").startswith("levels/")]
scene["objects"] += [{"instance": "levels/check_slow", "id": "slow", "active": False}]
gm = next(c for o in scene["objects"] for c in o.get("components", []) if c["type"] == "GameManager")
gm["levels"] = ["@slow"]
gm["finishingLineEffect"] = ["@slow/Rig/Confetti"]
json.dump(scene, open(path, "w"))
PY
check_small 1
grep -q '^FAIL  0  Slow Sign .*speed 2.5 (zones 10.0) .*a zone signed SLOW speeds enemies up (from 2.5 to 10.0)' "$WORK/small" ||
    fail "the SLOW zone that speeds an enemy up is not failed with both speeds"
sed -i 's/"marker_slow"/"marker_rush"/' "$small/templates/levels/check_slow.json"
check_small 0
grep -q '^ok    0  Slow Sign .*speed 2.5 (zones 10.0)' "$WORK/small" || fail "the RUSH zone's level should pass and show both speeds"

code=0
"$BIN" --check-levels --bot idle --content "$CONTENT" >/dev/null 2>"$WORK/err" || code=$?
[ "$code" -eq 2 ] && grep -Eq -- '--(bot excludes --check-levels|check-levels excludes --bot)' "$WORK/err" || fail "--check-levels --bot idle: wanted exit 2 and a line saying the flags exclude each other; got $code: $(cat "$WORK/err")"
echo "PASS $TEST"
