#!/usr/bin/env bash
# Builds the web edition into build/web/, a static site for any web host: the page, the game as
# WebAssembly with its assets (fonts cut down to the game's own characters), the manifest, the icons and
# install screenshots (drawn by the desktop game, headless, which it builds first) and the service worker;
# beside each file its gzip -9 copy, for hosts that serve those. A build with nothing changed is the same
# byte for byte.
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
# emscripten names its packed assets with a random id at every link; the same assets get the same id here, so
# that a build with nothing changed is the same byte for byte and players download nothing again.
data_id="$(sha256sum < "$site/mergefall.data" | sed -E 's/^(.{8})(.{4})(.{4})(.{4})(.{12}).*/\1-\2-\3-\4-\5/')"
sed -i -E "s/\"package_uuid\": *\"[0-9a-f-]+\"/\"package_uuid\": \"$data_id\"/" "$site/mergefall.js"
grep -q "\"package_uuid\": \"$data_id\"" "$site/mergefall.js" || { echo "no package id in mergefall.js" >&2; exit 1; }

# Icons: the app's own for the browser, and for home screens (Android's maskable, iOS's) the same picture
# on a full square of its backdrop, shrunk into the middle that every mask shape keeps.
icon="$root/packaging/linux/mergefall.svg"
full="$work/icon-full.svg"
sed -e 's|<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#backdrop)"/>|<rect width="256" height="256" fill="url(#backdrop)"/><g transform="translate(128 128) scale(0.7) translate(-128 -128)">|' \
    -e 's|</svg>|</g></svg>|' "$icon" > "$full"
grep -q 'scale(0.7)' "$full" || { echo "$icon: its backdrop rectangle changed; update the maskable icon's line" >&2; exit 1; }
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$icon" -o "$site/icon-$size.png"
done
rsvg-convert -w 512 -h 512 "$full" -o "$site/icon-maskable-512.png"
rsvg-convert -w 180 -h 180 "$full" -o "$site/icon-180.png"

# The screenshots of the browser's install dialog: the title and a domino game, as the desktop game draws them
# headless (MERGEFALL_DESKTOP_BINARY, else the Release build, built now).
desktop="${MERGEFALL_DESKTOP_BINARY:-}"
if [[ -z "$desktop" ]]; then
  "$root/tools/setup.sh" release mergefall
  desktop="$root/build/release/mergefall"
fi
shots="$work/screenshots"
rm -rf "$shots"
mkdir -p "$shots"
# A cache folder of their own: pictures kept by another build of the game must not show in them.
for scene in title:0 domino:1; do
  (cd "$shots" && MERGEFALL_CACHE_DIR="$shots/cache" "$desktop" --headless --seed 5 --scene "${scene#*:}" --setting tutrial=1 \
     --data-dir "data-${scene%%:*}" --script "$root/tests/screenshots/scripts/${scene%%:*}.script" >/dev/null)
done
cp "$shots/title.png" "$site/screenshot-title.png"
cp "$shots/play.png" "$site/screenshot-domino.png"

# The service worker keeps each file the game needs by its own content hash (tools/web/service-worker.cjs).
node "$root/tools/web/service-worker.cjs" "$site" "$root/web/sw.js" index.html page.js mergefall.js mergefall.wasm \
  mergefall.data manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png icon-180.png
for file in "$site"/*; do
  gzip -9 -k -n "$file"
done
echo "$site"
