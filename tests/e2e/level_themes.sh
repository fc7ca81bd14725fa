#!/bin/sh
# Every authored level, running: its screenshot shows its own theme (the sky at the top in the
# theme's colour, levels of different themes looking different) and ground or scenery below the
# horizon, beside the road, where a road alone would leave sky.
TEST=level_themes
. "$(dirname "$0")/lib/common.sh"

# The levels of the game scene, in play order, with their theme colours: index skyTop skyHorizon ground.
python3 - "$CONTENT" >"$WORK/levels" <<'PY' || fail "cannot read the levels' themes (see above)"
import json, sys
content = sys.argv[1]
scene = json.load(open(f"{content}/scenes/game.json"))
nodes = {o.get("id"): o for o in scene["objects"]}
levels = next(c["levels"] for o in scene["objects"] for c in o.get("components", []) if c["type"] == "GameManager")
for index, ref in enumerate(levels):
    node, theme = nodes[ref[1:]], None
    while node is not None and theme is None:
        theme = next((c for c in node.get("components", []) if c["type"] == "LevelTheme"), None)
        node = json.load(open(f"{content}/templates/{node['instance']}.json")) if "instance" in node else None
    if theme is None:
        sys.exit(f"level {index} ({ref}) has no LevelTheme")
    print(index, *(theme.get(k, "-") for k in ("skyTop", "skyHorizon", "ground")))
PY
[ -s "$WORK/levels" ] || fail "the game scene lists no levels"

# A screenshot of each level 2.5 s in (the bot has pressed play), five at a time.
shoot() {
    data="$WORK/data-$1"
    store_with "$data" CurrentLevel="$1"
    twinhand_run "$WORK/shot-$1.out" "$data" --screenshot "$WORK/level-$1.png" --at 2.5
}
pids=""
n=0
while read -r index _; do
    shoot "$index" &
    pids="$pids $!"
    n=$((n + 1))
    if [ $((n % 5)) -eq 0 ]; then
        for p in $pids; do wait "$p" || fail "the screenshot of a level failed (see above)"; done
        pids=""
    fi
done <"$WORK/levels"
for p in $pids; do wait "$p" || fail "the screenshot of a level failed (see above)"; done

python3 - "$LIB" "$WORK" <<'PY' || fail "the levels' screenshots do not show their themes (see above)"
import sys
sys.path.insert(0, sys.argv[1])
from png_probe import read_png
work = sys.argv[2]

def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))

def near(p, q, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(p, q))

def region(rows, w, h, x0, y0, x1, y1):
    return [p for row in rows[int(y0 * h):int(y1 * h)] for p in row[int(x0 * w):int(x1 * w)]]

def mean(pixels):
    return tuple(sum(p[i] for p in pixels) / len(pixels) for i in range(3))

errors, seen = [], []
for line in open(f"{work}/levels"):
    index, top, horizon, ground = line.split()
    w, h, rows = read_png(f"{work}/level-{index}.png", top=0.5)  # the top half is all it looks at
    sky = region(rows, w, h, 0.4, 0.0, 0.6, 0.012)  # above the level badge
    # The rig's camera looks 24 degrees down with a 70 degree field: the horizon is 18% down the
    # picture, and beside the road at 35-50% down there is only ground and scenery.
    beside = region(rows, w, h, 0.0, 0.35, 0.1, 0.5) + region(rows, w, h, 0.9, 0.35, 1.0, 0.5)
    sky_colours = [rgb(c) for c in (top, horizon) if c != "-"]
    skyish = sum(1 for p in beside if any(near(p, s) for s in sky_colours)) / len(beside)
    sky_mean = mean(sky)
    print(f"level {index}: sky {tuple(round(v) for v in sky_mean)}, beside the road {tuple(round(v) for v in mean(beside))}, "
          f"{skyish:.2f} of it sky-coloured")
    if top != "-" and not near(sky_mean, rgb(top)):
        errors.append(f"level {index}: the sky at the top is {sky_mean}, not its theme's skyTop {top}")
    if skyish > 0.25:
        errors.append(f"level {index}: {skyish:.2f} of the picture beside the road below the horizon is sky-coloured")
    for other_index, other_theme, other_look in seen:
        if other_theme != (top, ground) and all(near(a, b, 30) for a, b in zip(other_look, (sky_mean, mean(beside)))):
            errors.append(f"level {index} looks like level {other_index} though their themes differ")
    seen.append((index, (top, ground), (sky_mean, mean(beside))))
for e in errors:
    print("FAIL level_themes: " + e, file=sys.stderr)
sys.exit(1 if errors else 0)
PY
echo "PASS $TEST"
