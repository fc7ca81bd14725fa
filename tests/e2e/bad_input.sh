#!/bin/sh
# Bad input of every kind, one row per case: bad flags and flag conflicts, no display, a data
# directory in use, a missing content folder, malformed content files and animator controllers, a
# level that ends as it loads, a damaged or unreadable settings.db, an unusable data directory, damaged, cut, foreign or
# oversized replay files, a recording that cannot be written. Each gives one clear line and the
# documented exit code (2; 1 for a broken level; a damaged settings.db: a warning, the game goes
# on and the file is kept aside), and the progress stored before is never touched: every row
# checks the seeded store afterwards.
#   bad_input.sh <twinhand binary> <content dir>
TEST=bad_input
. "$(dirname "$0")/lib/common.sh"
failures=0

# Every case runs: a failure is counted, and the script fails at the end.
fail() {
    echo "FAIL bad_input: $*" >&2
    failures=$((failures + 1))
}

# A data directory with progress in it, and a check that the progress is still all there.
seed_store() {
    store_with "$1" Coins=123 CurrentLevel=2 LastUnlockFill=0.5
}
check_store() {  # NAME DIR
    python3 - "$2/settings.db" <<'PY' || fail "$1: the stored progress in $2/settings.db was changed or lost"
import sqlite3, sys
rows = dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM settings"))
want = {"Coins": 123, "CurrentLevel": 2, "LastUnlockFill": 0.5}
sys.exit(0 if all(rows.get(k) == v and type(rows.get(k)) is type(v) for k, v in want.items()) else 1)
PY
}

