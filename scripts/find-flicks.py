#!/usr/bin/env python3
"""Finds automation-script flicks that land the bottle a given way, in a given order.

A landing depends finely on the bottle's pose and spin, so a flick is measured in the sequence it
will be played in. For each wanted landing, in turn, this plays the moves found so far and then
each candidate flick on the real game (upend --headless), and keeps the first candidate that lands
as wanted. The game is deterministic, so the script printed at the end lands the same way on every
run of the same build.

  scripts/find-flicks.py EEN                 # three landings: epic, epic, normal
  scripts/find-flicks.py --wait 4 N30F       # one flick that lands normal 30 times, then a fail
  scripts/find-flicks.py --after "flick 300 -490 0.08" E   # an epic after that flick

Letters: N normal, E epic, F fail (the run's end, seen by its score upload), L not looped (no
points, standing or on the cap, nothing uploaded); a count after a letter asks for one flick that
lands that way so many times in a row.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import tempfile

HOST = "http://127.0.0.1:1"  # refused at once: each fail logs its upload and nothing waits


def play(upend, moves, wait, date):
    """The landing letter of every move, in order ('?' when nothing was judged)."""
    lines = ["run 0.2", "state"]
    for i, move in enumerate(moves):
        lines += [move, f"run {wait}", "state", f"log flick {i} judged"]
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
        script.write("\n".join(lines) + "\n")
    try:
        run = subprocess.run([upend, "--headless", "--scene", "Juego", "--store", ":memory:",
                              "--date", date, "--ads", "never", "--set", f"leaderboard.host={HOST}",
                              "--script", script.name], capture_output=True, text=True)
    finally:
        os.unlink(script.name)
    states = [json.loads(line) for line in run.stdout.splitlines()]
    uploads = [0] * len(moves)
    move = 0
    for line in run.stderr.splitlines():
        if line.startswith("[info] flick ") and line.endswith(" judged"):
            move = int(line.split()[2]) + 1
        elif "Subiendo score" in line and move < len(moves):
            uploads[move] += 1
    letters = ""
    for i, (before, after) in enumerate(zip(states, states[1:])):
        gained = after["points"] - before["points"]
        roll = after["bottle"]["roll"] % 360
        standing = roll < 15 or roll > 345 or 150 < roll < 210
        letters += ("E" if gained == 5 else "N" if gained == 1 else "F" if uploads[i]
                    else "L" if standing else "?")
    return letters


def candidates():
    for dx in (-411, -300, -225, -150, -55, 0, 55, 150, 225, 300, 411):
        for dy in (-151, -315, -490, -600, -800, -1000):
            for seconds in (0.05, 0.08, 0.1, 0.15):
                yield f"flick {dx} {dy} {seconds}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("landings", help="the wanted landings in order, letters N E F L")
    parser.add_argument("--upend", default="build-test/upend", help="the game's executable")
    parser.add_argument("--wait", type=float, default=12, help="seconds after each flick")
    parser.add_argument("--after", action="append", default=[], help="a flick played first")
    parser.add_argument("--date", default="2026-03-01")
    parser.add_argument("--jobs", type=int, default=6)
    args = parser.parse_args()

    moves = list(args.after)
    flicks = list(candidates())
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for want, count in re.findall(r"([NEFL])(\d*)", args.landings):
            times = int(count or 1)
            found = None
            for start in range(0, len(flicks), args.jobs * 2):  # a batch at a time, in order
                batch = flicks[start:start + args.jobs * 2]
                trials = pool.map(
                    lambda c: play(args.upend, moves + [c] * times, args.wait, args.date), batch)
                found = next((c for c, letters in zip(batch, trials)
                              if letters[len(moves):] == want * times), None)
                if found:
                    break
            if found is None:
                raise SystemExit(f"no flick lands {want} {times} times after: {moves}")
            moves += [found] * times
    for move in moves:
        print(f"{move}\nrun {args.wait:g}")


if __name__ == "__main__":
    main()
