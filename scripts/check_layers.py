#!/usr/bin/env python3
"""Lists every include that crosses from one room of the source tree into
another, and fails on each one the layer graph does not allow.

usage: check_layers.py [ROOT]     (ROOT: the source tree, by default this
script's parent folder)
"""
import os
import re
import sys
from collections import defaultdict

# Who may include whom. A room always sees itself. The programs and the
# test, benchmark and fuzz trees see everything.
BELOW_MODEL = {"model", "core", "platform"}
ALLOWED = {
    "platform": set(),
    "platform/qt": {"platform"},
    "core": {"platform"},
    "model": {"core", "platform"},
    "synth": BELOW_MODEL,
    "display": BELOW_MODEL,
    "files": BELOW_MODEL,
    "link": BELOW_MODEL,
    "app": {"synth", "display", "files", "link", "model", "core", "platform", "platform/qt"},
    "cli": {"app", "synth", "display", "files", "link", "model", "core", "platform", "platform/qt"},
    "python": {"cli", "app", "synth", "display", "files", "link", "model", "core", "platform"},
    "sim": {"files", "model", "core", "platform"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def room_of(path):
    if path.startswith("platform/qt/"):
        return "platform/qt"
    head = path.split("/", 1)[0]
    return head if head in ALLOWED else None


def crossings(root):
    """(from room, to room) -> [(file, line number, included path)]"""
    found = defaultdict(list)
    for room in sorted({r.split("/")[0] for r in ALLOWED}):
        for folder, _, names in os.walk(os.path.join(root, room)):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp", ".h.in")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                source = room_of(path)
                with open(os.path.join(root, path), errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        target = match and room_of(match.group(1))
                        if target and target != source:
                            found[(source, target)].append((path, number, match.group(1)))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = crossings(root)
    wrong = 0
    for (source, target), places in sorted(found.items()):
        allowed = target in ALLOWED[source]
        print(f"{source:12} -> {target:12} {len(places):4}{'' if allowed else '  NOT ALLOWED'}")
        if not allowed:
            wrong += len(places)
            for path, number, included in places:
                print(f"    {path}:{number}: {included}")
    if wrong:
        print(f"{wrong} includes against the layer graph", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