# expect NAME CODE TEXT ARGS...: runs twinhand ARGS (under $ENV_PREFIX when set, e.g. "env -u
# SDL_VIDEODRIVER"); wants exit code CODE and exactly one line on stderr containing TEXT, and the
# seeded store intact.
ENV_PREFIX=
expect() {
    name=$1 want=$2 text=$3
    shift 3
    code=0
    $ENV_PREFIX "$BIN" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null || code=$?
    lines=$(grep -c '' "$WORK/err" || true)
    if [ "$code" -ne "$want" ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$text" "$WORK/err"; then
        fail "$name: wanted exit $want and one line with \"$text\"; got exit $code and $lines line(s):"
        sed 's/^/    /' "$WORK/err" >&2
    else
        echo "ok   $name: $(cat "$WORK/err")"
    fi
    [ ! -e "$data/settings.db" ] || check_store "$name" "$data"
}

data=$WORK/data
seed_store "$data"
run="--headless --content $CONTENT --data-dir $data"

# ---- flags
expect "levels 0" 2 "--levels: expected a number of levels (1 or more), got '0'" $run --levels 0
expect "fps too low" 2 "--fps: expected a frame rate from 10 to 1000, got '5'" $run --fps 5
expect "unknown flag" 2 "not expected: --bogus" $run --bogus
expect "unknown bot" 2 "--bot: expected auto or idle or thumb, got 'smart'" $run --bot smart
expect "seed not a number" 2 "--seed: expected a whole number 0 or more, got 'x'" $run --seed x
expect "negative frames" 2 "--frames: expected a number of frames (0: no limit), got '-1'" $run --frames -1
expect "at without screenshot" 2 "--at requires --screenshot" $run --at 3
expect "missing replay" 2 "--replay: File does not exist: $WORK/none.txt" $run --replay "$WORK/none.txt"
expect "headless screenshot" 2 "--headless excludes --screenshot" $run --screenshot "$WORK/x.png"
expect "watching content headless" 2 "--headless excludes --watch-content" $run --watch-content
expect "screenshot too late" 2 "--at: expected a number of seconds from 0 to 3600, got '1e308'" \
    --screenshot "$WORK/x.png" --at 1e308 --data-dir "$data"
expect "screenshot without name" 2 "--screenshot: expected a file name, got ''" --screenshot "" --data-dir "$data"
expect "record without name" 2 "--record: expected a file name, got ''" $run --record ""
expect "content folder without name" 2 "--content: expected a folder, got ''" --headless --content "" --data-dir "$data"
expect "screenshot time in hexadecimal" 2 "--at: expected a number of seconds from 0 to 3600, got '0x10'" \
    --screenshot "$WORK/x.png" --at 0x10 --data-dir "$data"
# Output over the player's files: refused before anything is written.
expect "screenshot over the save" 2 "--screenshot: $data/settings.db is in the data directory $data, where the game keeps your progress" \
    --screenshot "$data/settings.db" --data-dir "$data"
expect "recording over the save" 2 "--record: $data/settings.db is in the data directory $data" $run --record "$data/settings.db"
ln -s "$data/settings.db" "$WORK/save-link.png"
expect "screenshot through a link to the save" 2 "--screenshot: $data/settings.db is in the data directory" \
    --screenshot "$WORK/save-link.png" --data-dir "$data"
mkdir -p "$WORK/home/.local/share/twinhand"
ENV_PREFIX="env -u XDG_DATA_HOME HOME=$WORK/home"
expect "screenshot into the default data directory" 2 "is in the data directory $WORK/home/.local/share/twinhand" \
    --screenshot "$WORK/home/.local/share/twinhand/settings.db"
ENV_PREFIX="env -u HOME -u XDG_DATA_HOME"
expect "no home folder" 2 "neither HOME nor XDG_DATA_HOME is set, so there is no folder for your progress; pass --data-dir DIR" \
    --headless --content "$CONTENT"
ENV_PREFIX=
ENV_PREFIX="env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
expect "no display" 2 "no display to show the game on; play without one with --headless" --data-dir "$data"
ENV_PREFIX=
expect "offscreen window" 2 "no display to show the game on; play without one with --headless" --data-dir "$data"

# ---- a data directory another game process is using: every mode refuses it
"$BIN" --headless --levels 100000 --content "$CONTENT" --data-dir "$WORK/busy" >/dev/null 2>&1 &
busy=$!
i=0
while [ ! -s "$WORK/busy/events.jsonl" ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
in_use="$WORK/busy: the game is already running with this data directory; quit it first, or pass another --data-dir DIR"
expect "data directory in use (headless)" 2 "$in_use" --headless --content "$CONTENT" --data-dir "$WORK/busy"
expect "data directory in use (screenshot)" 2 "$in_use" --screenshot "$WORK/x.png" --content "$CONTENT" --data-dir "$WORK/busy"
kill "$busy"
wait "$busy" || true

# ---- content
expect "missing content folder" 2 "twinhand: $WORK/nowhere/scenes/index.json: cannot be read" \
    --headless --content "$WORK/nowhere" --data-dir "$data"

bad=$WORK/content
cp -R "$CONTENT" "$bad"
game=$bad/scenes/game.json
# content_case NAME SCENE TEXT: the game scene replaced by SCENE must fail with TEXT.
content_case() {
    printf '%s\n' "$2" >"$game"
    expect "$1" 2 "twinhand: $bad/$3" --headless --content "$bad" --data-dir "$data"
    cp "$CONTENT/scenes/game.json" "$game"
}
content_case "malformed JSON" '{"objects": [ {"name": "A",} ]}' \
    "scenes/game.json: line 1, column 28: malformed JSON"
content_case "number too large" '{"objects": [{"position": [1e400, 0, 0]}]}' \
    "scenes/game.json: line 1, column 28: number too large"
content_case "unknown component type" '{"objects": [{"components": [{"type": "Nope"}]}]}' \
    "scenes/game.json: objects[0].components[0].type: unknown component type 'Nope'"
content_case "unknown field" '{"objects": [{"components": [{"type": "AutoFiring", "spawnRat": 4}]}]}' \
    "scenes/game.json: objects[0].components[0].spawnRat: AutoFiring has no field 'spawnRat'"
content_case "wrong value type" '{"objects": [{"components": [{"type": "AutoFiring", "spawnRate": "fast"}]}]}' \
    "scenes/game.json: objects[0].components[0].spawnRate: expected a number"
content_case "dangling reference" '{"objects": [{"components": [{"type": "AutoFiring", "bulletSpawnPoint": "@ghost"}]}]}' \
    "scenes/game.json: objects[0].components[0].bulletSpawnPoint: reference @ghost names no object"
printf '%s\n' '{"name": "Loop", "children": [{"instance": "loop"}]}' >"$bad/templates/loop.json"
content_case "template includes itself" '{"objects": [{"instance": "loop"}]}' \
    "templates/loop.json: (root).children[0].instance: template 'loop' includes itself"
content_case "duplicate key" '{"objects": [{"name": "A",
  "name": "B"}]}' "scenes/game.json: line 2, column 3: \"name\" appears twice in one object; keep one"
