#!/usr/bin/env bash
# The tree's shape, checked in a second: includes go down the layer order
# (HACKING.md), SDL, the music library and libpng stay behind their seams, no
# files include each other's headers round a loop of any length, and every
# source is formatted.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
mapfile -t cmake_files < <(git ls-files --cached --others --exclude-standard -- 'CMakeLists.txt' '*/CMakeLists.txt')

python3 - "${cmake_files[@]}" -- "${sources[@]}" <<'EOF'
import re
import sys
from pathlib import PurePosixPath

# Lowest first: a file may include its own layer and the layers before it.
layers = ["platform", "services", "video", "image", "engine3d", "raster", "scenes", "demo", "tools"]
rank = {name: i for i, name in enumerate(layers)}
include = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)

def layer_of(path):
    top = path.split("/", 1)[0]
    return rank.get(top)  # None: tests, bench, fuzz sit above everything

def unit_of(path):
    return str(PurePosixPath(path).with_suffix(""))

faults = []
split = sys.argv.index("--")
cmake_files, sources = sys.argv[1:split], sys.argv[split + 1:]

# Only the seam's own target is linked with the library, so no other core
# file is compiled with its include path; tests may use the library itself.
seams = {
    "PkgConfig::SDL2": "platform/CMakeLists.txt",
    "PkgConfig::XMP": "demo/CMakeLists.txt",
    "PNG::PNG": "services/CMakeLists.txt",
}
# A library included by one file only; tests may use it themselves.
single_file_seams = {"xmp.h": "demo/music_player_xmp.cpp", "png.h": "services/png_write.cpp"}
for path in cmake_files:
    text = open(path, encoding="utf-8").read()
    for target, home in seams.items():
        if target in text and path != home and not path.startswith("tests/"):
            faults.append(f"{path}: links {target} outside {home}")

edges = {}
for path in sources:
    text = open(path, encoding="utf-8").read()
    own = layer_of(path)
    for kind, name in include.findall(text):
        if kind == "<":
            if name.startswith("SDL") and not path.startswith("platform/sdl"):
                faults.append(f"{path}: includes <{name}> outside platform/sdl*")
            home = single_file_seams.get(name)
            if home and own is not None and path != home:
                faults.append(f"{path}: includes <{name}> outside {home}")
            continue
        target = layer_of(name)
        if own is not None and target is not None and target > own:
            faults.append(f"{path}: includes \"{name}\" from the higher layer {layers[target]}/")
        if unit_of(name) != unit_of(path):
            edges.setdefault(unit_of(path), set()).add(unit_of(name))

# Files whose headers include one another round a loop, of any length:
# each strongly connected group of the include graph is one fault.
def include_loops(graph):
    index, low, on_stack, stack, loops = {}, {}, set(), [], []
    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in graph.get(node, ()):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                loops.append(sorted(group))
    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return loops

for group in include_loops(edges):
    if len(group) == 2:
        faults.append(f"{group[0]} and {group[1]} include each other's headers")
    else:
        faults.append("an include loop: " + " -> ".join(group))

for fault in sorted(faults):
    print(f"check-layers: {fault}", file=sys.stderr)
sys.exit(1 if faults else 0)
EOF

clang-format --dry-run -Werror "${sources[@]}"
echo "check-layers: ${#sources[@]} sources, layers and format clean"
