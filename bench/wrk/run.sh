#!/usr/bin/env bash
# Measures the leaderboard service with wrk on loopback: downloads of 100 entries, then
# uploads of new names (3 wrk threads, 64 connections), with p50/p99/p99.9 as wrk measured
# them and the SQLite write-ahead log's file size sampled every 50 ms during the uploads. The
# service and wrk are pinned to separate cores so builds running beside them move the figures
# less.
#   bench/wrk/run.sh BUILD_DIR [seconds]
# Environment: SERVICE_CPUS (default 0-7), WRK_CPUS (default 8-11), SERVICE_THREADS (default:
# as many as SERVICE_CPUS), ACCESS_LOG (default /dev/null; a file keeps the service's own
# per-request times, the last field of each line), SERVICE_ARGS (more flags for the service),
# STORE_ARGS (the store flags; default a fresh SQLite file).
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR [seconds]}
seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
service_cpus=${SERVICE_CPUS:-0-7}
wrk_cpus=${WRK_CPUS:-8-11}
threads=${SERVICE_THREADS:-$(taskset -c "$service_cpus" nproc)}
access_log=${ACCESS_LOG:-/dev/null}
port=${PORT:-18080}
work=$(mktemp -d)
trap 'kill "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true; rm -rf "$work"' EXIT

store_args=${STORE_ARGS:-"--db $work/lb.db"}
# shellcheck disable=SC2086 # the store flags are words
taskset -c "$service_cpus" "$build/server/upend-leaderboard" --port "$port" $store_args \
  --threads "$threads" --upload-rate 0 ${SERVICE_ARGS:-} >"${SERVICE_OUT:-$work/out}" 2>"$access_log" &
service=$!
for _ in $(seq 100); do grep -q listening "${SERVICE_OUT:-$work/out}" 2>/dev/null && break; sleep 0.05; done

url=http://127.0.0.1:$port
bench() { taskset -c "$wrk_cpus" wrk -t3 -c64 -d"$1"s --latency -s "$here/$2" "$url"; }
# The log file's largest size and how often it was over 32 MiB, until $work/stop appears.
sample_log() {
  local largest=0 over=0 samples=0 size
  while [ ! -f "$work/stop" ]; do
    size=$(stat -c %s "$work/lb.db-wal" 2>/dev/null || echo 0)
    [ "$size" -gt "$largest" ] && largest=$size
    [ "$size" -gt $((32 << 20)) ] && over=$((over + 1))
    samples=$((samples + 1))
    sleep 0.05
  done
  echo "write-ahead log: largest $((largest >> 10)) KiB, over 32 MiB in $over of $samples samples"
}
echo "== filling the table (2 s of new names)"
bench 2 new_names.lua | grep -E "Requests/sec"
echo "== downloads of 100 entries"
bench "$seconds" download.lua | grep -E "^p50|Requests/sec|Socket errors|Non-2xx"
echo "== uploads of new names"
sample_log > "$work/log-size" &
sampler=$!
bench "$seconds" new_names.lua | grep -E "^p50|Requests/sec|Socket errors|Non-2xx"
touch "$work/stop"
wait "$sampler"
cat "$work/log-size"
