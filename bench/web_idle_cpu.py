#!/usr/bin/python3
"""CPU of the web game while the player only looks at it, as the machine meets it.

Headless Chromium (software WebGL, a phone's screen) plays the game from the leaderboard service
on loopback; the figure is the CPU time of every process of that browser (the browser, its
renderer and GPU processes: all descendants of chromedriver) over a window of wall time, in % of
one core, read from /proc. States: the Main screen on a first visit (the hand bobs over the
cap, so every frame changes), and the Main screen after a game (nothing moves). With several
sites (say, builds from before and after a change) the runs alternate.

usage: web_idle_cpu.py LEADERBOARD_BINARY SITE_DIR [SITE_DIR ...] [--seconds S] [--rounds N]
"""
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as bt  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            continue
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def cpu_seconds(pids):
    total = {}
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total[pid] = (int(fields[11]) + int(fields[12])) / TICKS
        except OSError:
            continue
    return total


def percent_over(driver, seconds):
    pids = descendants(driver.service.process.pid)
    before = cpu_seconds(pids)
    start = time.time()
    time.sleep(seconds)
    after = cpu_seconds(pids)
    wall = time.time() - start
    used = sum(after[p] - before[p] for p in after if p in before)
    return 100.0 * used / wall


def measure(binary, site, seconds):
    work = tempfile.mkdtemp(prefix="upend-web-idle-")
    service = driver = None
    try:
        service = bt.Service_(binary, os.path.abspath(site), os.path.join(work, "lb.db"))
        driver = bt.open_browser(os.path.join(work, "profile"))
        page = bt.Page(driver)
        page.load("http://%s/?scene=Juego" % service.address)
        page.wait("the bottle stands ready",
                  lambda s: s.get("scene") == "Juego" and s["bottle"] is not None and not s["held"])
        time.sleep(2)
        first_visit = percent_over(driver, seconds)
        # A throw that fails, the game's end, and the Main screen with nothing moving.
        page.flick(*bt.FAILING_FLICKS[0])
        page.wait("the throw is judged", lambda s: s["screen"] == "Game" and not s["held"], 30)
        time.sleep(5)
        page.tap("AcabarJuego")
        page.wait("back on Main", lambda s: s["screen"] == "Main")
        time.sleep(2)
        after_game = percent_over(driver, seconds)
        return first_visit, after_game
    finally:
        if driver:
            driver.quit()
        if service:
            service.stop()
        shutil.rmtree(work, ignore_errors=True)


def main():
    args = sys.argv[1:]
    seconds, rounds = 5.0, 3
    if "--seconds" in args:
        i = args.index("--seconds")
        seconds = float(args[i + 1])
        del args[i:i + 2]
    if "--rounds" in args:
        i = args.index("--rounds")
        rounds = int(args[i + 1])
        del args[i:i + 2]
    binary, sites = args[0], args[1:]
    results = {site: ([], []) for site in sites}
    for _ in range(rounds):
        for site in sites:
            first, after = measure(binary, site, seconds)
            results[site][0].append(first)
            results[site][1].append(after)
    print("CPU of headless Chromium playing the web game, %% of one core over %.0f s "
          "(median of %d)" % (seconds, rounds))
    for site in sites:
        first, after = results[site]
        print("  %-40s Main, first visit (hand bobbing) %6.1f %%   Main after a game %6.1f %%"
              % (site, statistics.median(first), statistics.median(after)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
