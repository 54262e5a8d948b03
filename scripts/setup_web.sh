#!/usr/bin/env bash
# Prepares the web toolchain: Debian's emscripten, and SDL2 compiled with it
# from Debian's own libsdl2 source package (emscripten's SDL port would be
# downloaded, so it is not used), oggenc (vorbis-tools) and pyftsubset
# (fonttools) for the page's smaller music and fonts, and Debian's Chromium
# (and Node.js where the machine has none) for the browser tests. Builds
# into build-web-deps/.
# Silent when all is present; never reads standard input.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build_jobs.sh
deps=$PWD/build-web-deps
# SDL for the page, small: optimised for size and for the game's link-time
# optimisation, without the parts the game never reaches (YUV textures,
# palette and run-length blits, haptics, sensors, power, locale, HIDAPI),
# and without the software renderer: the page draws through WebGL, and the
# renderer's fallback for a browser without it is a tenth of the page's code.
# A build made with other options is made again.
sdl_c_flags="-Oz -DNDEBUG -flto -DSDL_HAVE_YUV=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_RLE=0"
sdl_c_flags+=" -DSDL_VIDEO_RENDER_SW=0"
sdl_options=(-DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_HIDAPI=OFF)
sdl_stamp="$sdl_c_flags ${sdl_options[*]}"
sdl_current() {
  [ -f "$deps/sdl2/lib/libSDL2.a" ] && [ "$(cat "$deps/sdl2/build-options.txt" 2>/dev/null)" = "$sdl_stamp" ]
}
# Each tool the page's build and tests run, and the Debian packages that bring
# it (Node.js runs the browser tests; a machine without it gets Debian's).
tools=("emcc:emscripten dpkg-dev" "chromium:chromium" "oggenc:vorbis-tools" "pyftsubset:fonttools" "npm:nodejs npm")
missing_packages() {
  local entry
  for entry in "${tools[@]}"; do
    command -v "${entry%%:*}" >/dev/null || echo "${entry#*:}"
  done
}
missing=$(missing_packages)
sdl_current && [ -z "$missing" ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo -n)
export DEBIAN_FRONTEND=noninteractive

need_update=0
[ -n "$missing" ] && need_update=1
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
if [ -n "$missing" ]; then
  # Unquoted: each package name a word of its own.
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends $missing </dev/null >/dev/null
fi

sdl_current && exit 0
mkdir -p "$deps/src"
cd "$deps/src"
if ! ls libsdl2_*.orig.tar.gz >/dev/null 2>&1; then
  apt-get source --download-only libsdl2 </dev/null >/dev/null 2>&1
fi
tarball=$(ls libsdl2_*.orig.tar.gz | head -n 1)
rm -rf sdl2-src sdl2-build "$deps/sdl2" && mkdir sdl2-src
tar -xzf "$tarball" -C sdl2-src --strip-components=1
emcmake cmake -S sdl2-src -B sdl2-build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_C_FLAGS_MINSIZEREL=$sdl_c_flags" "${sdl_options[@]}" \
  -DCMAKE_INSTALL_PREFIX="$deps/sdl2" >/dev/null
emmake make -C sdl2-build -j "$GF_JOBS" >/dev/null
make -C sdl2-build install >/dev/null
echo "$sdl_stamp" >"$deps/sdl2/build-options.txt"
