#!/bin/sh
# SIGINT and SIGTERM end every mode promptly and cleanly: exit code 128 + the signal, the stop
# written to twinhand.log, and a settings.db that is whole (nothing half written, no lock left).
# A recording stopped so is complete up to the stop: it has its end line and plays back.
TEST=stop_signals
. "$(dirname "$0")/lib/common.sh"

# stop NAME SIGNAL CODE ARGS...: starts twinhand ARGS, waits until it has started playing, sends
# SIGNAL and wants CODE within 5 s.
stop() {
    name=$1 sig=$2 want=$3
    shift 3
    data=$WORK/data-$name
    "$BIN" --content "$CONTENT" --data-dir "$data" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
    pid=$!
    # Started: the first analytics event is written once the scene has loaded.
    i=0
    while [ ! -s "$data/events.jsonl" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
    sleep 0.5
    kill -"$sig" "$pid" 2>/dev/null || { cat "$WORK/$name.err" >&2; fail "$name: ended before SIG$sig was sent"; }
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        fail "$name: still running 5 s after SIG$sig"
    fi
    code=0
    wait "$pid" || code=$?
    [ "$code" -eq "$want" ] || { cat "$WORK/$name.err" >&2; fail "$name: exit code $code after SIG$sig, wanted $want"; }
    grep -q "stopped by signal" "$data/twinhand.log" || fail "$name: twinhand.log does not say it was stopped"
    python3 - "$data/settings.db" <<'PY' || fail "$name: settings.db is not whole after SIG$sig"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
db.execute("SELECT key, value FROM settings").fetchall()
PY
    echo "ok   $name: SIG$sig -> exit $code"
}

stop headless-term TERM 143 --headless --levels 100000
stop headless-int INT 130 --headless --levels 100000
stop screenshot-term TERM 143 --screenshot "$WORK/never.png" --at 3600
[ ! -e "$WORK/never.png" ] || fail "screenshot-term: a picture was written though the run was stopped"
stop window-int INT 130 --frames 100000000
stop record-term TERM 143 --headless --levels 100000 --record "$WORK/stopped.txt"
tail -n 1 "$WORK/stopped.txt" | grep -q '^end [0-9]' || fail "record-term: the recording has no end line"
twinhand_run "$WORK/replayed" "$WORK/data-replayed" --headless --frames 60 --replay "$WORK/stopped.txt"
echo "PASS $TEST"
