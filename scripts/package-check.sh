#!/usr/bin/env bash
# Builds the .deb from a finished build and checks it as an installed copy:
# its declared dependencies, its files and nothing else, lintian, and that the
# installed programs find the show's files from any folder and play it.
# package-check.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
stray="$build/data/package-check-stray.mp4"
trap 'rm -rf "$work" "$stray"' EXIT
fail() { echo "package-check: $*" >&2; exit 1; }

# A file the user left in the data folder (the README's examples once did)
# must not be packed: only what the install rules name is.
echo "not part of the show" >"$stray"
(cd "$build" && cpack -G DEB -B "$work/pkg" >/dev/null)
deb=$(ls "$work"/pkg/*.deb)
echo "package-check: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "package-check: depends on $depends"
for lib in libsdl2 libxmp libpng libfreetype fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "$lib missing from Depends"
done
# Every declared dependency must be a package this system knows.
for dep in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
  apt-cache show "$dep" >/dev/null 2>&1 || fail "unknown dependency $dep"
done
[[ $(dpkg-deb -f "$deb" Section) == video ]] || fail "the section is not video"

dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/sailing-demo usr/bin/sailing-demo-tool usr/share/sailing-demo/treo2.xm \
  usr/share/applications/sailing-demo.desktop usr/share/icons/hicolor/48x48/apps/sailing-demo.png \
  usr/share/icons/hicolor/256x256/apps/sailing-demo.png usr/share/man/man6/sailing-demo.6.gz \
  usr/share/man/man6/sailing-demo-tool.6.gz usr/share/doc/sailing-demo/copyright \
  usr/share/doc/sailing-demo/changelog.gz; do
  [[ -e "$work/root/$f" ]] || fail "$f is not in the package"
done
pics=$(find "$work/root/usr/share/sailing-demo" -iname '*.pcx' | wc -l)
[[ $pics -eq 25 ]] || fail "$pics pictures in the package, expected 25"
others=$(find "$work/root/usr/share/sailing-demo" -type f ! -iname '*.pcx' ! -name treo2.xm)
[[ -z "$others" ]] || fail "files the install rules do not name: $others"
for bin in sailing-demo sailing-demo-tool; do
  ldd "$work/root/usr/bin/$bin" | grep -q "not found" && fail "$bin needs libraries that are not installed"
  file "$work/root/usr/bin/$bin" | grep -q "not stripped" && fail "$bin is not stripped"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/root/usr/share/applications/sailing-demo.desktop" || fail "the desktop entry is not valid"
fi
if command -v lintian >/dev/null; then
  report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'root privileges' || true)
  [[ -n "$report" ]] && echo "$report"
  grep -q '^E:' <<<"$report" && fail "lintian reports errors"
fi

# Installed, both programs find the show's files beside themselves from any folder.
mkdir "$work/elsewhere"
out=$(cd "$work/elsewhere" && "$work/root/usr/bin/sailing-demo-tool" run --steps 13)
grep -q "KELP IS SEARCHING FOR A MUSICIAN!" <<<"$out" || fail "the installed show did not end"
"$work/root/usr/bin/sailing-demo" --version | grep -q '^sailing-demo ' || fail "sailing-demo --version"
echo "package-check: ok"
