#!/bin/sh
# A screenshot run draws every frame up to --at, as a window does; its memory must not grow with
# the frames drawn. Peak resident memory at --at 2 and --at 14 may differ by little.
TEST=screenshot_memory
. "$(dirname "$0")/lib/common.sh"

peak_kb() {  # AT: peak resident memory of a screenshot run at AT seconds, in kB
    python3 - "$BIN" "$CONTENT" "$WORK/data-$1" "$WORK/shot-$1.png" "$1" <<'PY'
import resource, subprocess, sys
b, content, data, png, at = sys.argv[1:]
subprocess.run([b, "--content", content, "--data-dir", data, "--screenshot", png, "--at", at], check=True,
               stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}
short=$(peak_kb 2) || fail "the screenshot at 2 s failed"
long=$(peak_kb 14) || fail "the screenshot at 14 s failed"
echo "peak resident memory: $short kB at 2 s, $long kB at 14 s"
[ $((long - short)) -lt 30000 ] || fail "memory grew by $((long - short)) kB over 12 s of frames (limit 30000 kB)"
echo "PASS $TEST"
