#!/bin/sh
# A real window (on a virtual X display) runs at the game's fixed 60 frames per second, not as
# fast as the machine can draw: Xvfb honours no vsync, so this is the frame cap at work.
TEST=window_frame_rate
. "$(dirname "$0")/lib/common.sh"

command -v xvfb-run >/dev/null || fail "xvfb-run is missing; run scripts/setup (Debian package xvfb)"
unset SDL_VIDEODRIVER
code=0
timeout -k 5 60 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$BIN" --content "$CONTENT" --data-dir "$WORK/data" --stats --frames 360 >"$WORK/out" 2>"$WORK/err" || code=$?
cat "$WORK/out"
[ "$code" -eq 0 ] || { cat "$WORK/err" >&2; fail "the window run exited with code $code"; }
stats=$(grep '^frames=' "$WORK/out") || fail "no --stats line in the output"
# The median frame: 16.7 ms at 60 fps; an uncapped window would draw hundreds a second, a few ms
# each. Only the cap is checked: a machine loaded by other tests, drawing in software, may well be
# slower than 60, and how fast it draws is a benchmark's question, not this test's.
python3 - "$stats" <<'PY' || fail "the window draws faster than the 60 Hz cap: $stats"
import sys
fields = dict(f.split("=") for f in sys.argv[1].split())
median = float(fields["p50"].rstrip("ms"))
sys.exit(0 if median >= 15.5 else 1)
PY
echo "PASS $TEST"
