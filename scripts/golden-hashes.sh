#!/usr/bin/env bash
# Writes tests/show/golden_hashes.txt again from a finished build: the
# `demo-tool hashes` value at five refreshes of every step (its first, its
# last and three between). Run it after changing a picture, a scene or the
# music on purpose, and commit the table with the change.
# golden-hashes.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tool="$build/bin/demo-tool"
out="$root/tests/show/golden_hashes.txt"
cd "$build/data"

names=$(mktemp)
hashes=$(mktemp)
trap 'rm -f "$names" "$hashes"' EXIT
# Timeline lines: STEP "NAME" FIRST LAST FRAMES.
"$tool" timeline | sed -n 's/^\([0-9]\+\) "\([^"]*\)" .*/\1 \2/p' >"$names"
"$tool" hashes | grep -E '^[0-9]+ [0-9]+ [0-9a-f]{16}$' >"$hashes"

{
  echo "# demo-tool hashes at five refreshes of every step of the show:"
  echo "# REFRESH STEP HASH NAME. Written by scripts/golden-hashes.sh; run it again"
  echo "# when a frame changes on purpose."
  awk 'NR == FNR { step = $1; $1 = ""; name[step] = substr($0, 2); next }
       { rows[$2] = rows[$2] " " FNR; line[FNR] = $0 }
       END {
         for (s = 1; s in name; ++s) {
           n = split(substr(rows[s], 2), at, " ")
           for (k = 0; k <= 4; ++k) {
             i = at[1 + int(k * (n - 1) / 4)]
             if (!(i in done)) print line[i], name[s]
             done[i] = 1
           }
         }
       }' "$names" "$hashes"
} >"$out"
echo "wrote $(grep -vc '^#' "$out") hashes to $out"
