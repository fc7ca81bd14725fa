#!/bin/sh
# The game finds its content at run time, wherever it is put: in the installed layout
# (bin/twinhand with share/twinhand/content), with content/ beside the program, or from
# $TWINHAND_CONTENT; with none of them it says where it looked. --version prints the version.
TEST=installed_layout
. "$(dirname "$0")/lib/common.sh"
unset TWINHAND_CONTENT

"$BIN" --version | grep -Eq '^twinhand [0-9]+\.[0-9]+\.[0-9]+ \(linux\)$' || fail "--version does not print 'twinhand X.Y.Z (linux)'"

play_level() {  # program -> fails unless it plays one level from its own content
    out=$("$1" --headless --levels 1 --data-dir "$WORK/data-$2" 2>"$WORK/err-$2") ||
        { cat "$WORK/err-$2" >&2; fail "$2: the moved game did not play"; }
    echo "$out" | grep -q '^level=0 object=.* result=' || fail "$2: no level line: $out"
}

mkdir -p "$WORK/prefix/bin" "$WORK/prefix/share/twinhand" "$WORK/beside"
cp "$BIN" "$WORK/prefix/bin/twinhand"
cp -R "$CONTENT" "$WORK/prefix/share/twinhand/content"
play_level "$WORK/prefix/bin/twinhand" installed

cp "$BIN" "$WORK/beside/twinhand"
cp -R "$CONTENT" "$WORK/beside/content"
play_level "$WORK/beside/twinhand" beside

mkdir -p "$WORK/alone"
cp "$BIN" "$WORK/alone/twinhand"
TWINHAND_CONTENT=$CONTENT play_level "$WORK/alone/twinhand" environment

unset TWINHAND_CONTENT
code=0
(cd "$WORK" && "$WORK/alone/twinhand" --headless --levels 1 --data-dir "$WORK/data-none") >/dev/null 2>"$WORK/err" || code=$?
[ "$code" -eq 2 ] || fail "a game without content exited with $code, not 2"
grep -q "no content found (looked in $WORK/alone/content, " "$WORK/err" || fail "the error does not say where it looked: $(cat "$WORK/err")"
echo "ok - installed, beside the program and from the environment; a game without content exits 2"
