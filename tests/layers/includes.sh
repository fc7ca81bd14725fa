#!/bin/sh
# Every library sees all of src/, so the compiler cannot hold the engine to its layers; this check
# does. The layering is CMakeLists.txt's: each engine module's DEPS (the modules it builds on and
# the libraries it links) and HEADERS (system headers it uses without linking anything), which
# the configure step writes as a table (build/engine_layers.txt). A folder under src/engine
# includes its own headers, those of the folders it builds on (and what they build on in turn),
# the standard library, GLM and the headers of its own libraries. No engine file includes
# gameplay, and no engine code names the game's things (see gameplay words below).
# Usage: includes.sh SOURCE_DIR LAYER_TABLE
set -u
src=${1:?source dir}/src
table=${2:?layer table (written by the configure step as build/engine_layers.txt)}
[ -d "$src/engine" ] || { echo "includes: no folder $src/engine"; exit 2; }
[ -s "$table" ] || { echo "includes: no layer table $table; configure the build (scripts/build) first"; exit 2; }

status=0
grep -rnE '^[[:space:]]*#[[:space:]]*include' "$src/engine" | awk -v tablefile="$table" -v root="$src/" '
BEGIN {
  # The headers each library of a DEPS or HEADERS list provides.
  lib["glm::glm"] = "glm/"
  lib["nlohmann_json::nlohmann_json"] = "nlohmann/"
  lib["PkgConfig::BULLET"] = "(bt[A-Za-z]+\\.h|BulletCollision/|BulletDynamics/|LinearMath/)"
  lib["PkgConfig::SDL2"] = "(SDL[A-Za-z_]*\\.h|SDL2/)"
  lib["SQLite::SQLite3"] = "sqlite3\\.h"
  lib["PkgConfig::EPOXY"] = "(GLES3/|epoxy/)"
  lib["emscripten"] = "emscripten/"
  lib["posix"] = "(fcntl\\.h|stdlib\\.h|unistd\\.h|sys/)"
  lib["stb"] = "stb/"
  while ((getline row < tablefile) > 0) {
    if (row ~ /^#/ || split(row, col, "|") != 3) continue
    folder = col[1]; gsub(/ /, "", folder)
    known[folder] = 1; direct[folder] = col[2]; rows++
    libs[folder] = "^<([a-z_]+|glm/.*|experimental/.*"
    k = split(col[3], names, " ")
    for (j = 1; j <= k; j++) {
      if (!(names[j] in lib)) {
        print tablefile ": " folder " uses " names[j] ", whose headers tests/layers/includes.sh does not know; add it to lib[]"
        fatal = 1; exit 2
      }
      libs[folder] = libs[folder] "|" lib[names[j]] ".*"
    }
    libs[folder] = libs[folder] ")>$"
  }
  if (rows == 0) { print tablefile ": no rows"; fatal = 1; exit 2 }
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
  split("game app", g, " ")
  for (j in g) gameplay[g[j]] = 1
  bad = 0
}
{
  colon = index($0, ":"); file = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
  colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", text); sub(/[ \t]*(\/\/.*)?$/, "", text)
  where = "src/" substr(file, length(root) + 1)
  folder = where; sub(/^src\/engine\//, "", folder); sub(/\/.*/, "", folder)
  if (!(folder in known)) {
    if (!(folder in unknown)) print "src/engine/" folder " is in no engine module; add it to a twinhand_module line of CMakeLists.txt"
    unknown[folder] = 1; bad = 1; next
  }
  if (text ~ /^"/) {
    target = text; gsub(/"/, "", target)
    top = target; sub(/\/.*/, "", top)
    if (top == "engine") {
      other = target; sub(/^engine\//, "", other); sub(/\/.*/, "", other)
      if (index(reach[folder], " " other " ") == 0) {
        print where ":" line ": includes " text ", but " folder " may include only" reach[folder] "(the layers at or below it in the DEPS of CMakeLists.txt)"
        bad = 1
      }
    } else if (top in gameplay) {
      print where ":" line ": includes " text ", but the engine never includes gameplay (src/" top ")"
      bad = 1
    } else {
      print where ":" line ": includes " text "; name engine headers from src/ as \"engine/<folder>/...\""
      bad = 1
    }
  } else if (text !~ libs[folder]) {
    print where ":" line ": includes " text ", but " folder " may use only the standard library, GLM and the libraries in its DEPS and HEADERS in CMakeLists.txt"
    bad = 1
  }
}
END {
  if (fatal) exit 2
  if (bad) exit 1
  print "every engine folder includes only itself, the layers below it and its own libraries; none includes gameplay"
}' || status=$?

# Gameplay words: the engine's code (its names, and its strings that are one name, such as the
# names content uses) never says road, kerb, enemy, gate... Each name is split into its words
# (camelCase, PascalCase, snake_case) and each word is held to the list; comments and sentences in
# strings are prose and may give the game as an example. Left out of the list because the engine
# has a meaning of its own for them: level (log level, level of detail, the analytics SDK's level
# events), coin and score (the analytics events' fields, a built-in sprite), bullet (the physics
# library), hand, finish, kill, track, pool.
words='road|kerb|lane|enemy|enemies|gate|gun|crowd|spawner|player|upgrade|reward|wardrobe|outfit|multiplier|multplier|tutorial'
# shellcheck disable=SC2046 # the paths are src/engine/..., without spaces
awk -v root="$src/" -v words="$words" '
function report(name, word) {
  print "src/" substr(FILENAME, length(root) + 1) ":" FNR ": names " name " (\"" word "\" is the game'"'"'s); the engine knows nothing of the game: move it to src/game, or name it for what the engine does"
  bad = 1
}
# Every word of an identifier: split at "_" and where case changes (kerbStripe, LevelTheme, HTTPRoad).
function check(name,   n, i, c, prev, next_, part, low) {
  if (tolower(name) !~ stems) return
  part = ""; n = length(name)
  for (i = 1; i <= n + 1; i++) {
    c = i <= n ? substr(name, i, 1) : "_"
    prev = i > 1 ? substr(name, i - 1, 1) : ""
    next_ = i < n ? substr(name, i + 1, 1) : ""
    if (c == "_" || (c ~ /[A-Z]/ && (prev ~ /[a-z0-9]/ || (prev ~ /[A-Z]/ && next_ ~ /[a-z]/)))) {
      low = tolower(part)
      if (low ~ whole) report(name, low)
      part = ""
    }
    if (c != "_") part = part c
  }
}
BEGIN { stems = "(" words ")"; whole = "^(" words ")s?$"; bad = 0 }
FNR == 1 { block = 0; raw = "" }
{
  s = $0; code = ""
  while (s != "") {
    if (block) { i = index(s, "*/"); if (!i) break; s = substr(s, i + 2); block = 0; continue }
    if (raw != "") { i = index(s, raw); if (!i) break; s = substr(s, i + length(raw)); raw = ""; continue }
    if (!match(s, /\/\/|\/\*|R"[^(" ]*\(|"|'"'"'/)) { code = code " " s; break }
    code = code " " substr(s, 1, RSTART - 1); tok = substr(s, RSTART, RLENGTH); s = substr(s, RSTART + RLENGTH)
    if (tok == "//") break
    if (tok == "/*") { block = 1; continue }
    if (tok ~ /^R/) { raw = ")" substr(tok, 3, length(tok) - 3) "\""; continue }  # a raw string: shader text
    if (tok == "'"'"'") { if (match(s, /^(\\.|[^\\'"'"'])*'"'"'/)) s = substr(s, RLENGTH + 1); continue }
    if (match(s, /^(\\.|[^\\"])*"/)) { text = substr(s, 1, RLENGTH - 1); s = substr(s, RLENGTH + 1) } else { text = s; s = "" }
    if (text ~ /^[A-Za-z_][A-Za-z0-9_]*$/) code = code " " text  # a name in quotes (content, files)
  }
  k = split(code, names, /[^A-Za-z0-9_]+/)
  for (j = 1; j <= k; j++) if (names[j] ~ /^[A-Za-z_]/) check(names[j])
}
END {
  if (bad) exit 1
  print "no engine code names the game'"'"'s things"
}' $(find "$src/engine" -type f \( -name '*.h' -o -name '*.cpp' \) | sort) || {
  code=$?
  [ "$code" -gt "$status" ] && status=$code
}
exit "$status"
