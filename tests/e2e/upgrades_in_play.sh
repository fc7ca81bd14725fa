#!/bin/sh
# Every bought level of every upgrade changes play: for speed, score and cash at levels 0 to 6
# (the others at 0), the first level's headless line differs from the line one level below. Speed
# fires more bullets, score pays coins per kill, cash a larger reward; the stored levels are left
# as they were.
TEST=upgrades_in_play
. "$(dirname "$0")/lib/common.sh"

for upgrade in SpeedLevel ScoreLevel CashLevel; do
    below=""
    for level in 0 1 2 3 4 5 6; do
        store_with "$WORK/$upgrade$level-data" "$upgrade=$level"
        twinhand_run "$WORK/$upgrade$level" "$WORK/$upgrade$level-data" --headless --levels 1
        line=$(cat "$WORK/$upgrade$level")
        echo "$upgrade=$level: $line"
        [ "$(field "$line" result)" = completed ] || fail "the bot should win the first level with $upgrade $level"
        [ -z "$below" ] || [ "$line" != "$below" ] || fail "$upgrade $level plays the first level exactly as level $((level - 1)) does"
        below=$line
    done
done

# What each card promises, seen in the lines: 10 shots a second fresh, 12 at speed 1, 4 bullets a
# shot at 20 a second at speed 6; a coin a kill per score level; 5 coins per cash level; and at
# every level the play bonus of one coin per two kills.
shots() { field "$(cat "$WORK/$1")" shots; }
coins() { field "$(cat "$WORK/$1")" coins; }
kills() { field "$(cat "$WORK/$1")" kills; }
[ "$(shots SpeedLevel1)" -eq $(($(shots SpeedLevel0) * 12 / 10)) ] || fail "speed 1 should fire 12 shots a second where fresh progress fires 10"
[ "$(shots SpeedLevel6)" -eq $(($(shots SpeedLevel0) * 8)) ] || fail "speed 6 should fire 4 bullets a shot at 20 shots a second"
[ "$(coins ScoreLevel3)" -eq $((20 + 3 * $(kills ScoreLevel3) + $(kills ScoreLevel3) / 2)) ] ||
    fail "score 3 should pay 3 coins a kill on top of the 20 and the bonus"
[ "$(coins CashLevel4)" -eq $((40 + $(kills CashLevel4) / 2)) ] || fail "cash 4 should pay 20 + 4 x 5 coins and the bonus"

python3 - "$WORK/SpeedLevel6-data/settings.db" <<'PY' || fail "the stored upgrade level changed in play"
import sqlite3, sys
stored = dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM settings"))
sys.exit(0 if stored["SpeedLevel"] == 6 else 1)
PY
echo "PASS $TEST"
