#!/usr/bin/env python3
"""Scores how the throw feels to a thumb, on the real game, with the flick player bench/flick_feel.

Every gesture is played from a fresh game through the automation script's input path (canvas
units, 1080 wide on a portrait phone). The measures, as docs/physics.md reports them:

  thumb     a grid of 13 directions (-60 to 60 degrees from straight up) x 9 lengths (300 to
            1500) x 4 durations (0.08, 0.1, 0.12, 0.15 s) on 540 x 960: the share of epics
  epic      the best epic flick of that grid by its neighbourhood: length and side +-2 and +-5
            units, duration +-10 ms (74 neighbours), the share of them that land epic
  basin     normal flicks of the grid with their 74 neighbours: how many keep the outcome in all
  wobble    those normal flicks played as press, moves and release, bowed sideways by 2 to 4 %
            of their length either way with +-2 units of jitter: the share still normal
  screens   81 flicks (9 directions x 9 lengths, 0.1 s) on 540 x 960, 720 x 1560, 1080 x 2400:
            the share that land the same way on all three
  reach     straight up in 0.08 and 0.12 s, lengths up to the screen's top edge, on the three
            screens: a longer swipe must not fly shorter (the air time, game seconds)

  scripts/feel-sweep.py                      # every measure, about a minute on 6 processes
  scripts/feel-sweep.py --only thumb,screens
"""
import argparse
import math
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SCREENS = [(540, 960), (720, 1560), (1080, 2400)]
THUMB_SECONDS = (0.08, 0.1, 0.12, 0.15)


def flick(length, degrees, seconds, size=(540, 960), side=0.0):
    """A straight flick `length` canvas units at `degrees` from straight up, shifted `side`."""
    r = math.radians(degrees)
    ux, uy = math.sin(r), -math.cos(r)   # along the flick (canvas y grows down)
    px, py = -uy, ux                      # sideways, to the flick's right
    dx, dy = ux * length + px * side, uy * length + py * side
    return f"flick {size[0]} {size[1]} {dx:.3f} {dy:.3f} {seconds:g}"


def bowed(length, degrees, seconds, bow, rng, size=(540, 960), jitter=2.0):
    """The same flick drawn by a finger: bowed sideways by `bow` of its length, jittered."""
    r = math.radians(degrees)
    ux, uy = math.sin(r), -math.cos(r)
    px, py = -uy, ux
    n = max(1, round(seconds * 60))
    points = []
    for i in range(1, n + 1):
        f = i / n
        off = bow * length * math.sin(math.pi * f)
        jx, jy = rng.uniform(-jitter, jitter), rng.uniform(-jitter, jitter)
        points.append(f"{ux * length * f + px * off + jx:.3f} {uy * length * f + py * off + jy:.3f}")
    return f"path {size[0]} {size[1]} {n} " + " ".join(points)


def play(player, jobs, procs):
    """The outcome letter and air time of every job, in order."""
    shards = [jobs[i::procs] for i in range(procs)]

    def run(shard):
        out = subprocess.run([player], input="\n".join(shard) + "\n", capture_output=True,
                             text=True, check=True).stdout.split("\n")
        return [(line.split()[0], float(line.split()[1])) for line in out if line]

    with ThreadPoolExecutor(procs) as pool:
        results = list(pool.map(run, shards))
    merged = [None] * len(jobs)
    for i, shard in enumerate(results):
        for j, r in enumerate(shard):
            merged[i + j * procs] = r
    return merged


