#!/usr/bin/env bash
# Builds the web edition into build/web/, a static site for any web host: the page, the game as
# WebAssembly with its assets (fonts cut down to the game's own characters), the manifest, the icons
# and the service worker; beside each file its gzip -9 copy, for hosts that serve those.
# With --tests it also builds the unit tests for node (build/web-build/mergefall_tests.js).
# Usage: tools/web/build.sh [--tests]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tools/web/env.sh"
prefix="$("$root/tools/web/build-deps.sh")"
work="$root/build/web-build"
site="$root/build/web"
targets=(mergefall)
[[ "${1:-}" == "--tests" ]] && targets+=(mergefall_tests)

# Assets: as in assets/, but each font holds only the characters the game can show, and only the tables
# FreeType reads without a text shaper: outlines, metrics and the pair kerning of the "kern" table (kept
# where the font has OpenType kerning too, as the desktop's shaper kerns from that).
assets="$work/assets"
rm -rf "$assets"
mkdir -p "$work"
cp -r "$root/assets" "$assets"
python3 "$root/tools/web/game-characters.py" "$root" > "$work/characters.txt"
for font in "$assets"/fonts/*.ttf; do
  /usr/bin/python3 -m fontTools.subset "$font" --text-file="$work/characters.txt" --output-file="$font.subset" \
    --layout-features='' --drop-tables+=GDEF,GPOS,GSUB,MATH --legacy-kern --no-hinting --desubroutinize
  mv "$font.subset" "$font"
done

if [[ ! -f "$work/build.ninja" ]]; then
  emcmake cmake -S "$root" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERGEFALL_WEB_DEPS="$prefix" \
    -DMERGEFALL_WEB_ASSETS="$assets" >&2
fi
cmake --build "$work" -j "${MERGEFALL_WEB_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}" --target "${targets[@]}" >&2

rm -rf "$site"
mkdir -p "$site"
cp "$work"/page/mergefall.{js,wasm,data} "$root"/web/{index.html,page.js,manifest.webmanifest} "$site/"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$root/packaging/linux/mergefall.svg" -o "$site/icon-$size.png"
done
# The service worker's cache is named after this build's files, so a new build replaces it.
files=(index.html page.js mergefall.js mergefall.wasm mergefall.data manifest.webmanifest icon-192.png icon-512.png)
build="$(cd "$site" && cat "${files[@]}" | sha256sum | cut -c1-16)"
list="$(printf "'./%s', " "${files[@]}")"
sed -e "s/@BUILD@/$build/" -e "s|@FILES@|'./', ${list%, }|" "$root/web/sw.js" > "$site/sw.js"
for file in "$site"/*; do
  gzip -9 -k -n "$file"
done
echo "$site"
