#!/usr/bin/env bash
# The threads under ThreadSanitizer: the banded fills and table passes, the
# music rendered ahead and the export, each on a short stretch of the show.
# tsan-check.sh [BUILD_DIR]; any report fails the script.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-$root/build-tsan}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEMO_TSAN=ON -DDEMO_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target raster_tests sound_playback_tests demo-tool
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}"
"$dir/bin/raster_tests" --gtest_filter='Band*:RowBands*'
(cd "$dir/data" && "$dir/bin/sound_playback_tests")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$dir/data"
# Every scene that draws in bands, a few hundred refreshes each, on 3 threads.
for steps in 3 5 6 7 11 12; do
  ../bin/demo-tool export "$out/steps$steps.y4m" --steps "$steps" --to 300 --threads 3 >/dev/null
done
if command -v ffmpeg >/dev/null; then
  ../bin/demo-tool export "$out/show.mp4" --steps 3 --to 200 --threads 3 >/dev/null
fi
echo "tsan-check: no reports"
