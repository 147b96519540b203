#!/usr/bin/env python3
"""Checks the includes of one folder of the source tree against the layer table the build writes.

    check_layers.py --root ROOT --table TABLE --folder combat [--stamp FILE]

The table (build/<preset>/layers/table.txt, written by CMake from every vantrek_folder,
vantrek_game_folder and vantrek_platform_part it declares) has a line per folder:

    combat may=platform,run sees=
    platform/physics may=platform/core,platform/scene sees=Bullet

A quoted include "a/b/c.h" whose first part is a folder of the tree or of the table belongs to the
longest folder of the table that holds it. It must be the checked folder, one it may include, or
lie inside one of those; an include of a folder that no line declares is refused too. Outside
libraries are held to the table's `sees`: only the folders that say so (and what lies inside them)
include them. Prints one line per fault with file and line and exits 1; touches the stamp file and
exits 0 when there is none; exits 2 on a table it cannot use.
"""
import argparse
import os
import re
import sys

# Outside libraries by their include names. Which folders may include them is the table's.
LIBRARIES = {
    "Bullet": re.compile(r"^(bt\w+\.h|LinearMath/|BulletCollision/|BulletDynamics/)"),
    "SQLite": re.compile(r"^sqlite3\.h$"),
    "SDL": re.compile(r"^SDL\w*\.h$|^SDL2/"),
    "OpenGL": re.compile(r"^(GL/|GLES\d?/|epoxy/)"),
    "ImGui": re.compile(r"^(imgui|backends/imgui)"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class TableError(Exception):
    pass


def read_table(path):
    """{folder: (may, sees)} from the table's lines."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            folder, *fields = line.split()
            entry = {"may": [], "sees": []}
            for field in fields:
                key, _, value = field.partition("=")
                if key not in entry:
                    raise TableError(f"{path}:{number}: unknown field '{key}'")
                entry[key] = [v for v in value.split(",") if v]
            unknown = [s for s in entry["sees"] if s not in LIBRARIES]
            if unknown:
                raise TableError(f"{path}:{number}: {folder} sees {', '.join(unknown)}, which the check does not know "
                                 f"(it knows {', '.join(sorted(LIBRARIES))})")
            table[folder] = (set(entry["may"]), set(entry["sees"]))
    return table


def sources(root, folder):
    for base, dirs, files in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".hpp", ".cpp")):
                yield os.path.join(base, name)


def inside(path, folder):
    return path == folder or path.startswith(folder + "/")


def unit(path, folders):
    """The longest folder of the table that holds the include path, or None."""
    parts = path.split("/")[:-1]
    for n in range(len(parts), 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in folders:
            return candidate
    return None


def faults(root, folder, table):
    may, _ = table[folder]
    allowed = may | {folder}
    tops = {f.split("/")[0] for f in table}
    owners = {lib: sorted(f for f, (_, sees) in table.items() if lib in sees) for lib in LIBRARIES}
    for path in sources(root, folder):
        rel = os.path.relpath(path, root)
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quoted, name = m.group(1) == '"', m.group(2)
                top = name.split("/")[0]
                if quoted and "/" in name and (top in tops or os.path.isdir(os.path.join(root, top))):
                    u = unit(name, table)
                    if u is None:
                        yield (f"{rel}:{number}: includes {name}, which lies in no folder the build declares "
                               f"(a folder of its own needs its line in CMakeLists.txt)")
                    elif not any(inside(u, a) for a in allowed):
                        yield (f"{rel}:{number}: includes {name}, but {folder} may include only "
                               f"{', '.join(sorted(allowed))} (its declared dependencies)")
                for library, pattern in LIBRARIES.items():
                    if pattern.search(name) and not any(inside(rel, o) for o in owners[library]):
                        who = " and ".join(owners[library]) or "no folder"
                        yield f"{rel}:{number}: includes {name}: only {who} may use {library}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--table", required=True, help="the layer table the build writes")
    parser.add_argument("--folder", required=True)
    parser.add_argument("--stamp")
    args = parser.parse_args()
    try:
        table = read_table(args.table)
    except (OSError, TableError) as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2
    if args.folder not in table:
        print(f"check_layers: {args.folder} has no line in {args.table}", file=sys.stderr)
        return 2
    if not os.path.isdir(os.path.join(args.root, args.folder)):
        print(f"check_layers: no folder {args.folder} under {args.root}", file=sys.stderr)
        return 2
    found = list(faults(args.root, args.folder, table))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        return 1
    if args.stamp:
        os.makedirs(os.path.dirname(args.stamp) or ".", exist_ok=True)
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
