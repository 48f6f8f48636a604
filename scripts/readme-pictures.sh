#!/usr/bin/env bash
# Writes the README's pictures again from a finished build: one frame of each
# scene (by `demo-tool png` at a refresh inside the step, from the timeline)
# and the contact sheet of all 25 generated pictures.
# readme-pictures.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
tool="$build/bin/demo-tool"
cd "$build/data"

# Step, file, and where in the step the frame is taken (a share of its length).
frames=(
  "3 boat_on_water 0.7"
  "5 boat_over_pattern 0.5"
  "6 boat_and_bubbles 0.05"
  "7 vortex 0.5"
  "11 mosaic-blocks 0.33"
  "11 mosaic-swirl 0.8"
  "12 dome 0.4"
)
timeline=$("$tool" timeline 2>/dev/null | grep -E '^[0-9]+ "')
for entry in "${frames[@]}"; do
  read -r step name share <<<"$entry"
  read -r first last < <(awk -v s="$step" '$1 == s { print $(NF-2), $(NF-1) }' <<<"$timeline")
  refresh=$(awk -v f="$first" -v l="$last" -v p="$share" 'BEGIN { printf "%d", f + (l - f) * p }')
  "$tool" png "$refresh" "$root/docs/scenes/$name.png" >/dev/null
  echo "docs/scenes/$name.png: refresh $refresh"
done
"$build/bin/artgen" "$(mktemp -d)" --sheet "$root/docs/artwork/contact-sheet.png" >/dev/null
echo "docs/artwork/contact-sheet.png"
