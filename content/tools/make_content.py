#!/usr/bin/env python3
"""Writes the generated content: the shared templates and every level scene from its recipe.

Designers change a recipe in content/tools/recipes/ (or the library in content/tools/levelkit/)
and re-run:  python3 content/tools/make_content.py
With --check nothing is written: it lists the files that differ from what the recipes make and
exits with 1, so a hand edit or a forgotten re-run is caught.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from levelkit.output import Output  # noqa: E402
from levelkit.templates import shared_templates  # noqa: E402
from recipes import (level1, level2, level3, level4, level5, level6, level7, level8, level9,  # noqa: E402
                     level10, level11, level12, level13, level14, level15, level16, level17, menu, ending)

LEVELS = [level1, level2, level3, level4, level5, level6, level7, level8, level9, level10, level11, level12,
          level13, level14, level15, level16, level17]


def generate(out):
    for t in shared_templates():
        out.put(os.path.join("templates", t["template"] + ".json"), t)
    for recipe in LEVELS:
        level = recipe.recipe()
        out.put(os.path.join("scenes", level.name + ".json"), level.scene())
    out.put(os.path.join("scenes", "Menu.json"), menu.scene())
    out.put(os.path.join("scenes", "Ending.json"), ending.scene())
    mark_generated(out)


def mark_generated(out):
    """A .gitattributes that marks what the recipes make as generated, so that reviews and diffs pass
    over it (the recipes are what changes); every file written by hand stays as it is."""
    lines = ["# Written by content/tools/make_content.py with the files it makes, which reviews and diffs skip:",
             "# edit the recipes and run it again. A file not listed here is written by hand.", ""]
    lines += ["%s linguist-generated -diff" % name.replace(os.sep, "/") for name in sorted(out.written)]
    out.put_text(".gitattributes", "\n".join(lines) + "\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    parser.add_argument("--content", default=os.path.dirname(HERE), help="the content folder")
    args = parser.parse_args(argv)
    out = Output(args.content, check=args.check)
    generate(out)
    if args.check:
        for name in out.stale:
            print("differs from its recipe: %s (run python3 content/tools/make_content.py)" % name, file=sys.stderr)
        return 1 if out.stale else 0
    print("wrote %d files" % len(out.written))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
