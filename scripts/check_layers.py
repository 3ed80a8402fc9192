#!/usr/bin/env python3
"""Fails when a source file includes a folder its layer may not use.

The game folders form one order, lowest first; a folder may include itself and
the folders below it, never one above. The engine includes only itself, the back
ends only the engine, and no game folder includes a back end. The program folder
(src/app) wires everything and may include any folder. docs/ARCHITECTURE.md
shows the same order.

Usage: check_layers.py [SRC_DIR]   (default: the src folder next to scripts/)
"""

import os
import re
import sys

# Lowest first. Each entry is a folder under src/.
GAME_ORDER = [
    "common",
    "data",
    "services",
    "game/actors",
    "game/camera",
    "game/creatures",
    "game/flow",
    "ui/toolkit",
    "ui/hud",
    "ui/menus",
    "tools",
    "game/scenes",
]
BACKENDS = ["backend/headless", "backend/desktop"]
ENGINE = "engine"
APP = "app"

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def folder_of(path, folders):
    """The longest known folder that path lies in, or None."""
    best = None
    for folder in folders:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def allowed(source, target):
    if source == target:
        return True
    if source == APP:
        return True
    if source == ENGINE:
        return False
    if source in BACKENDS:
        return target == ENGINE
    if target == ENGINE:
        return True
    if target in BACKENDS or target == APP:
        return False
    return GAME_ORDER.index(target) < GAME_ORDER.index(source)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    src = os.path.normpath(src)
    folders = GAME_ORDER + BACKENDS + [ENGINE, APP]

    violations = []
    edges = set()
    unknown = set()
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            full = os.path.join(root, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            source = folder_of(rel, folders)
            if source is None:
                if "/" in rel:
                    unknown.add(os.path.dirname(rel))
                continue
            with open(full, encoding="utf-8", errors="replace") as handle:
                for number, line in enumerate(handle, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    target = folder_of(included, folders)
                    if target is None:
                        continue  # a header of a library, or a sibling file
                    if target != source:
                        edges.add((source, target))
                    if not allowed(source, target):
                        violations.append(f"{rel}:{number}: {source} may not include {target} (\"{included}\")")

    status = 0
    for folder in sorted(unknown):
        print(f"src/{folder}: a folder the layer order does not know; add it to scripts/check_layers.py")
        status = 1
    for source, target in sorted(edges):
        if source < target and (target, source) in edges:
            print(f"{source} and {target} include each other")
            status = 1
    for line in violations:
        print(line)
        status = 1
    if status == 0:
        print(f"layer order kept: {' -> '.join([ENGINE] + GAME_ORDER + [APP])}")
    return status


if __name__ == "__main__":
    sys.exit(main())
