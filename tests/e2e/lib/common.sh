# Shared by the end-to-end scripts: sourced after setting TEST (the script's name).
# Usage of a script: <script> <path of twinhand binary> <path of content dir>
set -eu

[ $# -eq 2 ] || { echo "usage: $0 <twinhand binary> <content dir>" >&2; exit 2; }
BIN=$1
CONTENT=$2
[ -x "$BIN" ] || { echo "$TEST: $BIN is not an executable; build the twinhand target first" >&2; exit 2; }
[ -d "$CONTENT" ] || { echo "$TEST: $CONTENT is not a directory; pass the content folder" >&2; exit 2; }
LIB=$(cd "$(dirname "$0")" && pwd)/lib

WORK=$(mktemp -d "${TMPDIR:-/tmp}/twinhand-e2e-$TEST.XXXXXX")
# Tests may leave folders without permissions behind: they are given back before removal.
trap '[ -n "${KEEP_WORK:-}" ] && echo "kept $WORK" || { chmod -R u+rwx "$WORK" 2>/dev/null; rm -rf "$WORK"; }' EXIT
trap 'exit 130' INT TERM
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

fail() {
    echo "FAIL $TEST: $*" >&2
    exit 1
}

# twinhand_run OUT DATA_DIR ARGS...: runs the binary with the given data dir, stdout to OUT and
# stderr to OUT.err; fails the test on an exit code other than 0, showing both.
twinhand_run() {
    out=$1
    data=$2
    shift 2
    code=0
    "$BIN" --content "$CONTENT" --data-dir "$data" "$@" >"$out" 2>"$out.err" || code=$?
    if [ "$code" -ne 0 ]; then
        echo "--- stdout:" >&2; cat "$out" >&2
        echo "--- stderr:" >&2; cat "$out.err" >&2
        fail "twinhand $* exited with code $code"
    fi
}

# field LINE KEY: the value of KEY in a headless level line
#   level=7 object=<level object name> result=completed|failed frames=N shots=N kills=N coins=N
# (the object name may hold spaces; it runs up to " result=").
field() {
    if [ "$2" = object ]; then
        printf '%s\n' "$1" | sed -n 's/.* object=\(.*\) result=.*/\1/p'
    else
        printf '%s\n' "$1" | sed -n "s/^\(.* \)\{0,1\}$2=\([^ ]*\).*/\2/p"
    fi
}

# store_with DATA_DIR KEY=VALUE...: a data dir whose settings.db holds the given progress (ints
# stored as INTEGER, values with a point as REAL), in the game's own table layout.
store_with() {
    mkdir -p "$1"
    python3 - "$@" <<'PY'
import sqlite3, sys
data, pairs = sys.argv[1], [a.split("=", 1) for a in sys.argv[2:]]
db = sqlite3.connect(f"{data}/settings.db")
db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL)")
db.executemany("INSERT INTO settings VALUES (?, ?)", [(k, float(v) if "." in v else int(v)) for k, v in pairs])
db.commit()
PY
}
