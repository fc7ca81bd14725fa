#!/bin/sh
# ui lies below render: its files include only ui's own headers, the layers it builds on (core,
# content, animation) and the standard library, never render or a device library; render draws
# the canvases. Usage: ui_includes.sh SOURCE_DIR
set -u
ui=${1:?source dir}/src/platform/ui
[ -d "$ui" ] || { echo "ui_includes: no folder $ui"; exit 2; }
bad=$(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$ui" |
  grep -vE '#[[:space:]]*include[[:space:]]*("platform/(ui|core|content|animation)/[^"]+"|<[a-z_]+>|<glm/[^>]+>)')
if [ -n "$bad" ]; then
  echo "ui may include only ui, core, content, animation, the standard library and GLM; what needs more belongs in render:"
  echo "$bad"
  exit 1
fi
echo "ui includes only ui, core, content, animation, the standard library and GLM"
