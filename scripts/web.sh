#!/usr/bin/env bash
# Installs what is missing, builds the game for the browser and serves it with the leaderboard
# from one process: ./scripts/web.sh [--host ADDR] [--port N] [--build-only]
# Loopback and port 8080 unless told; prints the address to open. docs/web.md says more.
set -euo pipefail
cd "$(dirname "$0")/.."

HOST=127.0.0.1
PORT=8080
BUILD_ONLY=0
while [ $# -gt 0 ]; do
    case "$1" in
        --host) HOST=${2:?--host wants an address}; shift 2 ;;
        --port) PORT=${2:?--port wants a number}; shift 2 ;;
        --build-only) BUILD_ONLY=1; shift ;;
        *) echo "usage: $0 [--host ADDR] [--port N] [--build-only]" >&2; exit 2 ;;
    esac
done

JOBS=${UPEND_WEB_JOBS:-$(nproc)}
export UPEND_WEB_JOBS=$JOBS
# Emscripten's tools run on node and need Debian's node modules when the node on PATH is not
# Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs:/usr/lib/nodejs}

./scripts/install-deps.sh
PREFIX=$(./scripts/web-deps.sh | tail -n 1)

# fmt is header-only here; a folder holding just it keeps the host's other headers out.
HOST_HEADERS=build-web/host-headers
mkdir -p "$HOST_HEADERS"
ln -sfn /usr/include/fmt "$HOST_HEADERS/fmt"

echo "== Building the web game"
emcmake cmake -S src/web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DUPEND_WEB_PREFIX="$PREFIX" -DUPEND_HOST_HEADERS="$PWD/$HOST_HEADERS" > build-web.configure.log 2>&1 \
    || { cat build-web.configure.log; exit 1; }
ninja -C build-web -j "$JOBS" upend-site

# The service and the icon painter are native programs, built in UPEND_NATIVE_BUILD (build/
# unless told; the test command passes its own, already configured, build folder).
NATIVE=${UPEND_NATIVE_BUILD:-build}
if [ ! -f "$NATIVE/CMakeCache.txt" ]; then
    cmake -S . -B "$NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUPEND_BENCH=OFF > "$NATIVE.configure.log" 2>&1 \
        || { cat "$NATIVE.configure.log"; exit 1; }
fi
ninja -C "$NATIVE" -j "$JOBS" upend-leaderboard upend-web-icons
"./$NATIVE/upend-web-icons" build-web/site
echo "The web game is in build-web/site"

[ "$BUILD_ONLY" = 1 ] && exit 0

DATA="${XDG_DATA_HOME:-$HOME/.local/share}/upend"
mkdir -p "$DATA"
URL_HOST=$HOST
[ "$HOST" = 0.0.0.0 ] && URL_HOST=$(hostname -I 2>/dev/null | awk '{ print $1 }')
echo "Open http://${URL_HOST:-$HOST}:$PORT/ (Ctrl+C stops the service)"
exec "./$NATIVE/server/upend-leaderboard" --host "$HOST" --port "$PORT" --db "$DATA/leaderboard.db" \
    --web build-web/site
