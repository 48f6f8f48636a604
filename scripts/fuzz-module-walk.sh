#!/usr/bin/env bash
# Fuzzes the module structure walk: builds its libFuzzer target with clang
# (with AddressSanitizer and UndefinedBehaviorSanitizer) in the fuzzing build
# directory and runs it for the given number of seconds (default 20). The
# seeds are the show's own generated module and variants of it made here:
# cut short at a few places (inside the header, the patterns, the
# instruments, the last sample) and with a stated size or count made huge.
# Fails on any crash, hang, leak or sanitizer report; the input that caused
# it is left in the build directory's module-walk-artifacts/.
#   scripts/fuzz-module-walk.sh [SECONDS] [extra libFuzzer options...]
# The build directory is build-fuzz, or $DEMO_FUZZ_BUILD.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
shift || true
. "$root/scripts/fuzz-lib.sh"

fuzz_build module_walk_fuzzer demo_data
module=$build/data/treo2.xm
size=$(stat -c %s "$module")

# The seeds are made afresh from the module each run; new inputs go to a
# corpus of the build's own.
seeds=$build/module-walk-seeds
rm -rf "$seeds"
mkdir -p "$seeds"
cp "$module" "$seeds/whole.xm"
for cut in 16 60 79 336 400 2000 20000 $((size / 2)) $((size - 1)); do
  head -c "$cut" "$module" >"$seeds/cut-$cut.xm"
done
# Little-endian fields of the header: its size (60), channels (68),
# patterns (70), instruments (72); then the first pattern's packed size
# (the header ends at 60 + its size; the packed size is 7 bytes in).
header=$(od -An -tu4 -j60 -N4 "$module" | tr -d ' ')
for field in "60 4 header" "68 2 channels" "70 2 patterns" "72 2 instruments" \
  "$((60 + header + 7)) 2 packed"; do
  read -r offset bytes name <<<"$field"
  cp "$module" "$seeds/huge-$name.xm"
  head -c "$bytes" /dev/zero | tr '\0' '\377' |
    dd of="$seeds/huge-$name.xm" bs=1 seek="$offset" conv=notrunc status=none
done

fuzz_run module-walk "$seconds" "$size" "$@" "$seeds"
