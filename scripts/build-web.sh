#!/usr/bin/env bash
# Builds the show for the browser into build-web/:
#   site/   index.html with its script, wasm and preloaded data, and the
#           audio worklet: a folder any static web server can serve;
#   tool/   demo-tool.js (+ .wasm), demo-tool for node;
#   cmake/  the build itself, whose tests (ctest) compare both with native.
# Installs what it needs through setup.sh, builds the native data and tool
# first (the data comes from the native generators), and libxmp for wasm
# from Debian's source package, kept in build-web/libxmp for later runs.
#   build-web.sh           DEMO_NATIVE_BUILD (default build/) names the native build
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${DEMO_WEB_BUILD:-$root/build-web}
native=${DEMO_NATIVE_BUILD:-$root/build}
jobs=${DEMO_JOBS:-$(nproc 2>/dev/null || echo 2)}
"$root/scripts/setup.sh"

# Emscripten's optimiser loads its parser from Debian's node module folder.
node_modules=$(dirname "$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")")
export NODE_PATH=$node_modules${NODE_PATH:+:$NODE_PATH}

echo "== Native data and tool ($native)"
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$native" -j "$jobs" --target demo_data demo-tool demo icongen_icons

xmp=$out/libxmp
if [[ ! -f $xmp/prefix/lib/libxmp.a || ! -f $xmp/prefix/COPYING.LIB ]]; then
  echo "== libxmp for wasm, from Debian's source package"
  rm -rf "$xmp"
  src=$("$root/scripts/fetch-source.sh" libxmp "$xmp")
  # The same arithmetic as every other part of the program: no fused multiply-adds.
  (cd "$src" &&
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$xmp/prefix" \
      --enable-static --disable-shared --disable-depackers --disable-prowizard \
      CFLAGS="-O2 -ffp-contract=off" >"$xmp/configure.log" 2>&1 &&
    emmake make -j "$jobs" >"$xmp/make.log" 2>&1 &&
    make install >>"$xmp/make.log" 2>&1 &&
    cp docs/COPYING.LIB "$xmp/prefix/COPYING.LIB") ||
    { tail -n 30 "$xmp"/*.log >&2; exit 1; }
fi

echo "== The page and demo-tool for node"
# pkg-config finds the wasm libxmp there and never the system's own.
# WebAssembly SIMD: the span writers' and the zoomer's SSE2 lanes map onto
# it (-msse2), and the compiler may vectorise the plain loops too.
PKG_CONFIG_LIBDIR=$xmp/prefix/lib/pkgconfig emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DDEMO_WEB_DATA_DIR="$native/data" \
  -DCMAKE_C_FLAGS="-msimd128 -mbulk-memory" -DCMAKE_CXX_FLAGS="-msimd128 -msse2 -mbulk-memory" \
  -DDEMO_NATIVE_BUILD="$native" -DDEMO_NODE_PATH="$node_modules" -DDEMO_WEB_SITE_DIR="$out/site" -DDEMO_WEB_TOOL_DIR="$out/tool" \
  >/dev/null
cmake --build "$out/cmake" -j "$jobs"
# The page carries libxmp linked in: its licence goes with it (README: relinking).
install -D -m 644 "$xmp/prefix/COPYING.LIB" "$out/site/licences/libxmp-COPYING.LIB.txt"
for f in "$out/site/index.html" "$out/site/index.wasm" "$out/site/index.data" "$out/tool/demo-tool.js"; do
  [[ -f $f ]] || { echo "build-web: $f was not built" >&2; exit 1; }
done
echo "build-web: $out/site (serve it with scripts/serve-web.sh), $out/tool/demo-tool.js"