# Content that would exhaust the stack, memory or time.
deep=$(python3 -c 'print("{\"objects\": [" + "{\"children\": [" * 20000 + "{}" + "]}" * 20000 + "]}")')
content_case "objects nested 20000 deep" "$deep" "scenes/game.json: objects[0]$(python3 -c 'print(".children[0]" * 64)'): objects nest more than 64 deep"
for n in $(seq 1 100); do printf '{"instance": "chain%d"}\n' $((n + 1)) >"$bad/templates/chain$n.json"; done
content_case "templates chained 100 deep" '{"objects": [{"instance": "chain1"}]}' \
    "templates/chain64.json: (root).instance: template 'chain65' is reached through more than 64 templates inside each other"
printf '{"name": "Ten0"}\n' >"$bad/templates/ten0.json"
for n in 1 2 3 4 5 6; do
    python3 -c 'import json, sys; print(json.dumps({"children": [{"instance": "ten%d" % (int(sys.argv[1]) - 1)}] * 10}))' $n >"$bad/templates/ten$n.json"
done
content_case "templates of ten copies of ten copies" '{"objects": [{"instance": "ten6"}]}' \
    "templates/ten5.json: (root).children[4].instance: template 'ten4' brings the objects of templates/ten5.json to 55556, more than the limit of 50000 in one scene or template"
content_case "text of 100000 lines" "{\"objects\": [{\"components\": [{\"type\": \"Text\", \"text\": \"$(python3 -c 'print("\\n" * 100000, end="")')\"}]}]}" \
    "scenes/game.json: objects[0].components[0].text: expected a text of at most 4096 bytes and 64 lines, got 100000 bytes and 100001 lines"
content_case "path leaving the content folder" '{"objects": [{"instance": "../../../etc/passwd"}]}' \
    "scenes/game.json: objects[0].instance: template name '../../../etc/passwd' must be a plain path inside content/templates"
# Counts that would exhaust memory or time, and values that would silently break play.
content_case "pool of 2^31-1 copies" \
    '{"objects": [{"components": [{"type": "ObjectPooling", "pools": [{"tag": "B", "prefab": "bullet_plain", "size": 2147483647}]}]}]}' \
    "scenes/game.json: objects[0].components[0].pools[0]: size: expected an integer 1..5000"
content_case "pool of no copies" \
    '{"objects": [{"components": [{"type": "ObjectPooling", "pools": [{"tag": "B", "prefab": "bullet_plain", "size": 0}]}]}]}' \
    "scenes/game.json: objects[0].components[0].pools[0]: size: expected an integer 1..5000"
content_case "particle effect of 10^7" '{"objects": [{"components": [{"type": "ParticleEffect", "count": 10000000}]}]}' \
    "scenes/game.json: objects[0].components[0].count: expected an integer 0..5000"
content_case "fire rate 0" '{"objects": [{"components": [{"type": "AutoFiring", "spawnRate": 0}]}]}' \
    "scenes/game.json: objects[0].components[0].spawnRate: expected a number above 0"
content_case "no levels" '{"objects": [{"components": [{"type": "GameManager", "levels": []}]}]}' \
    "scenes/game.json: objects[0].components[0].levels: expected a list of at least one entry"
content_case "unlock gap 0" '{"objects": [{"components": [{"type": "LevelCompletePanelController", "levelGapsToUnlock": 0}]}]}' \
    "scenes/game.json: objects[0].components[0].levelGapsToUnlock: expected an integer 1 or more"
content_case "step longer than the bar" \
    '{"objects": [{"id": "s"}, {"components": [{"type": "StartUnlockController", "progresses": ["@s", "@s"], "levelwiseGaps": [2, 3]}]}]}' \
    "scenes/game.json: objects[1].components[0].levelwiseGaps[1]: expected an integer 1..2 (the number of progresses)"
content_case "sound clip outside the content folder" \
    '{"objects": [{"components": [{"type": "AudioSource", "clip": "../../../../etc/passwd"}]}]}' \
    "scenes/game.json: objects[0].components[0].clip: '../../../../etc/passwd' is not a plain file name inside content/sounds"
content_case "sprite outside the content folder" \
    '{"objects": [{"components": [{"type": "Image", "sprite": "../../x"}]}]}' \
    "scenes/game.json: objects[0].components[0].sprite: '../../x' is not a plain file name inside content/sprites"
# Files: only plain files inside the folder, of a bounded size.
ui=$bad/templates/ui.json
rm "$ui" && ln -s /dev/zero "$ui"
expect "template linked to an endless device" 2 "twinhand: $bad/templates/ui.json: a link to /dev/zero, outside the content folder" \
    --headless --content "$bad" --data-dir "$data"
