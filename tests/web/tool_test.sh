#!/usr/bin/env bash
# demo-tool for node against the native tool, both run in the data folder:
# the same output, the same exit code and, for a WAV, the same bytes. The
# output is both streams joined: the native tool's data commands send the
# program's messages to standard error, which node's file descriptors cannot
# be made to do, so there they follow the data on standard output.
#   tool_test.sh NODE_TOOL_JS NATIVE_TOOL DATA_DIR CASE
set -euo pipefail
node_tool=$(realpath "$1") native_tool=$(realpath "$2") data=$3 name=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A cases=(
  [hashes]="hashes"
  [wav]="run --wav WAV"
  [esc-on-a-slow-machine]="run --keys 27@1500 --refreshes-per-frame 2"
  [midnight]="timeline --start-ticks 0x17FF00"
)
# The environment of a case, for both sides: the program's settings reach
# node as they reach the native tool, non-ASCII text as its UTF-8 bytes.
declare -A environments=(
  [inject-failure]="DEMO_INJECT_FAILURE=display"
  [utf8-contact]="DEMO_CONTACT1=été"
)
cases[inject-failure]="run --steps 1"
cases[utf8-contact]="run"
[[ -n ${cases[$name]:-} ]] || { echo "tool_test: no case '$name'" >&2; exit 2; }

cd "$data"
run() {  # run SIDE COMMAND...: stdout, exit code and WAV under $work/SIDE
  local side=$1
  shift
  local args=${cases[$name]//WAV/$work/$side.wav}
  set +e
  env ${environments[$name]:-} "$@" $args >"$work/$side.out" 2>"$work/$side.err"
  echo $? >"$work/$side.code"
  cat "$work/$side.err" >>"$work/$side.out"
  set -e
}
run native "$native_tool"
run node node "$node_tool"

status=0
for part in code out; do
  if ! cmp -s "$work/native.$part" "$work/node.$part"; then
    echo "tool_test: $name: the ${part/out/output} differs from native" >&2
    diff <(head -c 4000 "$work/native.$part") <(head -c 4000 "$work/node.$part") | head -20 >&2 || true
    status=1
  fi
done
if [[ -f $work/native.wav ]] && ! cmp "$work/native.wav" "$work/node.wav"; then
  echo "tool_test: $name: the WAV differs from native" >&2
  status=1
fi
[[ $status -eq 0 ]] && echo "tool_test: $name: same as native ($(wc -l <"$work/node.out") lines, exit code $(cat "$work/node.code"))"
cat "$work/node.err" >&2
exit $status