def neighbours(length, degrees, seconds):
    for dl in (-5, -2, 0, 2, 5):
        for ds in (-5, -2, 0, 2, 5):
            for dt in (-0.01, 0, 0.01):
                if dl or ds or dt:
                    yield (length + dl, degrees, round(seconds + dt, 3), ds)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--player", default="build/bench/flick_feel")
    parser.add_argument("--procs", type=int, default=6)
    parser.add_argument("--only", default="thumb,epic,basin,wobble,screens,reach")
    parser.add_argument("--basin-flicks", type=int, default=30, help="normal flicks examined")
    args = parser.parse_args()
    only = set(args.only.split(","))
    p = lambda jobs: play(args.player, jobs, args.procs)

    grid = [(l, d, s) for d in range(-60, 61, 10) for l in range(300, 1501, 150)
            for s in THUMB_SECONDS]
    need_grid = only & {"thumb", "epic", "basin", "wobble"}
    letters = [r[0] for r in p([flick(l, d, s) for l, d, s in grid])] if need_grid else []
    if "thumb" in only:
        counts = {c: letters.count(c) for c in "NELF-"}
        print(f"thumb: {len(grid)} flicks, epic {100 * counts['E'] / len(grid):.1f} %, normal "
              f"{counts['N']}, not looped {counts['L']}, fail {counts['F']}, unjudged {counts['-']}")
        for s in THUMB_SECONDS:
            sub = [c for (l, d, t), c in zip(grid, letters) if t == s]
            print(f"  {s:.2f} s: epic {100 * sub.count('E') / len(sub):.1f} %, normal "
                  f"{100 * sub.count('N') / len(sub):.1f} %")
    if "epic" in only:
        epics = [g for g, c in zip(grid, letters) if c == "E"]
        jobs = [flick(l, d, s, side=side) for g in epics for l, d, s, side in neighbours(*g)]
        res = p(jobs)
        best = (0, None)
        for i, g in enumerate(epics):
            share = [r[0] for r in res[i * 74:(i + 1) * 74]].count("E") / 74
            best = max(best, (share, g))
        print(f"epic: {len(epics)} epic flicks, best neighbourhood {100 * best[0]:.0f} % epic "
              f"around {best[1]}")
    normals = [g for g, c in zip(grid, letters) if c == "N"]
    step = max(1, len(normals) // args.basin_flicks)
    sample = normals[::step][:args.basin_flicks]
    if "basin" in only:
        jobs = [flick(l, d, s, side=side) for g in sample for l, d, s, side in neighbours(*g)]
        res = p(jobs)
        whole = 0
        shares = []
        for i in range(len(sample)):
            n = [r[0] for r in res[i * 74:(i + 1) * 74]].count("N")
            whole += n == 74
            shares.append(n / 74)
        print(f"basin: of {len(sample)} normal flicks, {whole} keep the outcome in all 74 "
              f"neighbours; mean {100 * sum(shares) / max(len(shares), 1):.0f} %")
    if "wobble" in only:
        rng = random.Random(7)
        jobs = [bowed(l, d, s, sign * bow, rng) for l, d, s in sample
                for bow in (0.02, 0.03, 0.04) for sign in (-1, 1)]
        res = p(jobs)
        kept = [r[0] for r in res].count("N")
        print(f"wobble: {kept} of {len(jobs)} bowed normal flicks stay normal "
              f"({100 * kept / max(len(jobs), 1):.0f} %)")
    if "screens" in only:
        cells = [(l, d) for d in range(-60, 61, 15) for l in range(300, 1501, 150)]
        per = [[r[0] for r in p([flick(l, d, 0.1, size) for l, d in cells])] for size in SCREENS]
        same = sum(1 for i in range(len(cells)) if per[0][i] == per[1][i] == per[2][i])
        print(f"screens: {same} of {len(cells)} flicks land the same way on all three "
              f"({100 * same / len(cells):.0f} %)")
        for size, row in zip(SCREENS, per):
            print(f"  {size[0]}x{size[1]}: {''.join(row)}")
    if "reach" in only:
        canvas_top = edge(args.player, SCREENS[0])  # a 9 x 16 screen is all canvas
        for size in SCREENS:
            for s in (0.08, 0.12):
                top = edge(args.player, size)
                lengths = list(range(200, int(top) - 10, 100)) + [int(top) - 10]
                air = [r[1] for r in p([flick(l, 0, s, size) for l in lengths])]
                dips = [(lengths[i], air[i]) for i in range(1, len(air))
                        if air[i] < max(air[:i]) - 0.2]
                inside = [d for d in dips if d[0] <= canvas_top - 10]
                print(f"reach {size[0]}x{size[1]} {s} s (top edge {top:.0f}, canvas top "
                      f"{canvas_top:.0f}): air " + " ".join(f"{l}:{a:.1f}" for l, a in zip(lengths, air))
                      + (f"  SHORTER at {dips}" if dips else "  never shorter")
                      + ("" if inside else "  (never shorter up to the canvas top)"))


def edge(player, size):
    """Canvas units from the cap up to the screen's top edge."""
    out = subprocess.run([player], input=f"cap {size[0]} {size[1]}\n", capture_output=True,
                         text=True, check=True).stdout.split()
    return float(out[1])


if __name__ == "__main__":
    sys.exit(main())