rm "$ui" && mkfifo "$ui"
expect "template that is a pipe" 2 "twinhand: $bad/templates/ui.json: not a regular file" \
    --headless --content "$bad" --data-dir "$data"
rm "$ui" && truncate -s 5M "$ui"
expect "template of 5 MiB" 2 "twinhand: $bad/templates/ui.json: 5242880 bytes, more than the limit of 4194304 bytes (4 MiB)" \
    --headless --content "$bad" --data-dir "$data"
cp "$CONTENT/templates/ui.json" "$ui"
# A real template cut short, then missing.
head -c 3000 "$CONTENT/templates/ui.json" >"$ui"
expect "template cut short" 2 "twinhand: $bad/templates/ui.json: line" --headless --content "$bad" --data-dir "$data"
grep -qF "malformed JSON" "$WORK/err" || fail "template cut short: the line does not say \"malformed JSON\""
rm "$ui"
expect "template missing" 2 "twinhand: $bad/templates/ui.json: cannot be read" --headless --content "$bad" --data-dir "$data"
cp "$CONTENT/templates/ui.json" "$ui"
# Animator controllers are checked with the content that names them.
fade=$bad/animators/fade.json
printf '%s\n' '{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Nowhere", "exitTime": true}]}' >"$fade"
expect "broken animator controller" 2 "twinhand: $bad/animators/fade.json: transitions[0].to: no state named 'Nowhere'" \
    --headless --content "$bad" --data-dir "$data"
cp "$CONTENT/animators/fade.json" "$fade"
content_case "animator controller missing" '{"objects": [{"components": [{"type": "Animator", "controller": "nope"}]}]}' \
    "animators/nope.json: cannot be read"

# ---- levels that cannot be played: the run ends with one error naming the level (exit 1) instead
# of reloading for ever. They play on their own data directory (a run writes progress).
# level_case NAME TEXT PYTHON [screenshot]: level 1 changed by PYTHON (d is its JSON) must fail
# with TEXT, headless (or in a screenshot).
level1=$bad/templates/levels/level1.json
level_case() {
    python3 - "$level1" "$3" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
exec(sys.argv[2])
json.dump(d, open(sys.argv[1], "w"))
PY
    if [ "${4:-}" = screenshot ]; then
        expect "$1" 1 "$2" --screenshot "$WORK/x.png" --at 60 --content "$bad" --data-dir "$WORK/levels-data"
    else
        expect "$1" 1 "$2" --headless --levels 3 --content "$bad" --data-dir "$WORK/levels-data"
    fi
    cp "$CONTENT/templates/levels/level1.json" "$level1"
}
level_case "level fails before it starts" "error: level 0 (Level 1: Warm-up) failed before it started, so it cannot be played" \
    'd["children"].insert(1, {"instance": "enemy_small", "position": [0, 0, 0]})'
level_case "level fails at once after every reload" "error: level 0 (Level 1: Warm-up) failed at once again after a reload" \
    'd["children"].insert(1, {"instance": "enemy_small", "position": [0, 0, 1.5]})'
# The play button reloads the scene instead of starting the level: no level ever ends.
sed -i 's|"operation": "TapToPlayButton"|"operation": "RestartScene"|; s|"target": "@start", "component": "StartPanelController"|"target": "@fade", "component": "FunctionalScript"|' "$ui"
expect "scene reloads before a level starts" 1 "error: no level ended in 600 s of game time" \
    --headless --content "$bad" --data-dir "$WORK/levels-data"
cp "$CONTENT/templates/ui.json" "$ui"

level_case "level fails before it starts (screenshot)" "error: level 0 (Level 1: Warm-up) failed before it started" \
    'd["children"].insert(1, {"instance": "enemy_small", "position": [0, 0, 0]})' screenshot
# A control character in a level's name stays inside its one headless line.
python3 - "$level1" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
d["name"] = "Warm\u0000up\nnow"
json.dump(d, open(sys.argv[1], "w"))
PY
"$BIN" --headless --levels 1 --content "$bad" --data-dir "$WORK/levels-data" >"$WORK/out" 2>"$WORK/err" || true
grep -q '^level=.* object=Warm?up?now result=' "$WORK/out" && [ "$(grep -c '' "$WORK/out")" -eq 1 ] ||
    fail "NUL in a level name: wanted one line with object=Warm?up?now, got: $(cat -v "$WORK/out")"
