#!/bin/sh
# The autoplay bot plays levels 0 to 4 in order and wins each: the level lines, the analytics
# events and the stored progress all agree.
TEST=bot_completes_levels
. "$(dirname "$0")/lib/common.sh"

twinhand_run "$WORK/out" "$WORK/data" --headless --levels 5
cat "$WORK/out"

[ "$(wc -l <"$WORK/out")" -eq 5 ] || fail "expected 5 level lines, got $(wc -l <"$WORK/out")"
n=0
while IFS= read -r line; do
    [ "$(field "$line" level)" = "$n" ] || fail "line $((n + 1)) should be level=$n: $line"
    [ "$(field "$line" result)" = completed ] || fail "the bot did not complete level $n: $line"
    [ "$(field "$line" shots)" -gt 0 ] || fail "no shots fired in level $n: $line"
    [ "$(field "$line" kills)" -gt 0 ] || fail "no enemy killed in level $n: $line"
    n=$((n + 1))
done <"$WORK/out"

# Every completed level pays the level complete panel's reward once; the lines show the total.
python3 - "$WORK/data" "$CONTENT" "$WORK/out" <<'PY' || fail "events.jsonl or settings.db do not match the run (see above)"
import json, sqlite3, sys
data, content, out = sys.argv[1:]
errors = []

events = [json.loads(l) for l in open(f"{data}/events.jsonl") if l.strip()]
levels = [e for e in events if e.get("event") in ("level_started", "level_finished")]
expected = []
for n in range(5):
    expected += [("level_started", str(n), None), ("level_finished", str(n), True)]
got = [(e["event"], e.get("level"), e.get("success")) for e in levels]
if got != expected:
    errors.append(f"events.jsonl level events are {got}, expected {expected}")

def find_reward(node):
    if isinstance(node, dict):
        if node.get("type") == "LevelCompletePanelController":
            return node.get("rewardCash", 20) * node.get("multiplier", 1)
        node = list(node.values())
    if isinstance(node, list):
        for child in node:
            found = find_reward(child)
            if found is not None:
                return found
    return None

reward = find_reward(json.load(open(f"{content}/templates/ui.json")))
if not reward:
    errors.append("no LevelCompletePanelController with a reward in templates/ui.json")
else:
    stored = dict(sqlite3.connect(f"{data}/settings.db").execute("SELECT key, value FROM settings"))
    if stored.get("CurrentLevel") != 5:
        errors.append(f"settings.db CurrentLevel is {stored.get('CurrentLevel')!r}, expected 5")
    # Each level pays the reward, one coin per two kills and one per clone still running at the
    # finish (the lines do not show those; a level has at most a few).
    lines = [l for l in open(out)]
    coins = [int(l.split(" coins=")[1]) for l in lines]
    kills = [int(l.split(" kills=")[1].split()[0]) for l in lines]
    if stored.get("Coins") != coins[-1]:
        errors.append(f"settings.db Coins is {stored.get('Coins')!r}, the last line says {coins[-1]}")
    gains = [c - p for c, p in zip(coins, [0] + coins[:-1])]
    clones = [g - reward - k // 2 for g, k in zip(gains, kills)]
    if not all(0 <= c <= 20 for c in clones):
        errors.append(f"coins= of the lines are {coins} with kills {kills}: expected each level to add "
                      f"{reward}, one per two kills and up to 20 for clones")
for e in errors:
    print("FAIL bot_completes_levels: " + e, file=sys.stderr)
sys.exit(1 if errors else 0)
PY
echo "PASS $TEST"
