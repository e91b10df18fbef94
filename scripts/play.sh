#!/usr/bin/env bash
# Installs what is missing, builds, starts a local leaderboard on loopback with a SQLite file,
# and opens the game pointed at it. Extra arguments go to the game (see docs/automation.md).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUPEND_BENCH=OFF > build.configure.log 2>&1 \
    || { cat build.configure.log; exit 1; }
# UPEND_JOBS caps the parallel build jobs, as for the test command (default: every core).
ninja -C build -j "${UPEND_JOBS:-$(nproc)}" upend upend-leaderboard

DATA="${XDG_DATA_HOME:-$HOME/.local/share}/upend"
mkdir -p "$DATA"
PORTFILE=$(mktemp)
./build/server/upend-leaderboard --host 127.0.0.1 --port 0 --db "$DATA/leaderboard.db" > "$PORTFILE" 2> "$DATA/leaderboard.log" &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true; rm -f "$PORTFILE"' EXIT
for _ in $(seq 50); do
    grep -q "listening on" "$PORTFILE" && break
    sleep 0.1
done
ADDRESS=$(sed -n 's/.*listening on \([^ ]*\).*/\1/p' "$PORTFILE" | head -n 1)
[ -n "$ADDRESS" ] || { echo "The local leaderboard did not start; see $DATA/leaderboard.log"; exit 1; }
echo "Local leaderboard at http://$ADDRESS (log: $DATA/leaderboard.log); it stops when the game closes, or press Ctrl+C"

./build/upend --leaderboard "http://$ADDRESS" "$@"
