#!/usr/bin/env bash
# The browser build's render speed against the native build's: demo-tool
# bench for node (from scripts/build-web.sh) and the native tool on one fill
# thread, run in turn in the native data folder, and the ratio of their best
# render times. The browser build has no threads, so its music is rendered
# on the same thread as the show, where the native tool renders it ahead.
#   node_ratio.sh [RUNS]    DEMO_WEB_BUILD, DEMO_NATIVE_BUILD as for build-web.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
web=${DEMO_WEB_BUILD:-$root/build-web}
native=${DEMO_NATIVE_BUILD:-$root/build}
runs=${1:-3}
seconds() { grep -oE 'rendered in [0-9.]+ s' | grep -oE '[0-9.]+'; }
cd "$native/data"
best_node=999 best_native=999
for ((i = 0; i < runs; ++i)); do
  n=$(node "$web/tool/demo-tool.js" bench 2>&1 | seconds)
  c=$("$native/bin/demo-tool" bench --threads 1 2>&1 | seconds)
  echo "run $((i + 1)): node $n s, native $c s"
  best_node=$(echo "$n $best_node" | awk '{print ($1 < $2) ? $1 : $2}')
  best_native=$(echo "$c $best_native" | awk '{print ($1 < $2) ? $1 : $2}')
done
echo "best: node $best_node s, native $best_native s, ratio" \
  "$(echo "$best_node $best_native" | awk '{printf "%.2f", $1 / $2}')"
