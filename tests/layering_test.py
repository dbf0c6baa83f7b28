#!/usr/bin/env python3
"""Reads every #include "..." of the source tree and fails, naming the file
and line, on one that runs against tests/layering.txt.

usage: layering_test.py SOURCE_DIR
"""
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".h", ".cpp")
NOT_SOURCES = {"build", ".git"}


def folder_of(path):
    """host/ is a folder of folders; everything else is one folder deep."""
    parts = path.split("/")
    if parts[0] == "host" and len(parts) > 2:
        return "host/" + parts[1]
    return parts[0]


def read_table(path):
    builds_on = {}
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, separator, below = line.partition(":")
            if not separator:
                sys.exit(f"{path}:{number}: expected 'folder: folders it builds on'")
            builds_on[folder.strip()] = below.split()
    for folder, below in builds_on.items():
        for name in below:
            if name not in builds_on:
                sys.exit(f"{path}: {folder} builds on {name}, which has no line of its own")
    return builds_on


def reachable(builds_on):
    """Each folder with everything it builds on, directly or through others."""
    closure = {}

    def visit(folder, seen):
        if folder in closure:
            return closure[folder]
        if folder in seen:
            sys.exit(f"layering.txt: a cycle through {folder}")
        below = set()
        for name in builds_on[folder]:
            below |= {name} | visit(name, seen | {folder})
        closure[folder] = below
        return below

    for folder in builds_on:
        visit(folder, set())
    return closure


def sources(root):
    for directory, folders, files in os.walk(root):
        if directory == root:
            folders[:] = [name for name in folders if name not in NOT_SOURCES]
        for name in files:
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def wrong_ways(root, allowed):
    for path in sorted(sources(root)):
        folder = folder_of(path)
        if folder not in allowed:
            yield f"{path}: folder {folder} has no line in tests/layering.txt"
            continue
        with open(os.path.join(root, path), encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = folder_of(match.group(1))
                if target != folder and target not in allowed[folder]:
                    yield f"{path}:{number}: {folder} may not include {match.group(1)}"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    allowed = reachable(read_table(os.path.join(root, "tests", "layering.txt")))
    problems = list(wrong_ways(root, allowed))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against tests/layering.txt")
        return 1
    print("every include follows tests/layering.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