cp "$CONTENT/templates/levels/level1.json" "$level1"
# A content font that cannot be used is said once, and text is drawn with the system's font.
font=$bad/fonts/DejaVuSans.ttf
if [ -e "$font" ]; then
    printf 'not a font' >"$font"
    code=0
    "$BIN" --screenshot "$WORK/font.png" --at 0.5 --content "$bad" --data-dir "$WORK/font-data" >/dev/null 2>"$WORK/err" || code=$?
    [ "$code" -eq 0 ] && [ "$(grep -c "the content's font cannot be used" "$WORK/err")" -eq 1 ] ||
        fail "rejected content font: wanted exit 0 and one warning, got exit $code: $(cat "$WORK/err")"
    cp "$CONTENT/fonts/DejaVuSans.ttf" "$font"
fi

# ---- replay files (a recording of a short run, then damaged)
code=0
"$BIN" --headless --content "$CONTENT" --data-dir "$WORK/rec" --frames 120 --record "$WORK/rec.txt" \
    >/dev/null 2>"$WORK/err" || code=$?
[ "$code" -eq 0 ] || fail "recording a replay exited with $code: $(cat "$WORK/err")"
size=$(wc -c <"$WORK/rec.txt")
head -c $((size - 3)) "$WORK/rec.txt" >"$WORK/cut.txt"
expect "replay cut short" 2 "twinhand: $WORK/cut.txt: line 125: the file ends in the middle of a line" \
    $run --replay "$WORK/cut.txt"
head -n -1 "$WORK/rec.txt" >"$WORK/cut-at-line.txt"
expect "replay cut at a line end" 2 "twinhand: $WORK/cut-at-line.txt: line 125: expected the end line; the recording was cut short" \
    $run --replay "$WORK/cut-at-line.txt"
printf 'twinhand-pointer 2\nseed 1\nfps 60\n010 270 480\n01x 270 480\nend 2\n' >"$WORK/garbled.txt"
expect "replay garbled" 2 "twinhand: $WORK/garbled.txt: line 5: expected" $run --replay "$WORK/garbled.txt"
printf 'twinhand-pointer 1\n010 270 480\n' >"$WORK/old.txt"
expect "replay of the older format" 2 "twinhand: $WORK/old.txt: line 1: a recording of an older format, without its seed and end line; record it again" \
    $run --replay "$WORK/old.txt"
expect "replay with another seed" 2 "twinhand: $WORK/rec.txt: recorded with --seed 1, not 3; leave --seed out to use the recorded one" \
    $run --replay "$WORK/rec.txt" --seed 3
tr -d '\r' <"$WORK/rec.txt" | sed 's/$/\r/' >"$WORK/crlf.txt"
code=0
"$BIN" --headless --content "$CONTENT" --data-dir "$WORK/crlf-data" --replay "$WORK/crlf.txt" >/dev/null 2>"$WORK/err" || code=$?
[ "$code" -eq 0 ] || fail "replay with Windows line ends: exit $code: $(cat "$WORK/err")"
expect "replay against a progressed store" 2 "twinhand: $WORK/rec.txt: recorded from stored level 0, but $data is at level 2; replay it with a fresh --data-dir" \
    $run --replay "$WORK/rec.txt"
expect "replay at another rate" 2 "twinhand: $WORK/rec.txt: recorded at --fps 60, not 30; leave --fps out to use the recorded one" \
    $run --replay "$WORK/rec.txt" --fps 30
expect "replay from a device" 2 "twinhand: /dev/zero: not a regular file" $run --replay /dev/zero
truncate -s 65M "$WORK/huge.txt"
expect "replay too large" 2 "twinhand: $WORK/huge.txt: 68157440 bytes is more than a recording may hold (64 MB); record a shorter run" \
    $run --replay "$WORK/huge.txt"
expect "record without headless" 2 "--record requires --headless" --record "$WORK/r.txt" --data-dir "$data" --frames 10
expect "record to a full disk" 1 "twinhand: /dev/full: the recording cannot be written (No space left on device)" \
    --headless --content "$CONTENT" --data-dir "$WORK/rec-full" --frames 600 --record /dev/full
expect "record unwritable" 2 "twinhand: $WORK/none/rec.txt: cannot be written" $run --record "$WORK/none/rec.txt"

check_store "flags, content and replays" "$data"

# ---- settings.db and the data directory
damaged=$WORK/damaged
mkdir -p "$damaged"
head -c 8192 /dev/urandom >"$damaged/settings.db"
cp "$damaged/settings.db" "$WORK/garbage"
expect "damaged settings.db" 0 "settings: $damaged/settings.db is damaged" \
    --headless --content "$CONTENT" --data-dir "$damaged" --frames 60
kept=$(ls "$damaged" | grep -c '^settings\.db\.corrupt-' || true)
[ "$kept" -eq 1 ] || fail "damaged settings.db: $kept files kept aside, wanted 1"
cmp -s "$WORK/garbage" "$damaged"/settings.db.corrupt-* || fail "damaged settings.db: the kept file differs from the damaged one"
python3 -c "import sqlite3, sys; sqlite3.connect(sys.argv[1]).execute('SELECT key FROM settings').fetchall()" \
    "$damaged/settings.db" || fail "damaged settings.db: no fresh settings.db was made"

# Values of the wrong type: read when exact, else the default with one warning and a copy kept.
typed=$WORK/typed
mkdir -p "$typed"
python3 - "$typed/settings.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL)")
db.executemany("INSERT INTO settings VALUES (?, ?)", [("Coins", "lots"), ("CurrentLevel", 2.0), ("LastProg", 99)])
db.commit()
PY
expect "stored value of the wrong type" 0 "settings: \"Coins\" in $typed/settings.db holds the text 'lots', not an integer" \
    --headless --content "$CONTENT" --data-dir "$typed" --frames 60
