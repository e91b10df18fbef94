#!/usr/bin/env bash
# Starts a replicated leaderboard on this machine, for a try-out: a Redis primary, one
# replica, three sentinels watching them, and INSTANCES service instances (default 2) finding
# the primary through the sentinels, all on loopback with their files in a temporary folder.
# Prints where everything listens and serves until Ctrl-C (or SIGTERM), then stops it all.
#   scripts/leaderboard-cluster.sh [BUILD_DIR]
# Environment: INSTANCES (default 2), BASE_PORT (default 18300: the service instances listen
# from BASE_PORT+1, Redis at BASE_PORT+10 and +11, the sentinels at BASE_PORT+20 to +22).
# Try a fail-over with: kill -9 "$(cat <folder>/primary.pid)": downloads are served again once
# the sentinels have promoted the replica (a few seconds); uploads wait for a replica to
# confirm them (503 meanwhile) until the old primary is back as the new one's replica:
#   redis-server --port <old primary port> --bind 127.0.0.1 --replicaof 127.0.0.1 <new port>
set -euo pipefail
build=${1:-build}
binary="$build/server/upend-leaderboard"
[ -x "$binary" ] || { echo "no $binary: build it first (ninja -C $build upend-leaderboard)" >&2; exit 1; }
for tool in redis-server redis-sentinel redis-cli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps.sh installs it" >&2; exit 1; }
done
instances=${INSTANCES:-2}
base=${BASE_PORT:-18300}
primary_port=$((base + 10))
replica_port=$((base + 11))
master=upend
work=$(mktemp -d /tmp/upend-cluster-XXXXXX)
pids=()
services=()

stop() {
  local status=$1
  trap - INT TERM EXIT
  echo "stopping..."
  # Services first, so none answers from a store going away; each by its own id.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  echo "stopped"
  exit "$status"
}
trap 'stop 0' INT TERM
trap 'stop $?' EXIT

start_redis() {  # name port [replicaof-port]
  local args=(--port "$2" --bind 127.0.0.1 --dir "$work" --dbfilename "$1.rdb"
              --appendonly yes --appendfilename "$1.aof" --repl-diskless-sync-delay 0)
  [ $# -gt 2 ] && args+=(--replicaof 127.0.0.1 "$3")
  redis-server "${args[@]}" >"$work/$1.log" 2>&1 &
  pids+=($!)
  echo $! >"$work/$1.pid"
  for _ in $(seq 100); do redis-cli -p "$2" ping >/dev/null 2>&1 && return; sleep 0.05; done
  echo "$1 did not start; see $work/$1.log" >&2; exit 1
}

start_redis primary "$primary_port"
start_redis replica "$replica_port" "$primary_port"

sentinels=""
for i in 0 1 2; do
  port=$((base + 20 + i))
  cat >"$work/sentinel-$i.conf" <<CONF
port $port
bind 127.0.0.1
dir $work
sentinel monitor $master 127.0.0.1 $primary_port 2
sentinel down-after-milliseconds $master 2000
sentinel failover-timeout $master 10000
sentinel parallel-syncs $master 1
CONF
  redis-sentinel "$work/sentinel-$i.conf" >"$work/sentinel-$i.log" 2>&1 &
  pids+=($!)
  sentinels+="${sentinels:+,}127.0.0.1:$port"
done
for _ in $(seq 100); do
  redis-cli -p $((base + 22)) sentinel get-master-addr-by-name $master 2>/dev/null | grep -q . && break
  sleep 0.05
done

for i in $(seq 1 "$instances"); do
  port=$((base + i))
  "$binary" --port "$port" --redis-sentinel "$sentinels" --redis-master "$master" \
    >"$work/service-$i.out" 2>"$work/service-$i.log" &
  pids+=($!)
  services+=($!)
  for _ in $(seq 100); do grep -q listening "$work/service-$i.out" 2>/dev/null && break; sleep 0.05; done
  grep -q listening "$work/service-$i.out" || { echo "instance $i did not start; see $work/service-$i.log" >&2; exit 1; }
done

cat <<INFO
Replicated leaderboard up (files and logs in $work):
  Redis primary  127.0.0.1:$primary_port  (pid $(cat "$work/primary.pid"))
  Redis replica  127.0.0.1:$replica_port  (pid $(cat "$work/replica.pid"))
  sentinels      $sentinels  (primary name '$master')
  service        $(for i in $(seq 1 "$instances"); do printf 'http://127.0.0.1:%d ' $((base + i)); done)
Health: curl http://127.0.0.1:$((base + 1))/healthz   Metrics: curl http://127.0.0.1:$((base + 1))/metrics
Ctrl-C stops everything.
INFO
# A Redis process may die (that is the try-out); a service instance ending is the end.
wait -n "${services[@]}" || true
echo "a service instance ended on its own; see the logs in $work" >&2
exit 1
