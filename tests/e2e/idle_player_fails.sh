#!/bin/sh
# A player who never steers loses most levels, and a lost level is played again: the stored
# level stays where it was and the same level object comes back.
TEST=idle_player_fails
. "$(dirname "$0")/lib/common.sh"

twinhand_run "$WORK/out" "$WORK/data" --headless --bot idle --levels 5
cat "$WORK/out"
[ "$(wc -l <"$WORK/out")" -eq 5 ] || fail "expected 5 level lines, got $(wc -l <"$WORK/out")"

failed=0
retries=0
expected_level=0
previous=""
while IFS= read -r line; do
    level=$(field "$line" level)
    [ "$level" = "$expected_level" ] || fail "expected level=$expected_level after the line before, got: $line"
    case $(field "$line" result) in
        completed) expected_level=$((level + 1)) ;;
        failed) failed=$((failed + 1)) ;;
        *) fail "no result=completed|failed in: $line" ;;
    esac
    if [ -n "$previous" ] && [ "$(field "$previous" result)" = failed ]; then
        retries=$((retries + 1))
        [ "$(field "$line" object)" = "$(field "$previous" object)" ] ||
            fail "the retry of level $level plays another level object: '$(field "$previous" object)' then '$(field "$line" object)'"
    fi
    previous=$line
done <"$WORK/out"
[ "$failed" -ge 3 ] || fail "the idle bot failed only $failed of 5 levels; expected at least 3"
[ "$retries" -ge 1 ] || fail "no failed level was played again"

python3 - "$WORK/data/settings.db" "$expected_level" <<'PY' || fail "settings.db does not hold the level the run stopped at"
import sqlite3, sys
stored = dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM settings"))
if stored.get("CurrentLevel", 0) != int(sys.argv[2]):
    print(f"FAIL idle_player_fails: CurrentLevel is {stored.get('CurrentLevel')!r}, expected {sys.argv[2]}", file=sys.stderr)
    sys.exit(1)
PY
echo "PASS $TEST"
