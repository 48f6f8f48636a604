#!/usr/bin/env bash
# Builds and runs every test: a Release build, the browser build against it,
# then the same suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# the threads under ThreadSanitizer, then short fuzzing runs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/scripts/setup.sh"

echo "== Layers, seams and format"
"$root/scripts/check-layers.sh"

echo "== Release build and tests"
"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure --timeout 600

echo "== The .deb package, installed and played"
"$root/scripts/package-check.sh" "$root/build"

echo "== The show in a browser: demo-tool for node and the page against the native build"
"$root/scripts/build-web.sh"
ctest --test-dir "$root/build-web/cmake" -j "$jobs" --output-on-failure --timeout 600

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/build.sh" "$root/build-sanitize" -DDEMO_SANITIZE=ON -DDEMO_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" -j "$jobs" --output-on-failure --timeout 900

echo "== ThreadSanitizer: the banded fills, the music thread and the export"
"$root/scripts/tsan-check.sh" "$root/build-tsan"

if [[ -x "$root/scripts/fuzz-pcx.sh" ]]; then
  echo "== Fuzzing the PCX decoder for 60 seconds"
  "$root/scripts/fuzz-pcx.sh" 60
fi
if [[ -x "$root/scripts/fuzz-settings.sh" ]]; then
  echo "== Fuzzing the settings file for 20 seconds"
  "$root/scripts/fuzz-settings.sh" 20
fi
if [[ -x "$root/scripts/fuzz-module-walk.sh" ]]; then
  echo "== Fuzzing the module structure walk for 20 seconds"
  "$root/scripts/fuzz-module-walk.sh" 20
fi
