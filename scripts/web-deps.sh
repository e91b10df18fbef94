#!/usr/bin/env bash
# Installs what the browser build needs and builds its libraries for WebAssembly.
#
# Emscripten comes from Debian; its own ports download from the internet, so SDL2, SDL2_ttf
# (with FreeType), SDL2_mixer and Bullet are built here from Debian's source packages, fetched
# with a private apt list that leaves the system's configuration alone. The mirror is the one
# the system's apt sources already use. The built libraries land in a folder named after the
# source versions, so a second run (and a later build with the same sources) reuses them.
#
# Prints the install prefix as its last line. UPEND_WEB_CACHE moves the cache
# (default ~/.cache/upend-web).
set -euo pipefail
cd "$(dirname "$0")/.."

CACHE=${UPEND_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/upend-web}
SOURCE_PACKAGES=(libsdl2 libsdl2-ttf libsdl2-mixer freetype bullet)
# Raise when the way the libraries are built changes, so old builds are not reused.
RECIPE=1

log() { echo "web-deps: $*" >&2; }

install_packages() {
    local wanted=(emscripten chromium chromium-driver python3-selenium dpkg-dev xz-utils
                  fonts-dejavu-core gzip) missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    log "installing ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
}

# The Debian mirror of the system's own apt sources (deb822 or one-line format).
debian_mirror() {
    local uri
    uri=$(awk '
        /^URIs:/ { uris = $2 }
        /^Suites:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/ && $i ~ /^[a-z]+$/) ok = 1 }
        /^$/ { if (ok && uris != "") { print uris; exit } ok = 0; uris = "" }
        END { if (ok && uris != "") print uris }
    ' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
    if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
        uri=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }' \
            /etc/apt/sources.list | head -1)
    fi
    [ -n "$uri" ] || { log "no Debian mirror found in the system's apt sources"; exit 1; }
    echo "$uri"
}

debian_suite() {
    . /etc/os-release
    echo "${VERSION_CODENAME:-bookworm}"
}

# apt with a private list of source packages; the system's lists and configuration stay as
# they are.
private_apt() {
    local tool=apt-get
    [ "$1" = showsrc ] && tool=apt-cache
    # The private folders belong to this user: download as this user too.
    $tool -o APT::Sandbox::User="$(id -un)" -o Dir::Etc::sourcelist="$CACHE/apt/sources.list" -o Dir::Etc::sourceparts=- \
        -o Dir::State::Lists="$CACHE/apt/lists" -o Dir::Cache="$CACHE/apt/cache" \
        -o Debug::NoLocking=1 -qq "$@"
}

fetch_sources() {
    mkdir -p "$CACHE/apt/lists/partial" "$CACHE/apt/cache/archives/partial" "$CACHE/sources"
    echo "deb-src $(debian_mirror) $(debian_suite) main" > "$CACHE/apt/sources.list"
    # A list older than a day is read again (the versions name the cache).
    if [ -z "$(find "$CACHE/apt/lists" -name '*Sources*' -mtime -1 2>/dev/null | head -1)" ]; then
        log "reading the source package list"
        private_apt update >&2
    fi
}

# "name=version" of each source package, as the private list has it now.
source_versions() {
    for p in "${SOURCE_PACKAGES[@]}"; do
        echo "$p=$(private_apt showsrc "$p" 2>/dev/null | awk '/^Version:/ { print $2; exit }')"
    done
}

# The unpacked source tree of one package, downloaded and unpacked once.
unpacked() {
    local package=$1 version=$2 dir="$CACHE/sources/$1-$2"
    if [ ! -f "$dir/.unpacked" ]; then
        rm -rf "$dir" "$CACHE/sources/download-$package"
        mkdir -p "$CACHE/sources/download-$package"
        log "fetching the source of $package $version (first build only)"
        (cd "$CACHE/sources/download-$package" && private_apt source --download-only "$package=$version" >&2)
        dpkg-source --no-check -x "$CACHE/sources/download-$package"/*.dsc "$dir" > "$dir.unpack.log" 2>&1 \
            || { cat "$dir.unpack.log" >&2; exit 1; }
        touch "$dir/.unpacked"
    fi
    echo "$dir"
}

# emcmake cmake, static, release, into the prefix.
build_cmake() {
    local name=$1 src=$2; shift 2
    local build="$CACHE/build/$KEY/$name"
    log "building $name for the browser (first build only, a few minutes; log: $build.log)"
    rm -rf "$build"
    emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" > "$build.log" 2>&1 \
        || { tail -40 "$build.log" >&2; exit 1; }
    cmake --build "$build" -j "$JOBS" >> "$build.log" 2>&1 || { tail -40 "$build.log" >&2; exit 1; }
    cmake --install "$build" >> "$build.log" 2>&1 || { tail -40 "$build.log" >&2; exit 1; }
}

build_libraries() {
    declare -A version
    while IFS== read -r p v; do
        [ -n "$v" ] || { log "no source package $p in the list"; exit 1; }
        version[$p]=$v
    done < <(source_versions)
    KEY=$( (echo "recipe $RECIPE"; emcc --version | head -1; for p in "${SOURCE_PACKAGES[@]}"; do echo "$p ${version[$p]}"; done) \
        | sha256sum | cut -c1-16)
    PREFIX="$CACHE/prefix-$KEY"
    if [ -f "$PREFIX/.complete" ]; then
        echo "$PREFIX"
        return
    fi
    rm -rf "$PREFIX"
    mkdir -p "$PREFIX" "$CACHE/build/$KEY"
    log "the game's libraries are built for WebAssembly once, into $PREFIX; later builds reuse them"

    build_cmake SDL2 "$(unpacked libsdl2 "${version[libsdl2]}")" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
    build_cmake FreeType "$(unpacked freetype "${version[freetype]}")" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    build_cmake SDL2_ttf "$(unpacked libsdl2-ttf "${version[libsdl2-ttf]}")" \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
    # The game's sounds are synthesised PCM: the mixer needs no decoder at all.
    build_cmake SDL2_mixer "$(unpacked libsdl2-mixer "${version[libsdl2-mixer]}")" \
        -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_INSTALL=ON
    build_cmake Bullet "$(unpacked bullet "${version[bullet]}")" \
        -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF \
        -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF \
        -DUSE_DOUBLE_PRECISION=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
    touch "$PREFIX/.complete"
    log "the libraries are built"
    echo "$PREFIX"
}

# Emscripten's optimiser runs on node and needs Debian's node modules when the node on PATH
# is not Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs:/usr/lib/nodejs}
JOBS=${UPEND_WEB_JOBS:-$(nproc)}
install_packages
fetch_sources
build_libraries
