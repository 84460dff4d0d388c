#!/usr/bin/env bash
# Compiles the game's libraries to WebAssembly from Debian's own source packages with Debian's
# emscripten, and prints the folder they were installed into (include/, lib/).
#
#   tools/web/build-libs.sh
#
# The result is cached outside the clone in ${VORREL_WEB_CACHE:-/var/cache/vorrel-web}/KEY, KEY
# naming the source versions, emcc's version and this script, so a second run takes seconds.
# emscripten's ports are never used: they download from outside Debian.
set -euo pipefail

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
apt_locked() { as_root flock /tmp/apt.lock "$@"; }
say() { echo "build-libs: $*" >&2; }

# Source packages in build order; freetype because Debian's SDL2_ttf drops its bundled copy; zlib,
# libpng1.6 and libjpeg-turbo for the engine's decoder of downloaded pictures.
sources=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer box2d zlib libpng1.6 libjpeg-turbo)

have_sources() { apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; }

# deb-src entries for the mirrors and suites the machine's deb entries already name.
add_deb_src() {
    local listed=/etc/apt/sources.list.d/vorrel-deb-src
    shopt -s nullglob
    local deb822=() classic=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list) file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ "$file" = "$listed.sources" ] || deb822+=("$file")
    done
    shopt -u nullglob
    if [ ${#deb822[@]} -gt 0 ]; then
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             $0 ~ /(^|\n)Types:[^\n]*[ \t]deb([ \t]|\n|$)/ && $0 !~ /(^|\n)Enabled:[ \t]*no/ {
                 sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
            "${deb822[@]}" | as_root tee "$listed.sources" >/dev/null
    fi
    for file in "${classic[@]}"; do
        [ -f "$file" ] && [ "$file" != "$listed.list" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
    done | as_root tee "$listed.list" >/dev/null
    [ -s "$listed.list" ] || as_root rm -f "$listed.list"
    apt_locked apt-get update -q >&2
}

versions_newest_first() {
    apt-cache showsrc --only-source "$1" | awk '/^Version:/ { print $2 }' | sort -u | sort -rV
}
newest_version() { versions_newest_first "$1" | sed -n 1p; }
# The newest version whose files the mirror has (a security update may be listed but not held),
# else an older one; the version fetched replaces the one named.
fetch_source() {
    local s=$1 v
    for v in $(versions_newest_first "$s"); do
        if (cd "$work/src" && apt_locked apt-get source -q "$s=$v" >&2); then
            version[$s]=$v
            return 0
        fi
        say "$s=$v could not be fetched; trying an older version"
    done
    return 1
}

have_sources || add_deb_src

declare -A version
for s in "${sources[@]}"; do version[$s]=$(newest_version "$s"); done
emcc_version=$(emcc --version | sed -n 1p)  # all of it read: head would break the pipe
self_hash=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)
key=$({
    for s in "${sources[@]}"; do echo "$s=${version[$s]}"; done
    echo "$emcc_version"
    echo "$self_hash"
} | sha256sum | cut -c1-16)

cache=${VORREL_WEB_CACHE:-/var/cache/vorrel-web}
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/vorrel-web
    mkdir -p "$cache"
fi
prefix=$cache/$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# One builder at a time per key; a second waits and then finds the finished cache.
exec 9>"$cache/$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

command -v emcmake >/dev/null || apt_locked env DEBIAN_FRONTEND=noninteractive apt-get install -y -q emscripten >&2
[ -d /usr/share/nodejs/acorn ] || apt_locked env DEBIAN_FRONTEND=noninteractive apt-get install -y -q node-acorn >&2
# emcc runs its JavaScript optimiser under node and finds acorn only here.
export NODE_PATH=/usr/share/nodejs

work=$cache/$key.work
rm -rf "$work" "$prefix"
mkdir -p "$work/src"
say "sources: $(for s in "${sources[@]}"; do printf '%s=%s ' "$s" "${version[$s]}"; done)"
for s in "${sources[@]}"; do fetch_source "$s"; done
source_dir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*"; }

jobs=${VORREL_WEB_JOBS:-6}
# emcmake's own emulator line adds a node flag that Node 20 refuses; plain node runs the checks.
# emscripten's sysroot has an SDL2 config of its own that switches on the SDL2 port: SDL2_DIR
# points the libraries at the SDL2 built here instead.
configure() {
    local name=$1 dir=$2
    shift 2
    emcmake cmake -S "$dir" -B "$work/build/$name" -G Ninja -Wno-dev \
        -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
        { tail -40 "$work/$name.configure.log" >&2; return 1; }
}
build_install() {
    local name=$1 started=$SECONDS
    cmake --build "$work/build/$name" -j "$jobs" >"$work/$name.build.log" 2>&1 &&
        cmake --install "$work/build/$name" >>"$work/$name.build.log" 2>&1 ||
        { tail -40 "$work/$name.build.log" >&2; return 1; }
    say "$name built in $((SECONDS - started)) s"
}
library() {
    local name=$1 started=$SECONDS
    shift
    say "$name: configuring"
    configure "$name" "$(source_dir "$name")" "$@"
    say "$name configured in $((SECONDS - started)) s"
    build_install "$name"
}

# zlib's CMake file names a Windows resource that Debian's source leaves out: its own configure.
zlib_library() {
    local dir started=$SECONDS
    dir=$(source_dir zlib)
    say "zlib: configuring and building"
    (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) \
        >"$work/zlib.build.log" 2>&1 || { tail -40 "$work/zlib.build.log" >&2; return 1; }
    say "zlib built in $((SECONDS - started)) s"
}

# FreeType, Box2D and the picture decoders need no SDL2: they are built while SDL2's long
# configure runs.
# FreeType takes this zlib: its own copy would clash with it at the link.
(
    zlib_library
    library freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    library box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
    library libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
    # No SIMD: WebAssembly's is not one libjpeg-turbo knows. The type sizes are given: its
    # check of them, run under node, reads 7.
    library libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 \
        -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
) &
beside=$!
# No threads: the page runs without SharedArrayBuffer.
library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
wait "$beside"
# Pictures through SDL_image's own decoders: stb for PNG and JPEG, nanosvg for SVG.
library libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
library libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
# The game's clips are WAV files only.
library libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF

for s in "${sources[@]}"; do echo "$s=${version[$s]}"; done >"$prefix/versions"
echo "$emcc_version" >>"$prefix/versions"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
