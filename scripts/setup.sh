#!/usr/bin/env bash
# Installs what the project needs to build, test and run, from Debian's
# packages. Run as root it uses apt-get; otherwise sudo; without either it
# prints the command to run and stops.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang clang-format
  libsdl2-dev libxmp-dev libopenmpt-dev libpng-dev libx11-dev
  libfreetype-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libfftw3-dev
  xvfb xdotool x11-utils openbox netpbm imagemagick python3-pil ffmpeg dpkg-dev lintian desktop-file-utils file
  emscripten nodejs chromium
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}" >&2
if [[ $(id -u) -eq 0 ]]; then
  runner=()
elif command -v sudo >/dev/null 2>&1; then
  runner=(sudo)
else
  echo "setup: run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${runner[@]}" apt-get update -q
"${runner[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
