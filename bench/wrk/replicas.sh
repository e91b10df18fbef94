#!/usr/bin/env bash
# Uploads and downloads per second on Redis with a replica, uploads answered at once against
# uploads answered once the replica has them (WAIT 1), side by side: a Redis primary and its
# replica on loopback (no persistence, pinned to cores of their own), then bench/wrk/run.sh
# against the service on that primary, ack 0, ack 1, and once more each, alternating.
#   bench/wrk/replicas.sh BUILD_DIR [seconds]
# Environment: REDIS_CPUS (default 12-14), and run.sh's SERVICE_CPUS, WRK_CPUS.
set -euo pipefail
build=${1:?usage: replicas.sh BUILD_DIR [seconds]}
seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
redis_cpus=${REDIS_CPUS:-12-14}
primary=${PRIMARY_PORT:-18390}
replica=$((primary + 1))
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT

for port in "$primary" "$replica"; do
  args=(--port "$port" --bind 127.0.0.1 --dir "$work" --save "" --appendonly no)
  [ "$port" = "$replica" ] && args+=(--replicaof 127.0.0.1 "$primary")
  taskset -c "$redis_cpus" redis-server "${args[@]}" >"$work/redis-$port.log" 2>&1 &
  pids+=($!)
done
for _ in $(seq 100); do
  redis-cli -p "$replica" info replication 2>/dev/null | grep -q 'master_link_status:up' && break
  sleep 0.05
done

for round in 1 2; do
  for ack in 0 1; do
    echo "=== round $round: --redis-replicas-ack $ack"
    redis-cli -p "$primary" flushall >/dev/null
    STORE_ARGS="--redis 127.0.0.1:$primary --redis-replicas-ack $ack" \
      "$here/run.sh" "$build" "$seconds"
  done
done
