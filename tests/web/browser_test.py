#!/usr/bin/python3
"""The web game in a real browser, played the way a phone player plays it.

Starts upend-leaderboard with --web on the built site, opens the page in headless Chromium
with a phone's screen (412 x 915 CSS pixels at 2.625) and touch, and through touch events only:
accepts the privacy panel, types a nickname on the page's keyboard field, grabs the cap and
flicks, until a throw lands; ends the run, opens the scores and finds the run there. The tab's
renderer is crashed after a throw: the reopened game has every judged throw. Reloads (the
accepted policy and the throw count are still there), then stops the service and reloads again:
the game starts from the service worker's copy and plays offline; served by a service that has
lost the game's files (404), it starts from the copy too. A new build served mid-session: the
running game plays on, the next start is wholly the new build, and a build missing a file is
never taken. A damaged store: the game starts from the defaults and keeps the damaged text aside.
The test page's read-only hook (window.upend) tells what a player would see: the automation state.

Hostile links: the test page stops with a message on an unknown scene or a bad date, and a run
started straight into the game scene (skipping the privacy panel) sends no score. The player's
page (the one ./scripts/web.sh serves) has no hooks, and a link asking for another leaderboard,
a scene, a date or a seed changes nothing: the privacy panel still comes first, the day's
progress stays, and the scores are asked of the page's own service.

usage: browser_test.py TEST_SITE PLAYER_SITE LEADERBOARD_BINARY [--screenshot FILE]
Chromium is found on PATH (or CHROMIUM); chromedriver likewise (or CHROMEDRIVER).
"""
import argparse
import hashlib
import datetime
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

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

    def __init__(self, binary, site, db, port=0):
        """`site` None: the leaderboard alone, without the game's files."""
        self.process = subprocess.Popen(
            [binary, "--host", "127.0.0.1", "--port", str(port), "--db", db, "--upload-rate", "0"] +
            (["--web", site] if site else []),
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

    @property
    def port(self):
        return int(self.address.rsplit(":", 1)[1])

    def scores(self):
        """The service's table as its download form returns it."""
        form = urllib.parse.urlencode({"tablaPost": "HS_Volterin", "cantPost": "100"}).encode()
        url = "http://%s/databases/General/DownloadScoresGeneric.php" % self.address
        with urllib.request.urlopen(url, form, timeout=5) as reply:
            return reply.read().decode()


class Host:
    """The service on one loopback port (one origin, so one service worker and one store) that
    can be restarted serving another folder."""

    def __init__(self, binary, site, db):
        self.binary, self.db = binary, db
        self.service = Service_(binary, site, db)
        self.port = self.service.port
        self.url = "http://%s/" % self.service.address

    def serve(self, site):
        self.service.stop()
        self.service = Service_(self.binary, site, self.db, self.port)

    def stop(self):
        self.service.stop()


class Listener:
    """Another host on loopback that counts whatever reaches it (a crafted link's leaderboard)."""

    def __init__(self):
        self.requests = []
        listener = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                self.answer()

            def do_POST(self):
                self.answer()

            def answer(self):
                listener.requests.append(self.path)
                self.send_response(200)
                self.send_header("Access-Control-Allow-Origin", "*")
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()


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


def play(page, host, work, screenshot):
    """The test page played by touch from a fresh profile; returns where the scores button is."""
    url = host.url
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
        page.wait("the throw is judged", lambda s: not s["held"] and rest(page), 15)
        # Still is not yet judged: the judgement comes after half a second of game time at rest.
        time.sleep(0.6)
        judged = page.state()
        # The side throw may land too: the run then goes on with more points.
        points = max(points, judged["points"] or 0)
        if uploads(page) > sent_before:
            break
        print("the side throw %d did not end the run: %s" % (attempt + 1, json.dumps(judged)))
    check(uploads(page) > sent_before, "the run ended and its score was sent")
    page.tap("AcabarJuego")
    page.wait("back on the menu", lambda s: s["screen"] == "Main")
    scores_at = page.where("BotonScores")
    page.tap("BotonScores")
    entry = "%s" % NICKNAME
    state = page.wait("the run is on the scores screen",
                      lambda s: s["screen"] == "Scores" and any(
                          entry in v and str(points) in v for k, v in s["texts"].items()
                          if k.startswith("Entrada")), 15)
    check(True, "the scores show %s" % [v for k, v in state["texts"].items() if k.startswith("Entrada")][:3])

    # A crashed tab: every judged throw was committed as it was judged, so the game opened again
    # has them all (before, they waited for the page to be hidden, which a crash never is).
    page.tap("BotonHome")
    page.wait("back on the menu", lambda s: s["screen"] == "Main")
    spare = open_spare_tab(page)  # now: opening it hides the game, and a hidden game commits
    before = throws(page)
    page.flick(*FLICKS[0])
    page.wait("the bottle is thrown", lambda s: s["screen"] == "Game", 5)
    page.wait("the throw is judged", lambda s: not s["held"] and rest(page), 15)
    counted = throws(page)
    check(counted == before + 1, "one more throw is counted (%d)" % counted)
    check(page.js("return document.visibilityState") == "visible", "the game is in view as it crashes")
    crash_and_reopen(page, url, spare)
    page.wait("the game starts again after the crash",
              lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
    check(throws(page) == counted, "a crashed tab keeps every judged throw (%d)" % throws(page))

    # A reload keeps the accepted policy and the stored throws.
    page.load(url)
    page.wait("after a reload the game goes straight to its menu",
              lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
    check(throws(page) == counted, "the throw count survives a reload (%d)" % counted)
    check(page.js("return window.upend.stored('PrivacyPolicy')") == 1, "the accepted policy survives a reload")

    # Offline: the service stops; the kept copy starts the game, and it plays.
    page.wait("the offline copy is ready", lambda s: page.js(
        "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"), 20)
    build = page.js("return window.upend.build")
    host.stop()
    page.load(url)
    page.wait("offline, the game starts from the kept copy",
              lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
    page.flick(*FLICK)
    page.wait("offline, the bottle is thrown", lambda s: s["screen"] == "Game", 5)
    check(True, "offline the game starts and plays")

    # The service back without the game's files: it answers the page with a 404, and the game
    # starts from the kept copy all the same.
    host.serve(None)
    check(urllib_status(url) == 404, "the service without the game answers 404")
    page.load(url)
    page.wait("a service answering 404 still gets the kept game",
              lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
    check(page.js("return window.upend.build") == build, "the kept build starts")

    new_builds(page, host, work, build)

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
    return scores_at


def urllib_status(url):
    try:
        with urllib.request.urlopen(url, timeout=5) as reply:
            return reply.status
    except urllib.error.HTTPError as error:
        return error.code


def open_spare_tab(page):
    """A blank tab to reopen the game in after a crash; the game's tab is in front again."""
    driver = page.driver
    game_tab = driver.current_window_handle
    driver.switch_to.new_window("tab")
    spare = driver.current_window_handle
    driver.switch_to.window(game_tab)
    page.next_frames()
    return spare


def crash_and_reopen(page, url, spare):
    """Crashes the game tab's renderer (as a phone's system kills a tab, with no word to the
    page) and opens the game in the spare tab of the same profile."""
    driver = page.driver
    game_tab = driver.current_window_handle
    try:
        driver.execute_cdp_cmd("Page.crash", {})
    except Exception:
        pass  # the renderer is gone before it answers
    driver.switch_to.window(spare)
    try:
        driver.switch_to.window(game_tab)
        driver.close()
    except Exception:
        pass
    driver.switch_to.window(spare)
    page.load(url)


def build_copy(site, work, name, build, drop=()):
    """The site as another build: the same game under a new id, without the files in `drop`."""
    new = hashlib.sha256((build + name).encode()).hexdigest()[:16]
    folder = os.path.join(work, name)
    shutil.copytree(site, folder)
    for file in ("index.html", "page.js", "sw.js"):
        path = os.path.join(folder, file)
        with open(path) as f:
            text = f.read()
        check(build in text, "%s names the build" % file)
        with open(path, "w") as f:
            f.write(text.replace(build, new))
    for file in drop:
        for path in (os.path.join(folder, file), os.path.join(folder, file + ".gz")):
            if os.path.exists(path):
                os.remove(path)
    return folder, new


def update_worker(page):
    """Asks the service worker to look for a new build now (as a start of the page does) and
    waits until the new worker has taken over ("activated") or failed to install ("redundant")."""
    page.js("""
        window.upendUpdate = "pending";
        navigator.serviceWorker.getRegistration().then((r) => {
          r.addEventListener("updatefound", () => {
            const worker = r.installing;
            worker.addEventListener("statechange", () => {
              if (worker.state === "activated" || worker.state === "redundant") window.upendUpdate = worker.state;
            });
          });
          return r.update();
        }).catch((e) => { window.upendUpdate = "failed: " + e; });""")
    end = time.time() + 60
    while time.time() < end and page.js("return window.upendUpdate") == "pending":
        time.sleep(0.1)
    return page.js("return window.upendUpdate")


def kept_builds(page):
    return page.js("return caches.keys()")


def files_of_build(page):
    """The builds the page's game files were asked by (upend.js, upend.wasm, upend.data)."""
    return page.js("""return performance.getEntriesByType('resource').map((e) => new URL(e.name))
        .filter((u) => /^\\/upend\\.(js|wasm|data)$/.test(u.pathname))
        .map((u) => u.pathname + ' ' + u.searchParams.get('build'));""")


def new_builds(page, host, work, build):
    """A new build served mid-session, then one that lacks a file."""
    site = page.site
    page.load(host.url)
    page.wait("the game runs", lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
    newer, newer_id = build_copy(site, work, "newer-build", build)
    host.serve(newer)
    check(update_worker(page) == "activated", "the new build's worker takes over")
    check("upend-" + newer_id in kept_builds(page), "the new build is kept whole: %s" % kept_builds(page))
    # The session that started with the old build plays on.
    page.flick(*FLICK)
    page.wait("mid-session, the bottle is thrown", lambda s: s["screen"] == "Game", 5)
    check(page.js("return window.upend.build") == build, "the running game is still the old build")
    page.load(host.url)
    page.wait("the next start runs", lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
    check(page.js("return window.upend.build") == newer_id, "the next start is the new build")
    files = files_of_build(page)
    check(len(files) == 3 and all(f.endswith(" " + newer_id) for f in files),
          "its script, code and data all come from the new build: %s" % files)

    # A build that lacks its data (a drop mid-update, a broken upload) is never taken.
    broken, broken_id = build_copy(site, work, "broken-build", build, drop=["upend.data"])
    host.serve(broken)
    check(update_worker(page) == "redundant", "the broken build's worker fails to install")
    check("upend-" + broken_id not in kept_builds(page), "a build missing a file is not kept")
    page.load(host.url)
    page.wait("the kept build still starts", lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
    check(page.js("return window.upend.build") == newer_id, "the whole build kept before starts")
    host.serve(site)


def test_page_refuses(profile, url):
    """The test page stops with a clear message on what it cannot use, never a blank page."""
    driver = open_browser(profile)
    try:
        page = Page(driver)
        for query, names in [("?scene=Nope", 'no scene named "Nope"'),
                             ("?scene=Juego&date=2026-02-31", "--date: expected a calendar date"),
                             ("?leaderboard=http://other.host/", '"leaderboard" is unknown')]:
            driver.get(url + query)
            end = time.time() + 20
            while time.time() < end and not page.js("return window.upend && window.upend.refused"):
                time.sleep(0.05)
            shown = page.js("return document.getElementById('status').textContent")
            check(shown.startswith("The game cannot start: ") and names in shown,
                  "%s: the page says %r" % (query, shown))
            check(page.state() is None, "%s: no game runs" % query)
    finally:
        driver.quit()


def unaccepted_run_sends_nothing(profile, host):
    """A test page started straight into the game scene skips the privacy panel: its runs end,
    and no score leaves the browser."""
    driver = open_browser(profile)
    try:
        page = Page(driver)
        page.load(host.url + "?scene=Juego&lang=English")
        page.wait("the game scene starts", lambda s: s["scene"] == "Juego" and s["screen"] == "Main")
        refused = lambda: any("Score not sent: the privacy policy has not been accepted" in line
                              for line in page.js("return window.upend.logs"))
        for attempt in range(TRIES):
            page.wait("the bottle stands ready", lambda s: not s["held"] and rest(page), 15)
            page.flick(*FAILING_FLICKS[attempt % len(FAILING_FLICKS)])
            page.wait("the bottle is thrown", lambda s: s["screen"] == "Game", 5)
            page.wait("the throw is judged", lambda s: not s["held"] and rest(page), 15)
            if refused():
                break
        check(refused(), "a run ended without the policy accepted, and its score was kept back")
        time.sleep(1)
        check(uploads(page) == 0, "the game sent no score")
        check(host.service.scores() == "", "the leaderboard has no entry")
        check(page.js("return window.upend.stored('PrivacyPolicy')") == 0, "the policy is still not accepted")
    finally:
        driver.quit()


def browser_log(driver):
    return [entry["message"] for entry in driver.get_log("browser")]


def today():
    return datetime.date.today()


def players_page_takes_no_link(profile, binary, site, work, scores_at):
    """The player's page against crafted links: no hooks, no test options, no other leaderboard."""
    other = Listener()
    service = Service_(binary, site, os.path.join(work, "player-lb.db"))
    url = "http://%s/" % service.address
    hostile = "?" + urllib.parse.urlencode({
        "leaderboard": other.url, "scene": "Juego", "date": "2020-01-02", "seed": "9",
        "ads": "never", "lang": "English"})
    driver = open_browser(profile)
    try:
        page = Page(driver)
        # A fresh player and the link that skipped the privacy panel before.
        driver.get(url + hostile)
        time.sleep(6)
        log = browser_log(driver)
        check(page.js("return typeof window.upend") == "undefined", "the player's page has no test hooks")
        check(page.js("return typeof Module._upend_state + typeof Module._upend_stored_int") ==
              "undefinedundefined", "nor does its game")
        check(any("Page: the game runs" in line for line in log), "the game runs")
        for key in ("leaderboard", "scene", "date", "seed", "ads"):
            check(any('\\"%s\\" is not taken from a link' % key in line or
                      '"%s" is not taken from a link' % key in line for line in log),
                  "the link's %s is left out, and the log says so" % key)
        check(not any("Juego: first frame" in line for line in log),
              "the game waits at the privacy panel (it never reached the game scene)")
        driver.get(url + "manifest.webmanifest")  # the game leaves and commits
        stored = page.js("return localStorage.getItem('upend.progress') || ''")
        check("PrivacyPolicy\t1" not in stored, "nothing accepted the policy")

        # A player with a day's progress, and a link that named another day: the day stays.
        day = today()
        page.js("""localStorage.setItem('upend.progress', arguments[0]);""",
                "upend-progress 1\n" + "".join("i\t%s\t%d\n" % kv for kv in [
                    ("PrivacyPolicy", 1), ("contadorLanzamientosDiarios", 28), ("misionACompleta", 1),
                    ("ultimoAno", day.year), ("ultimoDia", day.day), ("ultimoMes", day.month)]))
        driver.get(url + hostile)
        end = time.time() + 20
        while time.time() < end and not any("Juego: first frame" in l for l in browser_log(driver)):
            time.sleep(0.1)
        time.sleep(1)
        # Where the test page has its scores button (the same layout at this screen size).
        page.touch("touchStart", (scores_at["x"], scores_at["y"]))
        time.sleep(0.3)
        page.touch("touchEnd")
        end = time.time() + 10
        asked = []
        while time.time() < end and not asked:
            asked = page.js("""return performance.getEntriesByType('resource').map((e) => e.name)
                .filter((n) => n.includes('DownloadScores'))""")
            time.sleep(0.1)
        check(asked and all(name.startswith(url) for name in asked),
              "the scores are asked of the page's own service: %s" % asked)
        check(other.requests == [], "the link's leaderboard got nothing: %s" % other.requests)
        driver.get(url + "manifest.webmanifest")
        stored = page.js("return localStorage.getItem('upend.progress')")
        for kv in [("contadorLanzamientosDiarios", 28), ("misionACompleta", 1), ("ultimoDia", day.day)]:
            check("i\t%s\t%d\n" % kv in stored, "the day's %s stays %d" % kv)
    finally:
        driver.quit()
        service.stop()
        other.stop()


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
    parser.add_argument("test_site")
    parser.add_argument("player_site")
    parser.add_argument("leaderboard")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="upend-browser-")
    host = driver = None
    try:
        test_site = os.path.abspath(args.test_site)
        host = Host(args.leaderboard, test_site, os.path.join(work, "lb.db"))
        test_page_refuses(os.path.join(work, "profile-refused"), host.url)
        unaccepted_run_sends_nothing(os.path.join(work, "profile-unaccepted"), host)
        speaks_browsers_language(os.path.join(work, "profile-es"), host.url)
        driver = open_browser(os.path.join(work, "profile"))
        page = Page(driver)
        page.site = test_site
        scores_at = play(page, host, work, args.screenshot)
        players_page_takes_no_link(os.path.join(work, "profile-player"), args.leaderboard,
                                   os.path.abspath(args.player_site), work, scores_at)
        print("PASS: the web game plays in the browser", flush=True)
        return 0
    except Failure as failure:
        print("FAIL:", failure, flush=True)
        return 1
    finally:
        if driver:
            driver.quit()
        if host:
            host.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
