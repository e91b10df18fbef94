#!/usr/bin/python3
"""The web game in a real browser, played the way a phone player plays it.

Starts upend-leaderboard with --web on the built site, opens the page in headless Chromium
with a phone's screen (412 x 915 CSS pixels at 2.625) and touch, and through touch events only:
accepts the privacy panel, types a nickname on the page's keyboard field, grabs the cap and
flicks, until a throw lands; ends the run, opens the scores and finds the run there. Reloads
(the accepted policy and the throw count are still there), then stops the service and reloads
again: the game starts from the service worker's copy and plays offline. Last, a damaged
store: the game starts from the defaults and keeps the damaged text aside.
The page's read-only hook (window.upend) tells what a player would see: the automation state.

usage: browser_test.py SITE_DIR LEADERBOARD_BINARY [--screenshot FILE]
Chromium is found on PATH (or CHROMIUM); chromedriver likewise (or CHROMEDRIVER).
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PHONE = {"width": 412, "height": 915, "pixelRatio": 2.625, "touch": True}
NICKNAME = "Flipper"
# Flicks (canvas units up and to the right of the cap, seconds) that land in most of their
# neighbourhood, taken in turn; a few tries cover the timing of real frames.
FLICKS = [(300, -1150, 0.10), (150, -1100, 0.12), (400, -1100, 0.12)]
FLICK = FLICKS[0]
# Throws that mostly knock the bottle over, taken in turn until the run ends and is published:
# hard swings to the side, and short flicks up and to the left (about five units of the world).
# The browser's frames come when they come, so no single one is certain.
FAILING_FLICKS = [(-900, 0, 0.09), (-236, -236, 0.10), (-300, -700, 0.10), (-200, -200, 0.15),
                  (700, 0, 0.08), (-260, -260, 0.06)]
TRIES = 18


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


class Service_:
    """upend-leaderboard on a free loopback port, serving the site."""

    def __init__(self, binary, site, db):
        self.process = subprocess.Popen(
            [binary, "--host", "127.0.0.1", "--port", "0", "--db", db, "--web", site,
             "--upload-rate", "0"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        match = re.search(r"listening on ([0-9.]+:\d+)", line)
        if not match:
            raise Failure("the service did not start: " + line)
        self.address = match.group(1)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)


def find_program(setting, *names):
    for name in (os.environ.get(setting), *names):
        if name and shutil.which(name):
            return shutil.which(name)
    raise Failure("no %s on PATH (set %s)" % (names[0], setting))


def open_browser(profile, language=None):
    options = webdriver.ChromeOptions()
    options.binary_location = find_program("CHROMIUM", "chromium", "chromium-browser")
    for flag in ["--autoplay-policy=user-gesture-required", "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + profile, "--enable-unsafe-swiftshader"]:
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
    options.add_experimental_option("mobileEmulation", {"deviceMetrics": PHONE})
    if language:
        options.add_argument("--lang=" + language)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(find_program("CHROMEDRIVER", "chromedriver"))
    return webdriver.Chrome(service=service, options=options)


class Page:
    def __init__(self, driver):
        self.driver = driver

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def state(self):
        return self.js("return window.upend && window.upend.ready ? window.upend.state() : null")

    def wait(self, what, condition, seconds=20):
        end = time.time() + seconds
        last = None
        while time.time() < end:
            try:
                last = self.state()
                if last and condition(last):
                    return last
            except Exception as error:  # the page may be between loads
                last = str(error)
            time.sleep(0.05)
        raise Failure("%s (last state: %s)\n%s" % (what, json.dumps(last), self.logs()))

    def logs(self):
        try:
            return "\n".join(self.js("return window.upend ? window.upend.logs : []") or [])
        except Exception:
            return ""

    def frames(self):
        return self.js("return window.upend.frames")

    def next_frames(self, count=2):
        """Waits until the game has run `count` more frames: it has seen the input sent so far."""
        end = self.frames() + count
        deadline = time.time() + 10
        while self.frames() < end:
            if time.time() > deadline:
                raise Failure("the game stopped running frames\n" + self.logs())
            time.sleep(0.004)

    def where(self, name):
        return self.js("return window.upend.where(arguments[0])", name)

    def touch(self, kind, point=None):
        points = [] if point is None else [{"x": point[0], "y": point[1], "id": 1}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, name):
        at = self.where(name)
        if not at:
            raise Failure("%s is not on screen\n%s" % (name, json.dumps(self.state())))
        self.touch("touchStart", (at["x"], at["y"]))
        self.next_frames()  # the game sees the finger down, then up: a tap, however slow the frames
        self.touch("touchEnd")

    def flick(self, dx, dy, seconds):
        """Touches the cap and moves the finger by (dx, dy) canvas units in `seconds`."""
        cap = self.where("Tapon")
        if not cap:
            raise Failure("the cap is not on screen")
        scale = self.js("return window.upend.gameWidth()") / 1080.0
        self.touch("touchStart", (cap["x"], cap["y"]))
        self.next_frames()  # the finger is down on the cap before it moves
        start = time.time()
        while True:
            f = min(1.0, (time.time() - start) / seconds)
            self.touch("touchMove", (cap["x"] + dx * scale * f, cap["y"] + dy * scale * f))
            if f >= 1.0:
                break
            time.sleep(0.008)
        self.next_frames(1)  # the finger leaves a frame after its last move, as a script's does
        self.touch("touchEnd")

    def load(self, url):
        self.driver.get(url)
        return self.wait("the game starts", lambda s: s.get("scene") is not None)


def uploads(page):
    """How many runs the game has sent to the leaderboard so far, by its log."""
    return sum("Subiendo score" in line for line in page.js("return window.upend.logs"))


def throws(page):
    return page.js("return window.upend.stored('contadorLanzamientosDiarios')")


def play(page, url, service, screenshot):
    page.load(url)
    state = page.wait("the privacy panel is shown", lambda s: "AceptarPolitica" in s["texts"])
    # The policy opens in a new tab; the game stays where it was.
    game_tab = page.driver.current_window_handle
    page.tap("IrAPoliticaWeb")
    end = time.time() + 5
    while len(page.driver.window_handles) < 2 and time.time() < end:
        time.sleep(0.05)
    check(len(page.driver.window_handles) == 2, "the privacy policy opens in a new tab")
    for handle in page.driver.window_handles:
        if handle != game_tab:
            page.driver.switch_to.window(handle)
            page.driver.close()
    page.driver.switch_to.window(game_tab)
    page.tap("AceptarPolitica")
    page.wait("the game scene's menu follows the accepted policy",
              lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
    check(page.js("return window.upend.stored('PrivacyPolicy')") == 1, "the policy is stored as accepted")
    check(page.js("return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state")
          == "running", "the sound runs after the first touch")

    # The nickname through the page's keyboard field, as a phone's keyboard types it.
    page.tap("CajetinNick")
    field = page.driver.switch_to.active_element
    check(field.get_attribute("id") == "text", "touching the nickname field focuses a real text field")
    field.send_keys("\b" * 12 + NICKNAME + "\n")
    page.wait("the nickname is saved", lambda s: page.js(
        "return window.upend.state().texts") is not None and page.js(
        "return Module.UTF8ToString(Module._upend_text_field())") == "")
    page.next_frames()

    before = throws(page)
    landed = None
    for attempt in range(TRIES):
        page.wait("the bottle stands ready", lambda s: s["bottle"] is not None and not s["held"]
                  and s["screen"] in ("Main", "Game"))
        page.flick(*FLICKS[attempt % len(FLICKS)])
        page.wait("the flick grabbed the bottle and the game screen shows",
                  lambda s: s["screen"] == "Game", 5)
        # The throw is judged once the bottle rests: points or a run ended.
        result = page.wait("the throw is judged", lambda s: not s["held"] and s["points"] is not None
                           and (s["points"] > 0 or "TextoAcabarJuego" in s["texts"]) and
                           rest(page), 15)
        if result["points"] > 0:
            landed = result
            break
        print("the throw %d did not land (points %s); again" % (attempt + 1, result["points"]))
        page.tap("AcabarJuego")
        page.wait("back on the menu", lambda s: s["screen"] == "Main")
    check(throws(page) > before, "the throw is counted (%d -> %d)" % (before, throws(page)))
    check(landed is not None, "a throw landed: %s" % json.dumps(landed))

    fills = page.js("""
        const c = document.getElementById('canvas').getBoundingClientRect();
        return [c.left, c.top, c.width, c.height, innerWidth, innerHeight];""")
    check(fills[0] == 0 and fills[1] == 0 and fills[2] == fills[4] and fills[3] == fills[5],
          "the canvas fills the viewport: %s" % fills)
    if screenshot:
        page.driver.save_screenshot(screenshot)

    # A throw that fails ends the run; its points go to the leaderboard and show on the scores.
    points = landed["points"]
    sent_before = uploads(page)
    for attempt in range(TRIES):
        page.wait("the bottle stands ready again", lambda s: not s["held"] and rest(page), 15)
        page.flick(*FAILING_FLICKS[attempt % len(FAILING_FLICKS)])
        page.wait("the bottle is thrown", lambda s: s["screen"] == "Game", 5)
        judged = page.wait("the throw is judged", lambda s: not s["held"] and rest(page), 15)
        # The side throw may land too: the run then goes on with more points.
        points = max(points, judged["points"] or 0)
        if uploads(page) > sent_before:
            break
        print("the side throw %d did not end the run: %s" % (attempt + 1, json.dumps(judged)))
    check(uploads(page) > sent_before, "the run ended and its score was sent")
    page.tap("AcabarJuego")
    page.wait("back on the menu", lambda s: s["screen"] == "Main")
    page.tap("BotonScores")
    entry = "%s" % NICKNAME
    state = page.wait("the run is on the scores screen",
                      lambda s: s["screen"] == "Scores" and any(
                          entry in v and str(points) in v for k, v in s["texts"].items()
                          if k.startswith("Entrada")), 15)
    check(True, "the scores show %s" % [v for k, v in state["texts"].items() if k.startswith("Entrada")][:3])

    # A reload keeps the accepted policy and the stored throws.
    counted = throws(page)
    page.load(url)
    page.wait("after a reload the game goes straight to its menu",
              lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
    check(throws(page) == counted, "the throw count survives a reload (%d)" % counted)
    check(page.js("return window.upend.stored('PrivacyPolicy')") == 1, "the accepted policy survives a reload")

    # Offline: the service stops; the kept copy starts the game, and it plays.
    page.wait("the offline copy is ready", lambda s: page.js(
        "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"), 20)
    service.stop()
    page.load(url)
    page.wait("offline, the game starts from the kept copy",
              lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
    page.flick(*FLICK)
    page.wait("offline, the bottle is thrown", lambda s: s["screen"] == "Game", 5)
    check(True, "offline the game starts and plays")

    # A damaged store: kept aside, the game starts from the defaults and says so.
    # Written from a page of the same origin where the game does not run (and so cannot save
    # over it as it leaves).
    page.driver.get(url + "manifest.webmanifest")
    page.js("window.localStorage.setItem('upend.progress', 'not our store')")
    page.load(url)
    page.wait("with a damaged store the game starts from the defaults (the privacy panel)",
              lambda s: "AceptarPolitica" in s["texts"])
    check(any("Store: upend.progress" in line and "moved it to upend.progress.bad-" in line
              for line in page.js("return window.upend.logs")), "the damaged store is logged")
    check(page.js("return Object.keys(localStorage).some(k => k.startsWith('upend.progress.bad-'))"),
          "the damaged store is kept aside")


def speaks_browsers_language(profile, url):
    """A browser set to Spanish gets the game in Spanish."""
    driver = open_browser(profile, "es")
    try:
        page = Page(driver)
        page.load(url)
        state = page.wait("the privacy panel is shown", lambda s: "AceptarPolitica" in s["texts"])
        check(state["texts"].get("PanelESTitulo") == "Tu privacidad",
              "a Spanish browser gets the game in Spanish")
    finally:
        driver.quit()


_last_bottle = {}


def rest(page):
    """True once the bottle has not moved since the previous look."""
    bottle = page.state()["bottle"]
    key = (round(bottle["x"], 3), round(bottle["y"], 3), round(bottle["roll"], 1))
    still = _last_bottle.get("key") == key
    _last_bottle["key"] = key
    time.sleep(0.1)
    return still


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("leaderboard")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="upend-browser-")
    service = driver = None
    try:
        service = Service_(args.leaderboard, os.path.abspath(args.site), os.path.join(work, "lb.db"))
        driver = open_browser(os.path.join(work, "profile"))
        url = "http://%s/" % service.address
        speaks_browsers_language(os.path.join(work, "profile-es"), url)
        play(Page(driver), url, service, args.screenshot)
        print("PASS: the web game plays in the browser", flush=True)
        return 0
    except Failure as failure:
        print("FAIL:", failure, flush=True)
        return 1
    finally:
        if driver:
            driver.quit()
        if service:
            service.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
