#!/usr/bin/env python3
"""Fails when an include in src/ runs upwards.

The folders stand in layers, lowest first (LAYERS); folders on one line are peers that include nothing of
each other. Each folder holds logic (corvane_core) and windows (corvane_ui), and all the logic lies below
all the windows: a file includes files of its own folder, and of lower folders in its own library; a
window also includes the logic of any folder but app/; logic never includes a window. Since every step
goes down, the logic's folders include each other in no loop. The program's entry (in neither library)
may include anything.

Usage: check-includes.py <the project's folder>
"""
import pathlib
import re
import sys

LAYERS = [
    ["store"],
    ["widgets"],
    ["calendar"],
    ["settings"],
    ["output"],
    ["holidays"],
    ["alarms", "filters", "recurrence", "interchange", "maintenance"],
    ["sync"],
    ["editing"],
    ["app"],
]
RANK = {folder: rank for rank, peers in enumerate(LAYERS) for folder in peers}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([^"]+)"', re.M)
SOURCES = re.compile(r"target_sources\((corvane_core|corvane_ui)\s+PRIVATE(.*?)\)", re.S)


def libraries(src):
    """The library of each listed source file, by "folder/name" without the extension."""
    library = {}
    for cmake in src.glob("*/sources.cmake"):
        for target, body in SOURCES.findall(cmake.read_text()):
            for name in re.findall(r"/(\w+)\.cpp", body):
                library[f"{cmake.parent.name}/{name}"] = target
    return library


def main():
    src = pathlib.Path(sys.argv[1]) / "src"
    library = libraries(src)

    def library_of(folder, path):
        # A header without a source file holds plain data: logic. A source in neither library is the
        # program's entry.
        name = f"{folder}/{pathlib.PurePath(path).stem}"
        if name in library:
            return library[name]
        return "program" if path.endswith(".cpp") else "corvane_core"

    problems = []
    for path in sorted(src.glob("*/*.[ch]*")):
        folder = path.parent.name
        if folder not in RANK:
            problems.append(f"src/{folder}: a folder with no place in the layers")
            continue
        own = library_of(folder, path.name)
        for target_folder, target in INCLUDE.findall(path.read_text(errors="replace")):
            if target_folder not in RANK or own == "program":
                continue
            theirs = library_of(target_folder, target)
            where = f"src/{folder}/{path.name} includes {target_folder}/{target}"
            if own == "corvane_core" and theirs == "corvane_ui":
                problems.append(f"{where}: logic includes a window")
            elif target_folder == folder:
                continue
            elif target_folder == "app":
                problems.append(f"{where}: only app/ includes app/")
            elif own == "corvane_ui" and theirs == "corvane_core":
                continue
            elif RANK[target_folder] >= RANK[folder]:
                what = "a peer" if RANK[target_folder] == RANK[folder] else "a higher folder"
                problems.append(f"{where}: {what}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
