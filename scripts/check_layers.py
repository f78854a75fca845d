#!/usr/bin/env python3
"""Lists every include that crosses from one room of the source tree into
another, and fails on each one the layer graph does not allow, and on a graph
with a circle.

The graph is cmake/layers.cmake, from which the build makes one library per
room and the include view each room compiles against.

usage: check_layers.py [ROOT]     (ROOT: the source tree, by default this
script's parent folder)
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LAYER = re.compile(r"^\s*zep_layer\(([^)]*)\)", re.MULTILINE)


def read_graph(root):
    """room -> the rooms it may include"""
    allowed = {}
    with open(os.path.join(root, "cmake", "layers.cmake")) as text:
        source = "\n".join(line.split("#", 1)[0] for line in text)
    for arguments in LAYER.findall(source):
        room, *rooms = arguments.split()
        allowed[room] = set(rooms)
    return allowed


def circle(allowed):
    """A circle of rooms in the graph, as the rooms along it, or None."""
    done = set()

    def visit(path):
        for below in sorted(allowed.get(path[-1], ())):
            if below in path:
                return path[path.index(below):] + [below]
            if below not in done:
                found = visit(path + [below])
                if found:
                    return found
        done.add(path[-1])
        return None

    for room in sorted(allowed):
        found = room not in done and visit([room])
        if found:
            return found
    return None


def room_of(path, allowed):
    """The room a path belongs to: the longest room that is the path or a
    folder above it."""
    best = None
    for room in allowed:
        if (path == room or path.startswith(room + "/")) and (best is None or len(room) > len(best)):
            best = room
    return best


def crossings(root, allowed):
    """(from room, to room) -> [(file, line number, included path)]"""
    found = defaultdict(list)
    for folder_room in sorted({r.split("/")[0] for r in allowed}):
        for folder, _, names in os.walk(os.path.join(root, folder_room)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp", ".h.in")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                source = room_of(path, allowed)
                with open(os.path.join(root, path), errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        target = match and room_of(match.group(1), allowed)
                        if target and target != source:
                            found[(source, target)].append((path, number, match.group(1)))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    allowed = read_graph(root)
    failed = False
    loop = circle(allowed)
    if loop:
        print("the layer graph has a circle: " + " -> ".join(loop), file=sys.stderr)
        failed = True
    found = crossings(root, allowed)
    wrong = 0
    for (source, target), places in sorted(found.items()):
        ok = target in allowed[source]
        print(f"{source:18} -> {target:12} {len(places):4}{'' if ok else '  NOT ALLOWED'}")
        if not ok:
            wrong += len(places)
            for path, number, included in places:
                print(f"    {path}:{number}: {included}")
    if wrong:
        print(f"{wrong} includes against the layer graph", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
