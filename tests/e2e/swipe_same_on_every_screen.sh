#!/bin/sh
# The same swipe across the screen moves the gun hand as far in a 540-pixel-wide window as in a
# 1080-pixel-wide one. A recorded pointer taps PLAY and slides left over a sixth of the width in
# each window; the 1080 picture, halved, must match the 540 one far better than a 540 picture of
# a slide twice as long (where the hand would be if the slide were counted in window pixels).
TEST=swipe_same_on_every_screen
. "$(dirname "$0")/lib/common.sh"

# replay FILE WIDTH HEIGHT SLIDE: the pointer path, in the window's pixels (origin bottom left).
replay() {
    python3 - "$CONTENT" "$@" <<'PY'
import json, sys
content, path, width, height, slide = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])

def find(node, name):
    if isinstance(node, dict):
        if node.get("name") == name:
            return node
        node = node.get("children", [])
    for child in node if isinstance(node, list) else []:
        found = find(child, name)
        if found:
            return found

# The PLAY button is anchored to the bottom centre, anchoredPosition in reference-canvas pixels.
play = find(json.load(open(f"{content}/templates/ui.json")), "PlayButton")
scale = min(width / 1080, height / 1920)
tap = (width / 2, play["set"]["RectTransform.anchoredPosition"][1] * scale)
frames = [("000", width / 2, height / 2)] * 60 + [("110", *tap), ("001", *tap)] + [("000", *tap)] * 58
x0, y = 0.6 * width, 0.5 * height
frames.append(("110", x0, y))
for i in range(1, 21):
    frames.append(("010", x0 - slide * width * i / 20, y))
frames += [("010", x0 - slide * width, y)] * 20 + [("001", x0 - slide * width, y)]
with open(path, "w") as f:
    f.write("twinhand-pointer 2\nseed 1\nfps 60\n")
    for flags, x, yy in frames:
        f.write(f"{flags} {x:.3f} {yy:.3f}\n")
    f.write(f"end {len(frames)}\n")
PY
}

shot() {  # shot NAME WIDTH HEIGHT SLIDE
    replay "$WORK/$1.rec" "$2" "$3" "$4"
    twinhand_run "$WORK/$1.out" "$WORK/data-$1" --window "${2}x$3" --replay "$WORK/$1.rec" \
        --screenshot "$WORK/$1.png" --at 2.9
}
shot small 540 960 0.1667
shot large 1080 1920 0.1667
shot twice 540 960 0.3333

python3 - "$LIB" "$WORK" <<'PY' || fail "the hand did not move the same in both windows (see above)"
import sys
sys.path.insert(0, sys.argv[1])
from png_probe import read_png
work = sys.argv[2]

def lower_half(path, step):
    width, height, rows = read_png(path)
    out = []
    for y in range(height // 2, height - step + 1, step):  # the hands are in the lower half
        row = []
        for x in range(0, width - step + 1, step):
            cells = [rows[y + j][x + i] for j in range(step) for i in range(step)]
            row.append(tuple(sum(c[k] for c in cells) / len(cells) for k in range(3)))
        out.append(row)
    return out

def distance(a, b):
    total = sum(abs(p[k] - q[k]) for ra, rb in zip(a, b) for p, q in zip(ra, rb) for k in range(3))
    return total / (len(a) * len(a[0]) * 3)

small, large, twice = lower_half(f"{work}/small.png", 1), lower_half(f"{work}/large.png", 2), lower_half(f"{work}/twice.png", 1)
same, other, moved = distance(large, small), distance(large, twice), distance(small, twice)
print(f"mean difference: 1080 vs 540 {same:.2f}, 1080 vs 540 slid twice as far {other:.2f}, 540 vs 540 twice {moved:.2f}")
if moved < 1:
    sys.exit("a slide twice as long left the picture unchanged: the slide did not steer")
sys.exit(0 if same < 0.5 * other else 1)
PY
echo "PASS $TEST"
