#!/usr/bin/env python3
"""Checks the includes of one folder of the source tree against the folders it declares.

    check_layers.py --root ROOT --folder combat --may platform,run [--stamp FILE]

A quoted include whose first path part is another top-level folder of the tree ("zombies/...")
must name a folder in --may (the folder itself always counts). Under platform/ and app/ the unit
is the subfolder: "platform/physics" may include "platform/scene" only when it says so. Outside libraries are held to
the layers too: only platform/physics sees Bullet, only platform/store SQLite, and only
app/window SDL, GL and ImGui. Prints one line per fault with file and line and exits 1;
touches the stamp file and exits 0 when there is none.
"""
import argparse
import os
import re
import sys

LAYERS = ["platform", "storage", "run", "combat", "zombies", "flow", "presentation", "settings", "meta", "app"]

# Outside headers by their include name, and the only folders that may include them.
OUTSIDE = [
    ("Bullet", re.compile(r"^(bt\w+\.h|LinearMath/|BulletCollision/|BulletDynamics/)"), ["platform/physics"]),
    ("SQLite", re.compile(r"^sqlite3\.h$"), ["platform/store"]),
    ("SDL", re.compile(r"^SDL\w*\.h$|^SDL2/"), ["app/window"]),
    ("OpenGL", re.compile(r"^(GL/|GLES\d?/|epoxy/)"), ["app/window"]),
    ("ImGui", re.compile(r"^(imgui|backends/imgui)"), ["app/window"]),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def sources(root, folder):
    for base, dirs, files in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".hpp", ".cpp")):
                yield os.path.join(base, name)


def unit(path):
    """The folder an include path belongs to: "run", or "platform/scene" under the two-level folders."""
    parts = path.split("/")
    if parts[0] in ("platform", "app") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0]


def faults(root, folder, may):
    allowed = set(may) | {folder}
    for path in sources(root, folder):
        rel = os.path.relpath(path, root)
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quoted, name = m.group(1) == '"', m.group(2)
                top = name.split("/")[0]
                if quoted and "/" in name and top in LAYERS and unit(name) not in allowed and top not in allowed:
                    yield (f"{rel}:{number}: includes {name}, but {folder} may include only "
                           f"{', '.join(sorted(allowed))} (its declared dependencies)")
                for library, pattern, owners in OUTSIDE:
                    if pattern.search(name) and not any(rel.startswith(o + "/") for o in owners):
                        yield f"{rel}:{number}: includes {name}: only {' and '.join(owners)} may use {library}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--may", default="", help="comma-separated folders this one may include")
    parser.add_argument("--stamp")
    args = parser.parse_args()
    if not os.path.isdir(os.path.join(args.root, args.folder)):
        print(f"check_layers: no folder {args.folder} under {args.root}", file=sys.stderr)
        return 2
    may = [m for m in args.may.split(",") if m]
    found = list(faults(args.root, args.folder, may))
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
