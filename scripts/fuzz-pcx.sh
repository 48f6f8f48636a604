#!/usr/bin/env bash
# Fuzzes the PCX decoder: builds its libFuzzer target with clang (with
# AddressSanitizer and UndefinedBehaviorSanitizer) in its own build
# directory and runs it for the given number of seconds (default 60),
# starting from the seed corpus in fuzz/pcx/corpus and the show's own
# generated pictures, with inputs up to the size of the largest of them.
# Fails on any crash,
# hang, leak or sanitizer report; the input that caused it is left in
# the build directory's pcx-artifacts/.
#   scripts/fuzz-pcx.sh [SECONDS] [extra libFuzzer options...]
# The build directory is build-fuzz, or $DEMO_FUZZ_BUILD.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
shift || true
. "$root/scripts/fuzz-lib.sh"

fuzz_build pcx_fuzzer demo_data
pictures=$build/data/PICS
max_len=$(find "$pictures" -type f -printf '%s\n' | sort -n | tail -1)
fuzz_run pcx "$seconds" "$max_len" "$@" "$root/fuzz/pcx/corpus" "$pictures"
