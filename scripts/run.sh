#!/usr/bin/env bash
# Builds the show and plays it in a window. Arguments go to the program:
# any argument brings up the sound set-up first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root/build/data"
exec ../bin/demo "$@"
