#!/bin/sh
# Takes the title screen's pictures for a look: the title in each colour theme and the tutorial's hints in a
# domino game. Usage: tests/game/TitleScreenshots.sh BINARY OUTDIR
set -eu
binary=${1:?usage: $0 BINARY OUTDIR}
out=${2:?usage: $0 BINARY OUTDIR}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() { # name, script text, mergefall flags...
    name=$1
    printf '%s\n' "$2" > "$work/$name.txt"
    shift 2
    "$binary" --headless --seed 1 --data-dir "$work/$name" --script "$work/$name.txt" "$@"
}

for theme in 0 1 2 3; do
    shoot "title-theme$theme" "frames 3
screenshot $out/title-theme$theme.png" --scene 0 --setting themeIndex=$theme
done
for step in "1.5 move-left" "3.5 move-right" "5.5 rotate" "7.5 drop"; do
    set -- $step
    shoot "tutorial-$2" "wait $1
screenshot $out/tutorial-$2.png" --scene 1 --setting themeIndex=0
done
echo "screenshots in $out"
