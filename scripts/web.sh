#!/usr/bin/env bash
# Installs what is missing, builds the game for the browser and serves it with the leaderboard
# from one process:
#   ./scripts/web.sh [--host ADDR] [--port N] [--build-only] [--test-build] [--verbose]
# Loopback and port 8080 unless told; prints the address to open once the service listens.
# --test-build also builds the test page (build-web/site-test: test options from the address and
# read-only hooks, for the browser test) and serves that one; never hand it to players.
# --verbose shows the compilers' and the service's every line (each request included).
# docs/web.md says more.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: $0 [--host ADDR] [--port N] [--build-only] [--test-build] [--verbose]" >&2
    [ $# -gt 0 ] && echo "$0: $*" >&2
    exit 2
}

HOST=127.0.0.1
PORT=8080
BUILD_ONLY=0
TEST_BUILD=0
VERBOSE=0
while [ $# -gt 0 ]; do
    case "$1" in
        --host) [ $# -ge 2 ] || usage "--host wants an address"; HOST=$2; shift 2 ;;
        --port) [ $# -ge 2 ] || usage "--port wants a number"; PORT=$2; shift 2 ;;
        --build-only) BUILD_ONLY=1; shift ;;
        --test-build) TEST_BUILD=1; shift ;;
        --verbose) VERBOSE=1; shift ;;
        *) usage "unknown option $1" ;;
    esac
done
# Checked before anything is built or any address printed.
if ! [[ $PORT =~ ^[0-9]{1,5}$ ]] || [ "$PORT" -gt 65535 ]; then
    usage "--port wants a port number from 0 to 65535 (0 picks a free one), not '$PORT'"
fi
if ! [[ $HOST =~ ^[0-9A-Za-z.:-]+$ ]]; then
    usage "--host wants an address such as 127.0.0.1 or 0.0.0.0, not '$HOST'"
fi

JOBS=${UPEND_WEB_JOBS:-$(nproc)}
export UPEND_WEB_JOBS=$JOBS
# Emscripten's tools run on node and need Debian's node modules when the node on PATH is not
# Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs:/usr/lib/nodejs}

# Runs a build step quietly: its output goes to LOG (shown with --verbose, or its end when the
# step fails).
quietly() {
    local log=$1; shift
    if [ "$VERBOSE" = 1 ]; then
        "$@" 2>&1 | tee "$log"
        return "${PIPESTATUS[0]}"
    fi
    "$@" > "$log" 2>&1 || { tail -n 40 "$log" >&2; echo "The step failed; all of its output: $log" >&2; return 1; }
}

./scripts/install-deps.sh
PREFIX=$(./scripts/web-deps.sh | tail -n 1)

WEB=build-web
SITE=$WEB/site
TARGETS=(upend-site)
if [ "$TEST_BUILD" = 1 ]; then
    SITE=$WEB/site-test
    TARGETS+=(upend-test-site)
fi
mkdir -p "$WEB"
# fmt is header-only here; a folder holding just it keeps the host's other headers out.
HOST_HEADERS=$WEB/host-headers
mkdir -p "$HOST_HEADERS"
ln -sfn /usr/include/fmt "$HOST_HEADERS/fmt"

if [ "$TEST_BUILD" = 1 ]; then
    echo "== Building the web game into $WEB/site, and its test page into $WEB/site-test"
else
    echo "== Building the web game into $WEB/site"
fi
quietly "$WEB/configure.log" emcmake cmake -S src/web -B "$WEB" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DUPEND_WEB_PREFIX="$PREFIX" -DUPEND_HOST_HEADERS="$PWD/$HOST_HEADERS" \
    -DUPEND_WERROR="${UPEND_WERROR:-OFF}"
quietly "$WEB/build.log" ninja -C "$WEB" -j "$JOBS" "${TARGETS[@]}"

# The service and the icon painter are native programs, built in UPEND_NATIVE_BUILD (build/
# unless told; the test command passes its own, already configured, build folder).
NATIVE=${UPEND_NATIVE_BUILD:-build}
if [ ! -f "$NATIVE/CMakeCache.txt" ]; then
    mkdir -p "$NATIVE"
    quietly "$NATIVE.configure.log" cmake -S . -B "$NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUPEND_BENCH=OFF
fi
echo "== Building the leaderboard service"
quietly "$WEB/native-build.log" ninja -C "$NATIVE" -j "$JOBS" upend-leaderboard upend-web-icons
for site in "$WEB/site" "$SITE"; do "./$NATIVE/upend-web-icons" "$site"; done
echo "The web game is in $SITE (the build's output: $WEB/build.log)"

[ "$BUILD_ONLY" = 1 ] && exit 0

DATA="${XDG_DATA_HOME:-$HOME/.local/share}/upend"
mkdir -p "$DATA"
URL_HOST=$HOST
[ "$HOST" = 0.0.0.0 ] && URL_HOST=$(hostname -I 2>/dev/null | awk '{ print $1 }')
URL_HOST=${URL_HOST:-$HOST}

# Each request's line (the access log starts with its time) only with --verbose; the service's
# own lines always.
service_lines() {
    if [ "$VERBOSE" = 1 ]; then cat; else grep --line-buffered -v -E '^[0-9]{4}-[0-9]{2}-[0-9]{2}T'; fi
}

# The address is printed once the service listens (a port in use is refused first).
"./$NATIVE/server/upend-leaderboard" --host "$HOST" --port "$PORT" --db "$DATA/leaderboard.db" \
    --web "$SITE" 2> >(service_lines >&2) | while IFS= read -r line; do
    [ "$VERBOSE" = 1 ] && echo "$line"
    if [[ $line =~ listening\ on\ .*:([0-9]+)$ ]]; then
        echo "Open http://$URL_HOST:${BASH_REMATCH[1]}/ (scores kept in $DATA/leaderboard.db; Ctrl+C stops the service)"
        case "$HOST" in
            127.*|localhost|::1)
                echo "From a phone on the same network: ./scripts/web.sh --host 0.0.0.0 (docs/web.md, \"From a phone\")" ;;
        esac
    fi
done
