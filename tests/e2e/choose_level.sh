#!/bin/sh
# --level N (an index or a name) starts at that level; the stored level is untouched unless the
# chosen level is completed, after which play goes on from the level after it. A level that does
# not exist is refused with exit 2, naming the range.
TEST=choose_level
. "$(dirname "$0")/lib/common.sh"

level_of() { sed -n 's/^level=\([0-9]*\) object=\(.*\) result=.*/\1 \2/p' "$1"; }

twinhand_run "$WORK/by-index" "$WORK/a" --headless --levels 1 --level 3
[ "$(level_of "$WORK/by-index")" = "3 Level 4: Gauntlet" ] || fail "--level 3 played: $(cat "$WORK/by-index")"
twinhand_run "$WORK/by-name" "$WORK/b" --headless --levels 1 --level gauntlet
[ "$(level_of "$WORK/by-name")" = "3 Level 4: Gauntlet" ] || fail "--level gauntlet played: $(cat "$WORK/by-name")"

# Lost: the stored level stays where it was (a fresh store: level 0).
twinhand_run "$WORK/lost" "$WORK/c" --headless --levels 1 --bot idle --level 5
grep -q '^level=5 .* result=failed' "$WORK/lost" || fail "the idle player did not lose level 5: $(cat "$WORK/lost")"
twinhand_run "$WORK/after-lost" "$WORK/c" --headless --levels 1 --bot idle
grep -q '^level=0 ' "$WORK/after-lost" || fail "a lost chosen level changed the stored level: $(cat "$WORK/after-lost")"

# Won: play goes on from the level after the chosen one.
grep -q 'result=completed' "$WORK/by-index" || fail "the bot did not complete level 3"
twinhand_run "$WORK/after-won" "$WORK/a" --headless --levels 1 --bot idle
grep -q '^level=4 ' "$WORK/after-won" || fail "after completing level 3 play did not go on at 4: $(cat "$WORK/after-won")"

for bad in 99 "No Such Level"; do
    code=0
    "$BIN" --content "$CONTENT" --data-dir "$WORK/d" --headless --level "$bad" >/dev/null 2>"$WORK/err" || code=$?
    [ "$code" -eq 2 ] || fail "--level '$bad' exited with $code, not 2"
    grep -q "levels 0 to \|an index 0 to " "$WORK/err" || fail "--level '$bad' does not name the range: $(cat "$WORK/err")"
done
echo "ok - --level by index and name; the stored level moves only when the chosen level is completed"
