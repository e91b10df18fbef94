#!/usr/bin/python3
"""Measures the web game as a phone on loopback would meet it.

- download: the bytes of every file of the game as the service sends them to a client that
  takes gzip (target under 3 MB);
- first frame: from the navigation's start to the first frame of the game scene, with
  ?scene=Juego, in a fresh headless Chromium profile (target under 1.5 s), and again with the
  files already kept by the browser;
- frame time: the median time of the game's frame inside the page (performance.now around
  it) during a throw, with the software WebGL path (target under 4 ms).

usage: web_bench.py TEST_SITE_DIR LEADERBOARD_BINARY   (exit 1 when a target is missed)
TEST_SITE_DIR is the test page (build-web/site-test: ./scripts/web.sh --build-only --test-build),
whose hooks and ?scene= the measurements use.
"""
import os
import shutil
import statistics
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as bt  # noqa: E402

TARGET_DOWNLOAD_BYTES = 3_000_000
TARGET_FIRST_FRAME_MS = 1500
TARGET_FRAME_MS = 4.0
FILES = ["", "page.js", "upend.js", "upend.wasm", "upend.data", "sw.js", "manifest.webmanifest",
         "icon-192.png"]


def download_bytes(address):
    total = 0
    for name in FILES:
        request = urllib.request.Request("http://%s/%s" % (address, name),
                                         headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request) as reply:
            total += len(reply.read())
    return total


def first_frame_ms(page, url):
    page.driver.get(url)
    end = time.time() + 20
    while time.time() < end:
        value = page.js("return window.upend && window.upend.firstFrameMs")
        if value:
            return value
        time.sleep(0.02)
    raise bt.Failure("no first frame of the game scene\n" + page.logs())


def frame_ms_during_throw(page):
    page.wait("the bottle stands ready", lambda s: s["bottle"] is not None and not s["held"])
    start = page.js("return window.upend.frameTimes.length")
    page.flick(*bt.FLICK)
    time.sleep(2.0)
    times = page.js("return window.upend.frameTimes.slice(arguments[0])", start)
    return statistics.median(times), len(times)


def main():
    site, binary = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="upend-web-bench-")
    service = driver = None
    try:
        service = bt.Service_(binary, os.path.abspath(site), os.path.join(work, "lb.db"))
        size = download_bytes(service.address)
        driver = bt.open_browser(os.path.join(work, "profile"))
        page = bt.Page(driver)
        url = "http://%s/?scene=Juego" % service.address
        cold = first_frame_ms(page, url)
        warm = first_frame_ms(page, url)
        median, frames = frame_ms_during_throw(page)
        results = [
            ("download, compressed as served", "%.2f MB" % (size / 1e6), size < TARGET_DOWNLOAD_BYTES),
            ("navigation to the first game frame, fresh profile", "%.0f ms" % cold,
             cold < TARGET_FIRST_FRAME_MS),
            ("navigation to the first game frame, files kept", "%.0f ms" % warm,
             warm < TARGET_FIRST_FRAME_MS),
            ("median frame time during a throw (%d frames)" % frames, "%.2f ms" % median,
             median < TARGET_FRAME_MS),
        ]
        for what, figure, ok in results:
            print("%-55s %10s  %s" % (what, figure, "ok" if ok else "OVER TARGET"))
        return 0 if all(ok for _, _, ok in results) else 1
    finally:
        if driver:
            driver.quit()
        if service:
            service.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
