#!/usr/bin/env bash
# Fetches and unpacks a Debian source package with `apt-get source`, through
# a private apt configuration: its source entries are the system's own
# configured package sources turned into deb-src entries (same mirrors,
# suites and keys), so no address is written anywhere and the system's own
# configuration and package lists are left untouched.
#   fetch-source.sh PACKAGE WORK_DIR
# Prints the unpacked source directory. Needs dpkg-dev (dpkg-source).
set -euo pipefail
package=$1
work=$(mkdir -p "$2" && cd "$2" && pwd)
apt_dir=$work/apt
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"

eval "$(apt-config shell system_list Dir::Etc::sourcelist/f system_parts Dir::Etc::sourceparts/d)"

# One-line entries: "deb [options] URI SUITE COMPONENTS" becomes "deb-src ...".
one_line_sources() {
  sed -n -E 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p' "$@"
}

# deb822 stanzas: those whose Types name "deb" are repeated with the type
# deb-src and every other field as it stands.
deb822_sources() {
  awk '
    function flush() {
      if (keep) { print "Types: deb-src"; printf "%s", body; print "" }
      body = ""; keep = 0
    }
    /^[[:space:]]*#/ { next }
    /^[[:space:]]*$/ { flush(); next }
    /^Types:/ { keep = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); next }
    { body = body $0 "\n" }
    END { flush() }
  ' "$@"
}

[[ -f $system_list ]] && one_line_sources "$system_list" >"$apt_dir/sources.list.d/system.list"
for f in "$system_parts"*.list; do
  [[ -f $f ]] && one_line_sources "$f" >>"$apt_dir/sources.list.d/system.list"
done
for f in "$system_parts"*.sources; do
  [[ -f $f ]] && deb822_sources "$f" >>"$apt_dir/sources.list.d/system.sources"
done
touch "$apt_dir/sources.list"

cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State "$apt_dir/state";
Dir::State::Lists "$apt_dir/state/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir/cache";
Debug::NoLocking "true";
APT::Sandbox::User "$(id -un)";
EOF
export APT_CONFIG=$apt_dir/apt.conf

# A repository without sources makes the update complain; what counts is
# whether the package's source can then be had.
apt-get update -q >"$apt_dir/update.log" 2>&1 || true
mkdir -p "$work/src"
cd "$work/src"
if ! apt-get source -q "$package" >"$apt_dir/source.log" 2>&1; then
  cat "$apt_dir/update.log" "$apt_dir/source.log" >&2
  echo "fetch-source: could not fetch the source of $package" >&2
  exit 1
fi
find "$work/src" -mindepth 1 -maxdepth 1 -type d | head -n 1
