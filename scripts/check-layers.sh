#!/usr/bin/env bash
# Checks the layers of the code over every #include, and fails on the first kind of fault it
# finds anywhere (each fault is printed as file:line: what is wrong):
#
#   src/engine  may include engine/ only          (engine/web, the browser's backends, too)
#   src/game    may include engine/ and game/
#   src/scenes  may include engine/, game/ and scenes/
#   src/app     may include everything but web/
#   src/web     may include every layer
#   server/     shares nothing with src/: it includes only its own headers
#
# Inside src/ a project header is always named from src/ ("engine/Scene.h"), never "../" nor a
# bare "Scene.h", so the rules above see every include. engine/physics/ (Bullet's side of the
# physics) is included only by the engine. game/ and the engine's public headers (src/engine/*.h)
# include no library header (SDL, Bullet, SQLite, curl, ...): of <...> headers only the C++
# standard library's; and game/ has no #if / #ifdef.
#
#   scripts/check-layers.sh          # this checkout
#   scripts/check-layers.sh DIR      # another tree with src/ and server/ (the self-test's)
set -euo pipefail
ROOT=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
cd "$ROOT"

# The C++ standard library's headers (C++23), the only <...> headers game/ and the engine's
# public headers may include.
STANDARD=" algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
 charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts
 condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring
 ctime cuchar cwchar cwctype deque exception execution expected filesystem flat_map flat_set
 format forward_list fstream functional future generator initializer_list iomanip ios iosfwd
 iostream istream iterator latch limits list locale map mdspan memory memory_resource mutex
 new numbers numeric optional ostream print queue random ranges ratio regex scoped_allocator
 semaphore set shared_mutex source_location span spanstream sstream stack stacktrace stdexcept
 stdfloat stop_token streambuf string string_view syncstream system_error thread tuple
 type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
 version "
STANDARD=$(echo $STANDARD)
STANDARD=" $STANDARD "

rank() {
    case $1 in
        engine) echo 0 ;; game) echo 1 ;; scenes) echo 2 ;; app) echo 3 ;; web) echo 4 ;;
        *) echo -1 ;;
    esac
}

faults=0
files=0
fault() {
    echo "$1: $2"
    faults=$((faults + 1))
}

# Every C++ file under a folder, NUL-separated (paths may hold spaces).
sources() {
    [ -d "$1" ] || return 0
    find "$1" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 \
        | sort -z
}

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
conditional_re='^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif|elifdef|elifndef)([^a-z_]|$)'

# src/: each file's includes against its layer.
while IFS= read -r -d '' file; do
    files=$((files + 1))
    relative=${file#src/}
    layer=${relative%%/*}
    own=$(rank "$layer")
    [ "$own" -ge 0 ] || { fault "$file" "not in a layer (src/engine, game, scenes, app, web)"; continue; }
    public_engine=0
    [[ $relative == engine/* && $relative != engine/*/* && $file == *.h ]] && public_engine=1
    n=0
    while IFS= read -r line || [ -n "$line" ]; do
        n=$((n + 1))
        if [[ $layer == game && $line =~ $conditional_re ]]; then
            fault "$file:$n" "game/ has no #if or #ifdef: decide it below, in the engine's backends"
        fi
        [[ $line =~ $include_re ]] || continue
        kind=${BASH_REMATCH[1]}
        header=${BASH_REMATCH[2]}
        top=${header%%/*}
        target=$(rank "$top")
        if [[ $header == */* && $target -ge 0 ]]; then
            if [ "$target" -gt "$own" ]; then
                fault "$file:$n" "$layer/ may not include $header (a layer above it)"
            elif [[ $header == engine/physics/* && $layer != engine ]]; then
                fault "$file:$n" "$header is the engine's own: $layer/ sees the engine's public headers"
            fi
            continue
        fi
        if [ "$kind" = '"' ]; then
            fault "$file:$n" "\"$header\": name a project header from src/ (\"engine/...\"), never relative"
        elif [[ ($layer == game || $public_engine == 1) && $STANDARD != *" $header "* ]]; then
            fault "$file:$n" "<$header> is not the standard library's: $layer/ names no library"
        fi
    done < "$file"
done < <(sources src)

# server/: only its own headers (by the including file's folder or server/'s root).
while IFS= read -r -d '' file; do
    files=$((files + 1))
    dir=$(dirname "$file")
    n=0
    while IFS= read -r line || [ -n "$line" ]; do
        n=$((n + 1))
        [[ $line =~ $include_re ]] || continue
        kind=${BASH_REMATCH[1]}
        header=${BASH_REMATCH[2]}
        if [ "$kind" = '"' ]; then
            if [[ $header == *..* || ! ( -f "$dir/$header" || -f "server/$header" ) ]]; then
                fault "$file:$n" "\"$header\" is not the service's own: server/ shares nothing with src/"
            fi
        elif [ "$(rank "${header%%/*}")" -ge 0 ] && [[ $header == */* ]]; then
            fault "$file:$n" "<$header> is the game's: server/ shares nothing with src/"
        fi
    done < "$file"
done < <(sources server)

if [ "$files" -eq 0 ]; then
    echo "check-layers: no sources under $ROOT/src or $ROOT/server"
    exit 1
fi
if [ "$faults" -gt 0 ]; then
    echo "check-layers: $faults fault(s) in $files files"
    exit 1
fi
echo "check-layers: $files files, the layers hold"
