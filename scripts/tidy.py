#!/usr/bin/env python3
"""Runs clang-tidy over the project's own sources in a build's compile database, in parallel.

A source that was found clean is remembered under a key made of clang-tidy's version, the
.clang-tidy file, the source's path and its preprocessed text (every header it includes), so a
later run checks again only what changed. Findings are never remembered. Exit status: 0 when
every source is clean, 1 on any finding, 2 when the build is missing.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time


def command_of(entry):
    return shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])


def without_pch(args):
    """The compile command without the precompiled header, which clang cannot read from gcc."""
    out = []
    i = 0
    while i < len(args):
        if args[i] == "-include" and i + 1 < len(args) and args[i + 1].endswith("cmake_pch.hxx"):
            i += 2
            continue
        if args[i] != "-Winvalid-pch":
            out.append(args[i])
        i += 1
    return out


def expanded(db):
    """One entry a source: a unity batch (a build file including several sources) is listed as
    each of its sources, compiled with the batch's command."""
    out = []
    for entry in db:
        args = without_pch(command_of(entry))
        f = entry["file"]
        sources = []
        if "/Unity/unity_" in f and os.path.isfile(f):
            with open(f) as batch:
                sources = re.findall(r'^#include "([^"]+)"', batch.read(), re.M)
        for source in sources or [f]:
            out.append({"directory": entry["directory"], "file": source,
                        "arguments": [source if a == f else a for a in args]})
    return out


def own_sources(db, root):
    """Sources of the project itself: not the build's generated files nor the CMake helpers."""
    prefix = root + "/"
    seen = {}
    for entry in expanded(db):
        f = entry["file"]
        if f.startswith(prefix) and "/build/" not in f and "/cmake/" not in f and f not in seen:
            seen[f] = entry
    return [seen[f] for f in sorted(seen)]


def preprocessed(entry):
    """The source as the compiler sees it, without line markers; None when it cannot be made."""
    args = command_of(entry)
    out = []
    skip = False
    for a in args:  # drop the output and the compile step: preprocess to stdout instead
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c":
            continue
        out.append(a)
    r = subprocess.run(out + ["-E", "-P"], cwd=entry["directory"], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL)
    return r.stdout if r.returncode == 0 else None


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("build", nargs="?", default=os.path.join(root, "build", "debug"))
    p.add_argument("jobs", nargs="?", type=int, default=os.cpu_count() or 2)
    p.add_argument("--cache", default=os.environ.get("VANTREK_TIDY_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "vantrek-tidy"),
        help="folder of the keys of clean sources (default: $VANTREK_TIDY_CACHE or ~/.cache/vantrek-tidy)")
    p.add_argument("--no-cache", action="store_true", help="check every source again")
    args = p.parse_args(argv)
    if args.jobs < 1:
        print("tidy: jobs must be 1 or more", file=sys.stderr)
        return 2
    db_path = os.path.join(args.build, "compile_commands.json")
    if not os.path.isfile(db_path):
        print("tidy: no %s (build first)" % db_path, file=sys.stderr)
        return 2
    with open(db_path) as f:
        sources = own_sources(json.load(f), root)
    # clang-tidy reads the commands of the sources themselves, without the precompiled header.
    tidy_db = os.path.join(args.build, "tidy")
    os.makedirs(tidy_db, exist_ok=True)
    with open(os.path.join(tidy_db, "compile_commands.json"), "w") as f:
        json.dump(sources, f)
    version = subprocess.run(["clang-tidy", "--version"], stdout=subprocess.PIPE, check=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as f:
        config = f.read()
    os.makedirs(args.cache, exist_ok=True)

    def check(entry):
        text = preprocessed(entry)
        key = None
        if text is not None:
            h = hashlib.sha256(version + config + os.path.relpath(entry["file"], root).encode() + b"\0" + text)
            key = os.path.join(args.cache, h.hexdigest())
            if not args.no_cache and os.path.exists(key):
                return entry["file"], True, ""
        r = subprocess.run(["clang-tidy", "-p", tidy_db, "--quiet", entry["file"]], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True)
        findings = "\n".join(line for line in r.stdout.splitlines() if ": warning: " in line or ": error: " in line)
        if r.returncode != 0 and not findings:
            findings = "%s: clang-tidy failed (%d): %s" % (entry["file"], r.returncode, r.stderr.strip()[-300:])
        clean = not findings
        if clean and key:
            open(key, "w").close()
        return entry["file"], False, findings if not clean else ""

    start = time.monotonic()
    findings = set()
    checked = 0
    log_path = os.path.join(args.build, "tidy.log")
    with open(log_path, "w") as log, concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for path, remembered, found in pool.map(check, sources):
            checked += 0 if remembered else 1
            if found:
                log.write(found + "\n")
                findings.update(found.splitlines())
    seconds = time.monotonic() - start
    if findings:
        for line in sorted(findings):
            print(line, file=sys.stderr)
        print("tidy: findings above (also in %s); %.0f s" % (log_path, seconds), file=sys.stderr)
        return 1
    print("tidy: %d files clean (%d checked, the rest unchanged since a clean check) in %.0f s"
          % (len(sources), checked, seconds))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
