#!/usr/bin/env python3
"""Prints the level sweep's table from the run summaries in a folder (one L-F-G.json per run)."""

import json
import os
import statistics
import sys


def main(folder):
    runs = {}
    for name in os.listdir(folder):
        if not name.endswith(".json"):
            continue
        level, flags, group = (int(p) for p in name[:-5].split("-"))
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            runs.setdefault(level, []).append(((flags, group), json.load(f)))
    print("%-5s %-8s %-17s %-11s %-17s %s" % ("level", "finished", "time s (min/med/max)", "flags", "health left",
                                                "ends that were not the finish"))
    total = finished = 0
    for level in sorted(runs):
        rows = runs[level]
        done = [r for _, r in rows if r["finished"]]
        times = [r["time"] for _, r in rows]
        flags = [r["flagsTaken"] for _, r in rows]
        health = [r["health"] for r in done] or [0]
        ends = {}
        for (f, g), r in sorted(rows):
            if not r["finished"]:
                ends.setdefault(r["end"], []).append("F%dS%d" % (f, g))
        ends_text = "; ".join("%s %d (%s)" % (e, len(v), " ".join(v)) for e, v in sorted(ends.items())) or "-"
        print("%-5d %2d/%-5d %5.1f/%5.1f/%5.1f  %4.1f of %-4d %5.0f/%5.0f/%5.0f  %s" % (
            level, len(done), len(rows), min(times), statistics.median(times), max(times),
            statistics.mean(flags), rows[0][1]["flagsPlaced"], min(health), statistics.median(health), max(health),
            ends_text))
        total += len(rows)
        finished += len(done)
    print("finished %d of %d runs" % (finished, total))
    return 0 if finished == total and total else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
