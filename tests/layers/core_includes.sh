#!/bin/sh
# Core is the bottom layer: its files include only core's own headers, the standard library, GLM
# and the browser's emscripten header (its web/ main loop), never another engine folder, JSON or
# a device library. Usage: core_includes.sh SOURCE_DIR
set -u
core=${1:?source dir}/src/platform/core
[ -d "$core" ] || { echo "core_includes: no folder $core"; exit 2; }
bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$core" |
  grep -vE '#[[:space:]]*include[[:space:]]*("platform/core/[^"]+"|<[a-z_]+>|<(glm|emscripten|experimental)/[^>]+>)')
if [ -n "$bad" ]; then
  echo "core may include only core, the standard library and GLM; move what needs these includes up a layer:"
  echo "$bad"
  exit 1
fi
echo "core includes only core, the standard library and GLM"
