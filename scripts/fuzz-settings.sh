#!/usr/bin/env bash
# Fuzzes the settings file as the sound set-up rewrites it: builds its
# libFuzzer target with clang (with AddressSanitizer and
# UndefinedBehaviorSanitizer) in its own build directory and runs it for the
# given number of seconds (default 20), starting from the seeds in
# fuzz/settings/corpus and the settings file the program writes on first
# use. Fails on any crash, hang, leak, sanitizer report or a stored choice
# that does not load back; the input that caused it is left in the build
# directory's settings-artifacts/.
#   scripts/fuzz-settings.sh [SECONDS] [extra libFuzzer options...]
# The build directory is build-fuzz, or $DEMO_FUZZ_BUILD.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-20}
shift || true
build=${DEMO_FUZZ_BUILD:-$root/build-fuzz}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$build" -DDEMO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target settings_fuzzer -j "$jobs"

# New inputs go to a corpus of the build's own; the committed seeds are read only.
corpus=$build/settings-corpus
artifacts=$build/settings-artifacts
mkdir -p "$corpus" "$artifacts"
DEMO_FUZZ_SEED_DIR=$corpus "$build/bin/settings_fuzzer"
# The loader's warnings on every input would flood the log: standard error
# is closed for the target, libFuzzer and the sanitizers keep theirs.
ASAN_OPTIONS=detect_leaks=1:${ASAN_OPTIONS:-} UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-} \
  "$build/bin/settings_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=8192 -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" \
  "$corpus" "$root/fuzz/settings/corpus"
