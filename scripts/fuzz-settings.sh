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
. "$root/scripts/fuzz-lib.sh"

fuzz_build settings_fuzzer
# The target's first run with this variable writes the settings file the
# program writes on first use, as one more seed.
mkdir -p "$build/settings-corpus"
DEMO_FUZZ_SEED_DIR=$build/settings-corpus "$build/bin/settings_fuzzer"
# The loader's warnings on every input would flood the log: standard error
# is closed for the target, libFuzzer and the sanitizers keep theirs.
fuzz_run settings "$seconds" 8192 -close_fd_mask=2 "$@" "$root/fuzz/settings/corpus"
