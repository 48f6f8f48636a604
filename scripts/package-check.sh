#!/usr/bin/env bash
# Builds the .deb from a finished build and checks it as an installed copy:
# its declared dependencies, its files, and that the installed tool plays the
# whole show in the installed data directory and the launcher starts demo
# there. package-check.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
echo "package-check: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "package-check: depends on $depends"
for lib in libsdl2 libxmp libpng; do
  grep -q "$lib" <<<"$depends" || { echo "package-check: $lib missing from Depends" >&2; exit 1; }
done
# Every declared dependency must be a package this system knows.
for dep in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
  apt-cache show "$dep" >/dev/null 2>&1 || { echo "package-check: unknown dependency $dep" >&2; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/demo usr/bin/demo-tool usr/bin/sailing-demo usr/share/sailing-demo/treo2.xm; do
  [[ -e "$work/root/$f" ]] || { echo "package-check: $f is not in the package" >&2; exit 1; }
done
pics=$(find "$work/root/usr/share/sailing-demo" -iname '*.pcx' | wc -l)
[[ $pics -eq 25 ]] || { echo "package-check: $pics pictures in the package, expected 25" >&2; exit 1; }
if ldd "$work/root/usr/bin/demo" | grep -q "not found"; then
  echo "package-check: demo needs libraries that are not installed" >&2
  exit 1
fi

out=$(cd "$work/root/usr/share/sailing-demo" && "$work/root/usr/bin/demo-tool" run)
grep -q "KELP IS SEARCHING FOR A MUSICIAN!" <<<"$out" || { echo "package-check: the installed show did not end" >&2; exit 1; }

# The launcher starts demo in the data directory with the user's arguments:
# shown by a stand-in demo that reports where and how it was started.
cp -a "$work/root" "$work/probe"
printf '#!/bin/sh\necho "$PWD $*"\n' >"$work/probe/usr/bin/demo"
started=$("$work/probe/usr/bin/sailing-demo" setup)
[[ "$started" == "$work/probe/usr/share/sailing-demo setup" ]] ||
  { echo "package-check: the launcher started demo as '$started'" >&2; exit 1; }
echo "package-check: ok"
