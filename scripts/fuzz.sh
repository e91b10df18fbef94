#!/usr/bin/env bash
# Builds the leaderboard service's libFuzzer targets (fuzz/) with clang in build-fuzz and runs
# each for a bounded time, side by side, from a fresh corpus made of the target's seeds.txt.
# Exits non-zero when a target finds a crash, a sanitizer report or a broken property; the
# input that did it is kept in build-fuzz/fuzz-artifacts/ and the run's log is printed.
#
#   scripts/fuzz.sh              # 25 s per target
#   FUZZ_SECONDS=600 scripts/fuzz.sh
#   build-fuzz/fuzz/form_body_fuzz build-fuzz/fuzz-artifacts/form_body-crash-...   # replay
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-fuzz
SECONDS_PER_TARGET=${FUZZ_SECONDS:-25}
TARGETS=(form_body form_rules http_request)

command -v clang++ > /dev/null || ./scripts/install-deps.sh

mkdir -p "$BUILD"
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DUPEND_FUZZ=ON -DUPEND_BENCH=OFF -DUPEND_SANITIZE=OFF -DUPEND_WERROR=ON > "$BUILD.configure.log" 2>&1 \
    || { cat "$BUILD.configure.log"; exit 1; }
ninja -C "$BUILD" -j 4 "${TARGETS[@]/%/_fuzz}"

# One seed file per line of seeds.txt (printf %b escapes; '#' lines are comments).
make_corpus() {
    local target=$1 dir=$2 n=0 line
    rm -rf "$dir"
    mkdir -p "$dir"
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in '#'* | '') continue ;; esac
        n=$((n + 1))
        printf '%b' "$line" > "$dir/seed-$n"
    done < "fuzz/$target/seeds.txt"
}

mkdir -p "$BUILD/fuzz-artifacts" "$BUILD/fuzz-logs"
pids=()
for target in "${TARGETS[@]}"; do
    corpus="$BUILD/fuzz-corpus/$target"
    make_corpus "$target" "$corpus"
    args=(-max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -timeout=10 -max_len=8192
          -seed=1 -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-artifacts/$target-")
    [ -f "fuzz/$target/dict.txt" ] && args+=(-dict="fuzz/$target/dict.txt")
    "$BUILD/fuzz/${target}_fuzz" "${args[@]}" "$corpus" > "$BUILD/fuzz-logs/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!TARGETS[@]}"; do
    target=${TARGETS[$i]}
    log="$BUILD/fuzz-logs/$target.log"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
        rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
        cov=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1)
        echo "fuzz $target: ${runs} inputs in ${SECONDS_PER_TARGET} s (${rate}/s), ${cov}, peak ${rss} MB, nothing found"
    else
        failed=1
        echo "fuzz $target: FAILED, log follows"
        cat "$log"
    fi
done
exit $failed
