#!/bin/sh
# --screenshot renders offscreen: the start screen, a running level and the level complete panel
# each give a PNG that is not blank and shows their main colours where they belong.
TEST=screenshots
. "$(dirname "$0")/lib/common.sh"

# shot NAME SECONDS REGION...: a screenshot at that game time (fresh progress), checked by png_probe.py.
shot() {
    name=$1
    at=$2
    shift 2
    twinhand_run "$WORK/$name.out" "$WORK/data-$name" --screenshot "$WORK/$name.png" --at "$at"
    [ -s "$WORK/$name.png" ] || fail "--screenshot $name.png --at $at wrote no file"
    python3 "$LIB/png_probe.py" "$WORK/$name.png" "$@" || fail "the $name screenshot (t=$at s) does not look right (see above)"
}

# Regions are fractions of the picture (x0,y0,x1,y1 from the top left); colours are RGB.
SKY='sky at the top:0.3,0,0.7,0.02:113,184,254'
TRACK_GREY=85,108,139


shot start 0.5 "$SKY" "track grey below the menu:0.3,0.9,0.45,0.99:$TRACK_GREY" 'green PLAY button near the bottom centre:0.3,0.8,0.7,0.86:46,213,115'
shot playing 6 "$SKY" "track grey in the lower middle:0.35,0.7,0.45,0.85:$TRACK_GREY" 'level label at the top centre:0.36,0.04,0.64,0.08:69,101,141' \
    "track where the PLAY button was:0.3,0.8,0.45,0.86:$TRACK_GREY"

# Over a dark level (level 3, night streets) the start screen's level label and slide hint still
# read: white letters on their badges, where dark letters once vanished into the road.
twinhand_run "$WORK/night.out" "$WORK/data-night" --screenshot "$WORK/night.png" --at 0.5 --level 3
python3 "$LIB/png_probe.py" "$WORK/night.png" 'white level label:0.38,0.22,0.62,0.26:255,255,255:0.1' \
    'white SLIDE TO AIM hint:0.3,0.42,0.7,0.455:255,255,255:0.1' ||
    fail "the start screen's labels do not read over level 3 (see above)"
# Over a pale sky (level 6, beach) the white title keeps its dark shadow, without which it vanished.
twinhand_run "$WORK/pale.out" "$WORK/data-pale" --screenshot "$WORK/pale.png" --at 0.5 --level 6
python3 "$LIB/png_probe.py" "$WORK/pale.png" 'grey title shadow:0.05,0.13,0.95,0.21:126,127,127:0.04' ||
    fail "the start screen's title does not read over level 6's sky (see above)"

# Just after the hands pass a half gate (level 12 at 14 s), its inner post, which stands mid-road
# between the camera and the hands, has faded with the rest of the gate: the road shows there, not
# a tall red strip.
twinhand_run "$WORK/gate.out" "$WORK/data-gate" --screenshot "$WORK/gate.png" --at 14 --level 12
python3 "$LIB/png_probe.py" "$WORK/gate.png" 'desert road between the hands:0.42,0.5,0.52,0.85:120,104,96:0.75' ||
    fail "a gate passed in level 12 still covers the middle of the screen (see above)"

# The level complete panel: find the frame at which the bot's first level ends (a run cut short
# after the level ended still prints its line), then take the picture a moment later.
ended() {
    rm -rf "$WORK/data-probe"
    twinhand_run "$WORK/probe" "$WORK/data-probe" --headless --levels 1 --frames "$1"
    [ -s "$WORK/probe" ]
}
twinhand_run "$WORK/level" "$WORK/data-level" --headless --levels 1
cat "$WORK/level"
[ "$(field "$(cat "$WORK/level")" result)" = completed ] || fail "the bot did not complete level 0, so there is no complete panel to take"
lo=0
hi=$(($(field "$(cat "$WORK/level")" frames) * 3 + 3600))
ended "$hi" || fail "level 0 had not ended after $hi frames"
while [ $((hi - lo)) -gt 1 ]; do
    mid=$(((lo + hi) / 2))
    if ended "$mid"; then hi=$mid; else lo=$mid; fi
done
at=$(python3 -c "print(($hi + 150) / 60)")  # 2.5 s after the end: the panel has faded in
shot complete "$at" 'white LEVEL COMPLETE! title:0.05,0.2,0.95,0.26:255,255,255:0.15' \
    'green NEXT button near the bottom centre:0.3,0.8,0.7,0.86:46,213,115' \
    'sky darkened behind the panel:0.3,0,0.6,0.02:15,25,45' \
    'track darkened behind the panel:0.3,0.9,0.45,0.99:15,21,38' \
    'no 3D finish sign through the dimming, above the title:0.3,0.05,0.7,0.12:18,27,46:0.85' \
    'coin counter drawn over the dimming:0.72,0.05,0.76,0.07:240,170,40:0.4'
echo "PASS $TEST"