kept=$(ls "$typed" | grep -c '^settings\.db\.corrupt-' || true)
[ "$kept" -eq 1 ] || fail "stored value of the wrong type: $kept copies kept aside, wanted 1"
python3 - "$typed"/settings.db.corrupt-* <<'PY' || fail "stored value of the wrong type: the kept copy lost the value"
import sqlite3, sys
sys.exit(0 if dict(sqlite3.connect(sys.argv[1]).execute("SELECT key, value FROM settings")).get("Coins") == "lots" else 1)
PY

unreadable=$WORK/unreadable
mkdir -p "$unreadable/settings.db"  # a folder where the file should be: unreadable even for root
expect "settings.db not a file" 0 "settings: cannot open $unreadable/settings.db" \
    --headless --content "$CONTENT" --data-dir "$unreadable" --frames 60
[ -d "$unreadable/settings.db" ] || fail "settings.db not a file: the folder was moved or removed"

events=$WORK/events
seed_store "$events"
mkdir "$events/events.jsonl"
expect "events.jsonl not a file" 2 "twinhand: $events/events.jsonl: cannot be opened for writing (Is a directory)" \
    --headless --content "$CONTENT" --data-dir "$events" --frames 60
check_store "events.jsonl not a file" "$events"
# A last line cut by a full disk is dropped before the next run appends.
cut=$WORK/cut-events
seed_store "$cut"
printf '{"event":"level_started","level":"2"}\n{"event":"lev' >"$cut/events.jsonl"
"$BIN" --headless --levels 1 --content "$CONTENT" --data-dir "$cut" >/dev/null 2>&1 || fail "cut events.jsonl: the run failed"
python3 -c 'import json, sys; [json.loads(l) for l in open(sys.argv[1])]' "$cut/events.jsonl" ||
    fail "cut events.jsonl: a cut line stayed inside the file"

printf 'x' >"$WORK/plainfile"
expect "data directory is a file" 2 "choose a writable data directory with --data-dir DIR" \
    --headless --content "$CONTENT" --data-dir "$WORK/plainfile" --frames 60

if [ "$(id -u)" -eq 0 ]; then
    echo "skip unreadable settings.db and read-only data directory: running as root, where file permissions do not apply"
else
    locked=$WORK/locked
    seed_store "$locked"
    chmod 000 "$locked/settings.db"
    expect "unreadable settings.db" 0 "settings: cannot open $locked/settings.db" \
        --headless --content "$CONTENT" --data-dir "$locked" --frames 60
    chmod 644 "$locked/settings.db"
    check_store "unreadable settings.db" "$locked"
    chmod 555 "$locked"
    expect "read-only data directory" 2 "$locked: the data directory is not writable" \
        --headless --content "$CONTENT" --data-dir "$locked" --frames 60
    chmod 755 "$locked"
    check_store "read-only data directory" "$locked"
    touch "$locked/twinhand.lock" && chmod 444 "$locked/twinhand.lock"
    # The lock file holds nothing: one left read-only is locked as well.
    "$BIN" --headless --content "$CONTENT" --data-dir "$locked" --frames 60 >/dev/null 2>"$WORK/err" ||
        fail "read-only lock file: the run failed: $(cat "$WORK/err")"
fi

[ "$failures" -eq 0 ] || { echo "bad_input: $failures case(s) failed" >&2; exit 1; }
echo "bad_input: all cases behave"
