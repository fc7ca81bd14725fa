#!/bin/sh
# The command-line game built for node prints the same per-level lines as the native build for
# the same flags: the same game on two platforms.
# usage: node_headless.sh NATIVE_TWINHAND NODE_TWINHAND_JS CONTENT_DIR
set -eu
native=$1 node_build=$2 content=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0
for seed in 1 7 42; do
  "$native" --headless --levels 5 --seed "$seed" --content "$content" --data-dir "$dir/native-$seed" >"$dir/native-$seed.txt"
  node --no-experimental-fetch "$node_build" --headless --levels 5 --seed "$seed" --content "$content" \
    --data-dir "$dir/node-$seed" >"$dir/node-$seed.txt"
  if [ "$(wc -l <"$dir/native-$seed.txt")" -ne 5 ] || ! cmp -s "$dir/native-$seed.txt" "$dir/node-$seed.txt"; then
    echo "FAIL - node and native headless lines differ for --seed $seed:"
    diff "$dir/native-$seed.txt" "$dir/node-$seed.txt" || true
    status=1
  else
    echo "ok - node and native headless lines agree for --seed $seed (5 levels)"
  fi
done
exit $status
