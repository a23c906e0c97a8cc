#!/usr/bin/env bash
# Builds the libraries of the web edition (SDL2, FreeType, SDL2_ttf, SDL2_image, SDL2_mixer,
# pugixml, Dear ImGui) from Debian's source packages with Debian's emscripten, into
# build/web-deps/prefix. Emscripten's own ports download their sources, which these machines
# cannot; Debian's sources are reachable. The prefix is reused while this script, the
# compiler and the source versions stay the same (SDL2's configure alone takes minutes).
# Installs the packages of tools/web/packages.txt first.
# Usage: tools/web/build-deps.sh   (prints the prefix on standard output)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tools/web/env.sh"
cache="$root/build/web-deps"
prefix="$cache/prefix"
jobs="${MERGEFALL_WEB_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}"
# Small code first: the page downloads every byte of it.
optimise="-Os -DNDEBUG"
sources=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer pugixml imgui)

apt_install() {
  if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages. Run: sudo apt-get install -y $*" >&2
    exit 1
  fi
  echo "Installing: $*" >&2
  apt-get -o DPkg::Lock::Timeout=900 update -qq >&2
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "$@" >&2
}

# The deb-src twin of every Debian "deb" source the machine already uses.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/mergefall-web-src.sources
  [[ -f $list ]] && return
  [[ $(id -u) -eq 0 ]] || { echo "apt-get source needs a deb-src entry; run this script as root once" >&2; exit 1; }
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /(^|\n)Types:[^\n]*deb/ && /URIs:/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
    /etc/apt/sources.list.d/*.sources > "$list"
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list > /etc/apt/sources.list.d/mergefall-web-src.list
  fi
  apt-get -o DPkg::Lock::Timeout=900 update -qq >&2
}

source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1
}

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$root/tools/web/packages.txt"
((${#missing[@]} == 0)) || apt_install "${missing[@]}"
ensure_deb_src

key="$( { sha256sum < "${BASH_SOURCE[0]}"; sha256sum < "$root/tools/web/sdl-render-target.patch"; emcc --version | sed -n 1p
          for s in "${sources[@]}"; do echo "$s $(source_version "$s")"; done; } | sha256sum | cut -d' ' -f1)"
if [[ -f "$cache/stamp" && "$(cat "$cache/stamp")" == "$key" ]]; then
  echo "$prefix"
  exit 0
fi

echo "Building the web libraries into $prefix (once per source version)" >&2
rm -rf "$cache"
mkdir -p "$cache/src" "$prefix"
cd "$cache/src"
for s in "${sources[@]}"; do
  apt-get source -qq --only-source "$s" >> "$cache/fetch.log" 2>&1 || { tail -20 "$cache/fetch.log" >&2; exit 1; }
done

srcdir() { find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

# FreeType with what the game's TrueType fonts need: the TrueType driver, the auto-hinter (the fonts
# carry no hinting programs, so FreeType auto-hints them whether or not it has a bytecode interpreter)
# and the anti-aliased renderer. No other font formats, compressed fonts, glyph names, variations,
# embedded bitmaps or colour layers.
trim_freetype() {  # source dir
  cat > "$1/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  local option
  for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES \
      FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK \
      FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS \
      TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_GX_VAR_SUPPORT \
      TT_CONFIG_OPTION_BDF; do
    sed -i "s/^#define $option\b/\/* #undef $option *\//" "$1/include/freetype/config/ftoption.h"
  done
}

cmake_lib() {  # name, source dir, flags...
  local name="$1" dir="$2"; shift 2
  echo "  $name" >&2
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$optimise" -DCMAKE_CXX_FLAGS_RELEASE="$optimise" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$cache/build-$name.log" 2>&1 \
    || { tail -30 "$cache/build-$name.log" >&2; exit 1; }
  cmake --build "$cache/build/$name" -j "$jobs" --target install >> "$cache/build-$name.log" 2>&1 \
    || { tail -30 "$cache/build-$name.log" >&2; exit 1; }
}

# SDL's WebGL renderer checks a picture drawn into once, not each time it is drawn into again: the check waits
# for the GPU, and the game draws into its canvas picture every frame.
patch -s -d "$(srcdir libsdl2)" -p1 < "$root/tools/web/sdl-render-target.patch"
# SDL without what a page never uses: game controllers, haptics, sensors, power, HID, disk audio, the
# offscreen driver, the system's iconv (SDL's own converts UTF-8), YUV pixels and RLE surfaces.
cmake_lib SDL2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF -DSDL_DISKAUDIO=OFF \
  -DSDL_OFFSCREEN=OFF -DSDL_OPENGL=OFF -DSDL_SYSTEM_ICONV=OFF -DCMAKE_C_FLAGS="-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0"
trim_freetype "$(srcdir freetype)"
cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib SDL2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# SDL_image with PNG alone, the one kind of picture the game writes and reads back.
cmake_lib SDL2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON $(for format in AVIF BMP GIF JPG JXL LBM \
    PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do echo "-DSDL2IMAGE_$format=OFF"; done)
cmake_lib SDL2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cmake_lib pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF

# Dear ImGui has no build of its own: the core and the two SDL backends the game uses.
imgui="$(srcdir imgui)"
mkdir -p "$cache/build/imgui" "$prefix/include/imgui"
(
  set -e
  cd "$cache/build/imgui"
  for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_sdlrenderer; do
    em++ $optimise -std=c++17 -I"$imgui" -I/usr/include/stb -I"$prefix/include/SDL2" -c "$imgui/$f.cpp" -o "$(basename "$f").o"
  done
  emar rcs "$prefix/lib/libimgui.a" ./*.o
) >"$cache/build-imgui.log" 2>&1 || { tail -30 "$cache/build-imgui.log" >&2; exit 1; }
cp "$imgui"/*.h "$imgui"/backends/imgui_impl_sdl.h "$imgui"/backends/imgui_impl_sdlrenderer.h "$prefix/include/imgui/"

echo "$key" > "$cache/stamp"
echo "$prefix"
