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
build=${DEMO_FUZZ_BUILD:-$root/build-fuzz}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$build" -DDEMO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target pcx_fuzzer demo_data -j "$jobs"
pictures=$build/data/PICS
max_len=$(find "$pictures" -type f -printf '%s\n' | sort -n | tail -1)

# New inputs go to a corpus of the build's own; the committed seeds are read only.
corpus=$build/pcx-corpus
artifacts=$build/pcx-artifacts
mkdir -p "$corpus" "$artifacts"
ASAN_OPTIONS=detect_leaks=1:${ASAN_OPTIONS:-} UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-} \
  "$build/bin/pcx_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$corpus" "$root/fuzz/pcx/corpus" "$pictures"
