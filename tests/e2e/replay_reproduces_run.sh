#!/bin/sh
# A recorded pointer stream, played back on fresh progress, plays the same game: the level lines
# match exactly. The replay takes the seed from the recording (no --seed given).
TEST=replay_reproduces_run
. "$(dirname "$0")/lib/common.sh"

twinhand_run "$WORK/recorded" "$WORK/data-record" --headless --levels 3 --seed 7 --record "$WORK/pointer.txt"
cat "$WORK/recorded"
[ "$(wc -l <"$WORK/recorded")" -eq 3 ] || fail "the recorded run printed $(wc -l <"$WORK/recorded") lines, expected 3"
[ "$(wc -l <"$WORK/pointer.txt")" -gt 100 ] || fail "the record holds only $(wc -l <"$WORK/pointer.txt") lines"

twinhand_run "$WORK/replayed" "$WORK/data-replay" --headless --levels 3 --replay "$WORK/pointer.txt"
if ! cmp -s "$WORK/recorded" "$WORK/replayed"; then
    diff "$WORK/recorded" "$WORK/replayed" >&2 || true
    fail "the replay's lines differ from the recorded run's (diff above)"
fi
echo "PASS $TEST"
