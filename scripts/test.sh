#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once as is, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the web game in headless Chromium.
# Benchmarks are built, not run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

# UPEND_JOBS caps the parallel jobs on a shared machine (default: every core).
JOBS=${UPEND_JOBS:-$(nproc)}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

run_suite() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > "$dir.configure.log" 2>&1 \
        || { cat "$dir.configure.log"; return 1; }
    ninja -C "$dir" -j "$JOBS"
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 900
}

mkdir -p build-test build-sanitize
echo "== Build and test"
run_suite build-test -DUPEND_BENCH=ON
echo "== Build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-sanitize -DUPEND_SANITIZE=ON -DUPEND_BENCH=OFF
# The leaderboard service's parsers of client bytes under libFuzzer (clang, installed above),
# each target for a bounded time; fails on any crash, sanitizer report or broken property.
echo "== Fuzz the leaderboard service's request and form parsing"
./scripts/fuzz.sh
# The game built for the browser (Emscripten; its libraries from Debian's sources, cached),
# played by touch in headless Chromium with a phone's screen.
echo "== Build the web game and play it in the browser"
UPEND_NATIVE_BUILD=build-test ./scripts/web-test.sh
