#!/bin/sh
# Bought upgrades change play: with speed, score and cash levels in the store, the same first
# level fires more shots and pays the larger reward than with fresh progress; the upgrade levels
# themselves are left as they were.
TEST=upgrades_in_play
. "$(dirname "$0")/lib/common.sh"

twinhand_run "$WORK/fresh" "$WORK/fresh-data" --headless --levels 1
store_with "$WORK/upgraded-data" SpeedLevel=6 ScoreLevel=6 CashLevel=4
twinhand_run "$WORK/upgraded" "$WORK/upgraded-data" --headless --levels 1
fresh=$(cat "$WORK/fresh")
upgraded=$(cat "$WORK/upgraded")
echo "fresh:    $fresh"
echo "upgraded: $upgraded"

[ "$(field "$fresh" result)" = completed ] && [ "$(field "$upgraded" result)" = completed ] ||
    fail "the bot should win the first level either way"
# Six speed levels add 3 shots a second to the gun's 10: about 30% more shots over the level.
fs=$(field "$fresh" shots)
us=$(field "$upgraded" shots)
[ "$us" -ge $((fs * 12 / 10)) ] || fail "with 6 speed levels the level fired $us shots, fresh progress $fs: expected 20% more or better"
# The reward of 20 gains 5 coins per cash level.
[ "$(field "$fresh" coins)" -eq 20 ] || fail "fresh progress should end the level with 20 coins"
[ "$(field "$upgraded" coins)" -eq 40 ] || fail "with 4 cash levels the reward should be 40 coins, the line says $(field "$upgraded" coins)"

python3 - "$WORK/upgraded-data/settings.db" <<'PY' || fail "the stored upgrade levels changed in play"
import sqlite3, sys
stored = dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM settings"))
sys.exit(0 if (stored["SpeedLevel"], stored["ScoreLevel"], stored["CashLevel"]) == (6, 6, 4) else 1)
PY
echo "PASS $TEST"
