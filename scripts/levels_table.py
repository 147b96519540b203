#!/usr/bin/env python3
"""Prints the level sweep's table from the run summaries in a folder (one L-F-G.json per run): per
level the runs finished, their times, flags taken, health left and lost (and to what), the hazards
the runs met and the deaths by cause (how the runs that did not finish ended)."""

import json
import os
import statistics
import sys

CAUSES = ("battery", "drone", "zombie")


def mean(values):
    return statistics.mean(values) if values else 0


def main(folder):
    runs = {}
    for name in os.listdir(folder):
        if not name.endswith(".json"):
            continue
        level, flags, group = (int(p) for p in name[:-5].split("-"))
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            runs.setdefault(level, []).append(((flags, group), json.load(f)))
    print("%-5s %-8s %-19s %-11s %-17s %-24s %-17s %s" % (
        "level", "finished", "time s (min/med/max)", "flags", "health left", "health lost (bat/dro/zom)",
        "met (gun/zom/obs)", "deaths by cause"))
    total = finished = 0
    for level in sorted(runs):
        rows = runs[level]
        done = [r for _, r in rows if r["finished"]]
        times = [r["time"] for _, r in rows]
        flags = [r["flagsTaken"] for _, r in rows]
        health = [r["health"] for r in done] or [0]
        lost = [r.get("healthLost", 0) for _, r in rows]
        to = [mean([r.get("lostTo", {}).get(c, 0) for _, r in rows]) for c in CAUSES]
        hz = [r.get("hazards", {}) for _, r in rows]
        guns = mean([h.get("batteries", 0) + h.get("drones", 0) for h in hz])
        zombies = mean([h.get("zombies", 0) for h in hz])
        obstacles = mean([h.get("obstacles", 0) for h in hz])
        ends = {}
        for (f, g), r in sorted(rows):
            if not r["finished"]:
                ends.setdefault(r["end"], []).append("F%dS%d" % (f, g))
        ends_text = "; ".join("%s %d (%s)" % (e, len(v), " ".join(v)) for e, v in sorted(ends.items())) or "none"
        print("%-5d %2d/%-5d %5.1f/%5.1f/%5.1f    %4.1f of %-4d %5.0f/%5.0f/%5.0f  %5.0f (%4.0f/%4.0f/%4.0f)    "
              "%4.1f/%3.0f/%4.0f     %s" % (
                  level, len(done), len(rows), min(times), statistics.median(times), max(times),
                  mean(flags), rows[0][1]["flagsPlaced"], min(health), statistics.median(health), max(health),
                  statistics.median(lost), *to, guns, zombies, obstacles, ends_text))
        total += len(rows)
        finished += len(done)
    print("finished %d of %d runs; health lost: the median per run and the mean lost to batteries, drones "
          "and zombies; met: the armed sections, zombies and deadly obstacles on the road per run" % (finished, total))
    return 0 if finished == total and total else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
