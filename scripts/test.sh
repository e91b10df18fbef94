#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, in stages: the plain build (every test,
# the layer check among them), the same under AddressSanitizer and UndefinedBehaviorSanitizer,
# the service's tests under ThreadSanitizer, fuzzing of the service's parsers, then the web game
# in headless Chromium. Warnings are errors in every build. Benchmarks are built, not run.
# Each stage ends with a line "== stage NAME: N s (cpu M s)": its wall time, and the processor
# time (user + sys) of everything it ran.
#
#   UPEND_JOBS=4 ./scripts/test.sh              # cap the parallel jobs (default: every core)
#   UPEND_STAGES="plain tsan" ./scripts/test.sh  # some stages only (default: all, in order)
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${UPEND_JOBS:-$(nproc)}
STAGES=${UPEND_STAGES:-deps plain sanitize tsan fuzz web}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Processor time of this shell's waited-for children (and theirs), in clock ticks.
child_ticks() {
    local stat
    stat=$(< "/proc/$$/stat")  # $$: the script's own shell, also inside $(...)
    set -- ${stat##*) }
    echo $((${14} + ${15}))
}
TICKS=$(getconf CLK_TCK)

stage() {
    local name=$1 started=$SECONDS ticks
    shift
    ticks=$(child_ticks)
    echo "== stage $name"
    "$@"
    echo "== stage $name: $((SECONDS - started)) s (cpu $((($(child_ticks) - ticks) / TICKS)) s)"
}

# configure DIR [cmake options...]; the configure log is printed only when it fails.
configure() {
    local dir=$1
    shift
    mkdir -p "$dir"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUPEND_WERROR=ON "$@" \
        > "$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
}

suite() {
    local dir=$1
    shift
    configure "$dir" "$@"
    ninja -C "$dir" -j "$JOBS"
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 900
}

plain() { suite build-test -DUPEND_BENCH=ON; }

sanitize() {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        suite build-sanitize -DUPEND_SANITIZE=ON -DUPEND_BENCH=OFF
}

# The service hands connections between threads: its tests (the ctest label "server", and the
# targets they need) under ThreadSanitizer, which fails a test on any data race it sees.
tsan() {
    local targets=${UPEND_TSAN_TARGETS:-server_tests}
    configure build-tsan -DUPEND_TSAN=ON -DUPEND_BENCH=OFF -DUPEND_FUZZ=OFF
    ninja -C build-tsan -j "$JOBS" $targets
    # Libraries we did not compile (cpp-httplib) cannot be judged: scripts/tsan.supp says why.
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions='$PWD/scripts/tsan.supp'" \
        ctest --test-dir build-tsan --output-on-failure -j "$JOBS" --timeout 900 \
        -L "${UPEND_TSAN_LABEL:-server}" --no-tests=error
}

# The leaderboard service's parsers of client bytes under libFuzzer (clang, installed above),
# each target for a bounded time; fails on any crash, sanitizer report or broken property.
fuzz() { ./scripts/fuzz.sh; }

# The game built for the browser (Emscripten; its libraries from Debian's sources, cached),
# played by touch in headless Chromium with a phone's screen.
web() { UPEND_WERROR=ON UPEND_WEB_JOBS=${UPEND_WEB_JOBS:-$JOBS} UPEND_NATIVE_BUILD=build-test ./scripts/web-test.sh; }

deps() { ./scripts/install-deps.sh; }

all_started=$SECONDS
for name in $STAGES; do
    case $name in
        deps | plain | sanitize | tsan | fuzz | web) stage "$name" "$name" ;;
        *) echo "unknown stage '$name' (deps plain sanitize tsan fuzz web)"; exit 2 ;;
    esac
done
echo "== all stages ($STAGES): $((SECONDS - all_started)) s"
