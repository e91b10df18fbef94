#!/usr/bin/env bash
# Builds the web game and its test page (installing what is missing) and plays them in headless
# Chromium with a phone's screen and touch (tests/web/browser_test.py): the test page through its
# hooks, the player's page with hostile links. bench/web_bench.py measures the test page.
set -euo pipefail
cd "$(dirname "$0")/.."
NATIVE=${UPEND_NATIVE_BUILD:-build}
./scripts/web.sh --build-only --test-build
# Debian's python3, where python3-selenium is installed, whatever python3 comes first on PATH.
PYTHON=/usr/bin/python3
echo "== Play the web game in a phone-sized headless Chromium"
"$PYTHON" tests/web/browser_test.py build-web/site-test build-web/site "$NATIVE/server/upend-leaderboard"
