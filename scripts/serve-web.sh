#!/usr/bin/env bash
# Serves the built page (build-web/site, from scripts/build-web.sh) on the
# loopback interface and prints the address to open: text and wasm
# gzip-compressed to a browser that accepts it, with ETag and Last-Modified
# so that a second visit gets 304 for what it has.
#   serve-web.sh [PORT]   (default 8000; 0 takes any free port)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=${DEMO_WEB_BUILD:-$root/build-web}/site
[[ -f $site/index.html ]] || { echo "serve-web: no $site/index.html; run scripts/build-web.sh first" >&2; exit 1; }
exec node "$root/web/serve.mjs" "$site" "${1:-8000}"
