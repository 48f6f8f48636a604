#!/usr/bin/env bash
# Builds what the show needs (the program and its pictures and music, no
# tests or benchmarks) and plays it in a window. Arguments go to the
# program: see ../bin/demo --help; any argument it does not know brings up
# the sound set-up first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target demo -j "$(nproc 2>/dev/null || echo 2)"
exec "$root/build/bin/demo" "$@"
