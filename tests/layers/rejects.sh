#!/bin/sh
# The layer check against small trees, each with one include or one line of code, and the layer
# table the configure step wrote: what it must let through and what it must reject, with the
# reason it gives.
# Usage: rejects.sh LAYER_TABLE
set -u
table=${1:?layer table (build/engine_layers.txt)}
check=$(dirname "$0")/includes.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# expect_code STATUS MESSAGE FILE LINE: a tree whose only engine file FILE holds LINE; the check
# must end with STATUS and print MESSAGE (an ERE; "" for any).
expect_code() {
  status=$1 message=$2 file=$3 line=$4
  tree=$work/tree
  rm -rf "$tree" && mkdir -p "$tree/src/$(dirname "$file")"
  printf '%s\n' "$line" >"$tree/src/$file"
  out=$("$check" "$tree" "$table" 2>&1)
  got=$?
  if [ "$got" != "$status" ] || ! printf '%s\n' "$out" | grep -qE "$message"; then
    echo "FAIL: $file holding $line: exit $got, expected $status and /$message/; it said:"
    printf '%s\n' "$out" | sed 's/^/    /'
    failed=1
  fi
}
# expect STATUS MESSAGE FILE INCLUDE: the same for the line "#include INCLUDE".
expect() { expect_code "$1" "$2" "$3" "#include $4"; }

# Allowed: its own folder, the layers below (directly and in turn), the standard library, GLM,
# its own libraries and system headers.
expect 0 "" engine/core/a.cpp '"engine/core/world.h"'
expect 0 "" engine/core/a.cpp '<vector>'
expect 0 "" engine/physics/a.cpp '<glm/vec3.hpp>'
expect 0 "" engine/render/a.cpp '"engine/core/world.h"'
expect 0 "" engine/render/a.cpp '"engine/animation/animator.h"'
expect 0 "" engine/physics/a.cpp '<btBulletCollisionCommon.h>'
expect 0 "" engine/storage/a.cpp '<unistd.h>'
expect 0 "" engine/render/a.cpp '<stb/stb_image_write.h>'
expect 0 "" engine/loop/web/a.cpp '<emscripten/emscripten.h>'

# Rejected: a layer above or beside, gameplay, a path not from src/, another module's library, a
# folder no module builds.
expect 1 'src/engine/core/a.cpp:1: includes "engine/render/renderer.h", but core may include only' \
  engine/core/a.cpp '"engine/render/renderer.h"'
expect 1 'but content may include only' engine/content/a.cpp '"engine/physics/collider.h"'
expect 1 'but render may include only' engine/render/a.cpp '"engine/tween/tweens.h"'
expect 1 'but ui may include only' engine/ui/a.h '"engine/render/ui_pass.h"'
expect 1 'the engine never includes gameplay \(src/game\)' engine/core/a.cpp '"game/player/gun_movement.h"'
expect 1 'name engine headers from src/' engine/core/a.cpp '"world.h"'
expect 1 'physics may use only the standard library' engine/physics/a.cpp '<SDL.h>'
expect 1 'core may use only the standard library' engine/core/a.cpp '<sqlite3.h>'
expect 1 'src/engine/gizmos is in no engine module' engine/gizmos/a.cpp '<vector>'

# Gameplay words in the engine's names and one-name strings, whatever their case or place in the
# name; prose (comments, sentences in strings, shader text) and words that only contain one pass.
game_word='the engine knows nothing of the game'
expect_code 1 "src/engine/render/a.cpp:1: names roadWidth \(\"road\" is the game's\); $game_word" \
  engine/render/a.cpp 'float roadWidth = 7;'
expect_code 1 '"kerb" is the game' engine/render/a.cpp 'const char* slot = "kerbStripe";'
expect_code 1 '"enemies" is the game' engine/physics/a.h 'struct Enemies {};'
expect_code 1 '"gate" is the game' engine/core/a.cpp 'int HTTPGate;'
expect_code 1 '"gun" is the game' engine/ui/a.cpp 'int gun_count; /* a comment */'
expect_code 1 '"players" is the game' engine/core/a.cpp 'auto x = R"(vec4 a;)"; int players;'
expect_code 0 "" engine/render/a.cpp 'int broadcast, gateway; // beside the road, the kerb, the enemy'
expect_code 0 "" engine/render/a.cpp 'log.Info("the gun fires"); char q = '"'\"'"'; /* crowd */'
expect_code 0 "" engine/render/a.cpp 'auto shader = R"(uniform vec4 road;)";'
expect_code 0 "" engine/core/a.cpp 'int levelOfDetail, coins; // words the engine has a meaning of its own for'

# A table naming a library whose headers the check does not know is a fault of its own.
printf 'core |  | glm::glm Unknown::Lib\n' >"$work/odd_table.txt"
mkdir -p "$work/tree2/src/engine/core" && printf '#include <vector>\n' >"$work/tree2/src/engine/core/a.cpp"
out=$("$check" "$work/tree2" "$work/odd_table.txt" 2>&1)
got=$?
if [ "$got" != 2 ] || ! printf '%s\n' "$out" | grep -q 'Unknown::Lib'; then
  echo "FAIL: a table with an unknown library: exit $got ($out)"
  failed=1
fi

[ "$failed" = 0 ] && echo "the layer check lets the layering through and rejects each kind of violation"
exit "$failed"
