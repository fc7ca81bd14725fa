#!/bin/sh
# Progress is kept in the data directory: a second run goes on at the level where the first
# stopped, with the coins it had won.
TEST=progress_survives_restart
. "$(dirname "$0")/lib/common.sh"

twinhand_run "$WORK/first" "$WORK/data" --headless --levels 2
cat "$WORK/first"
[ "$(wc -l <"$WORK/first")" -eq 2 ] || fail "the first run printed $(wc -l <"$WORK/first") lines, expected 2"
last=$(tail -n 1 "$WORK/first")
[ "$(field "$last" level)" = 1 ] && [ "$(field "$last" result)" = completed ] ||
    fail "the first run should end by completing level 1: $last"

twinhand_run "$WORK/second" "$WORK/data" --headless --levels 1
cat "$WORK/second"
line=$(head -n 1 "$WORK/second")
[ "$(field "$line" level)" = 2 ] || fail "the second run should play level=2, got: $line"
[ "$(field "$line" coins)" -ge "$(field "$last" coins)" ] ||
    fail "the second run lost coins: $(field "$last" coins) after the first, $(field "$line" coins) after the second"
echo "PASS $TEST"
