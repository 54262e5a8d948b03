#!/usr/bin/env bash
# Prepares the web toolchain: Debian's emscripten, and SDL2 compiled with it
# from Debian's own libsdl2 source package (emscripten's SDL port would be
# downloaded, so it is not used), and Debian's Chromium (and Node.js where
# the machine has none) for the browser tests. Builds into build-web-deps/.
# Silent when all is present; never reads standard input.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build_jobs.sh
deps=$PWD/build-web-deps
[ -f "$deps/sdl2/lib/libSDL2.a" ] && command -v emcc >/dev/null && command -v chromium >/dev/null \
  && command -v npm >/dev/null && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo -n)
export DEBIAN_FRONTEND=noninteractive

need_update=0
if ! command -v emcc >/dev/null || ! command -v chromium >/dev/null || ! command -v npm >/dev/null; then
  need_update=1
fi
sources=/etc/apt/sources.list.d/glitchfield-src.sources
if [ ! -f "$sources" ]; then
  # The machine's own Debian entries, for source packages.
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    | "${sudo_cmd[@]}" tee "$sources" >/dev/null
  need_update=1
fi
if [ "$need_update" -eq 1 ]; then
  "${sudo_cmd[@]}" apt-get update -qq </dev/null >/dev/null
fi
if ! command -v emcc >/dev/null; then
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends emscripten dpkg-dev </dev/null >/dev/null
fi
if ! command -v chromium >/dev/null; then
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends chromium </dev/null >/dev/null
fi
# Node.js runs the browser tests; a machine without it gets Debian's.
if ! command -v npm >/dev/null; then
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm </dev/null >/dev/null
fi

mkdir -p "$deps/src"
cd "$deps/src"
if ! ls libsdl2_*.orig.tar.gz >/dev/null 2>&1; then
  apt-get source --download-only libsdl2 </dev/null >/dev/null 2>&1
fi
tarball=$(ls libsdl2_*.orig.tar.gz | head -n 1)
rm -rf sdl2-src && mkdir sdl2-src
tar -xzf "$tarball" -C sdl2-src --strip-components=1
emcmake cmake -S sdl2-src -B sdl2-build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps/sdl2" >/dev/null
emmake make -C sdl2-build -j "$GF_JOBS" >/dev/null
make -C sdl2-build install >/dev/null
