# Sourced by the fuzz-*.sh scripts: the one clang build with the sanitizers
# that all fuzz targets share, and the libFuzzer run with the project's
# limits, so that a new target's script says only what is its own.
# Needs $root; sets $build (build-fuzz, or $DEMO_FUZZ_BUILD).
build=${DEMO_FUZZ_BUILD:-$root/build-fuzz}

# fuzz_build TARGET...: configures the fuzzing build and builds the targets.
fuzz_build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S "$root" -B "$build" -DDEMO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$build" --target "$@" -j "$jobs"
}

# fuzz_run NAME SECONDS MAX_LEN [libFuzzer options and corpus folders...]:
# runs bin/NAME_fuzzer, with new inputs going to the build's NAME-corpus
# (the first folder, so the committed seeds stay read only) and a failing input
# left in NAME-artifacts/. NAME uses dashes, the target underscores.
fuzz_run() {
  local name=$1 seconds=$2 max_len=$3
  shift 3
  local corpus=$build/$name-corpus artifacts=$build/$name-artifacts
  mkdir -p "$corpus" "$artifacts"
  ASAN_OPTIONS=detect_leaks=1:${ASAN_OPTIONS:-} \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-} \
    "$build/bin/${name//-/_}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$@"
}
