#!/bin/sh
# Every library sees all of src/, so the compiler cannot hold the engine to its layers; this check
# does. The table is the intended layering (the libraries' DEPS in CMakeLists.txt): a folder under
# src/platform includes its own headers, those of the folders it builds on (and what they build on
# in turn), the standard library, GLM and the device libraries listed for it. No engine file
# includes gameplay. Usage: includes.sh SOURCE_DIR
set -u
src=${1:?source dir}/src
[ -d "$src/platform" ] || { echo "includes: no folder $src/platform"; exit 2; }

# folder    | builds on               | device libraries
layers='
core        |                         | web
content     | core                    | json
tween       | core                    |
physics     | content                 | bullet
animation   | content                 |
effects     | content                 |
input       | core                    | sdl
audio       | content                 | sdl
storage     | core                    | sqlite posix web
analytics   | core                    |
haptics     | core                    | sdl web
ui          | content animation       |
render      | ui effects input        | sdl gl stb
'

grep -rnE '^[[:space:]]*#[[:space:]]*include' "$src/platform" | awk -v layers="$layers" -v root="$src/" '
BEGIN {
  lib["web"] = "emscripten/"
  lib["json"] = "nlohmann/"
  lib["bullet"] = "(bt[A-Za-z]+\\.h|BulletCollision/|BulletDynamics/|LinearMath/)"
  lib["sdl"] = "(SDL[A-Za-z_]*\\.h|SDL2/)"
  lib["sqlite"] = "sqlite3\\.h"
  lib["posix"] = "(fcntl\\.h|stdlib\\.h|unistd\\.h|sys/)"
  lib["gl"] = "(GLES3/|epoxy/)"
  lib["stb"] = "stb/"
  n = split(layers, row, "\n")
  for (i = 1; i <= n; i++) {
    if (split(row[i], col, "|") != 3) continue
    folder = col[1]; gsub(/ /, "", folder)
    known[folder] = 1; direct[folder] = col[2]
    libs[folder] = "^<([a-z_]+|glm/.*|experimental/.*"
    k = split(col[3], names, " ")
    for (j = 1; j <= k; j++) libs[folder] = libs[folder] "|" lib[names[j]] ".*"
    libs[folder] = libs[folder] ")>$"
  }
  # A folder may include what it builds on, and what that builds on in turn.
  for (folder in known) {
    split("", seen); todo = folder; reach[folder] = " "
    while (todo != "") {
      k = split(todo, next_, " "); todo = ""
      for (j = 1; j <= k; j++) {
        if (next_[j] in seen) continue
        seen[next_[j]] = 1; reach[folder] = reach[folder] next_[j] " "; todo = todo " " direct[next_[j]]
      }
    }
  }
  split("flow player shooting enemies ui audio app", g, " ")
  for (j in g) gameplay[g[j]] = 1
  bad = 0
}
{
  colon = index($0, ":"); file = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
  colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", text); sub(/[ \t]*(\/\/.*)?$/, "", text)
  where = "src/" substr(file, length(root) + 1)
  folder = where; sub(/^src\/platform\//, "", folder); sub(/\/.*/, "", folder)
  if (!(folder in known)) {
    if (!(folder in unknown)) print "src/platform/" folder " has no row in the layer table of tests/layers/includes.sh; add one"
    unknown[folder] = 1; bad = 1; next
  }
  if (text ~ /^"/) {
    target = text; gsub(/"/, "", target)
    top = target; sub(/\/.*/, "", top)
    if (top == "platform") {
      other = target; sub(/^platform\//, "", other); sub(/\/.*/, "", other)
      if (index(reach[folder], " " other " ") == 0) {
        print where ":" line ": includes " text ", but " folder " may include only" reach[folder] "(the layers at or below it)"
        bad = 1
      }
    } else if (top in gameplay) {
      print where ":" line ": includes " text ", but the engine never includes gameplay (src/" top ")"
      bad = 1
    } else {
      print where ":" line ": includes " text "; name engine headers from src/ as \"platform/<folder>/...\""
      bad = 1
    }
  } else if (text !~ libs[folder]) {
    print where ":" line ": includes " text ", but " folder " may use only the standard library, GLM and the device libraries in its row of tests/layers/includes.sh"
    bad = 1
  }
}
END {
  if (bad) exit 1
  print "every engine folder includes only itself, the layers below it and its own libraries; none includes gameplay"
}'
