#!/bin/sh
# Takes the screenshots to look at after changing any screen, headless, into one folder:
#   tests/screenshots/take.sh BINARY OUTDIR
# Each shot runs one script of scripts/ in a fresh data directory; the pictures it writes land in OUTDIR as
# SHOT-PICTURE.png (title-title.png, number-merge.png, theme2-pause.png, ...).
#   title          the title screen
#   theme0..3      each colour theme: the title, a domino game and its pause panel, the classic game (1..3)
#   domino         a domino game a few drops in; its help, store and pause panels, the store and the settings
#                  opened over the pause panel
#   number         a number game: a merge in flight, several values, the destroy tool picked
#   poorcoins      the not-enough-coins panel (no coins, exchange tool picked)
#   gameover       a number game's end: the interstitial ad, the game-over panel, the leaderboard with its score
#   tutorial       the tutorial's four captions in a first domino game ("Rotate" in tutorial-rotate.png)
#   classic        the classic game's Start screen, a game under way, its game over
#   services       the share toast, the leaderboard screen, a rewarded video counting down and done
set -eu
binary=${1:?usage: $0 BINARY OUTDIR}
out=${2:?usage: $0 BINARY OUTDIR}
scripts=$(cd "$(dirname "$0")/scripts" && pwd)
case $binary in /*) ;; *) binary=$(pwd)/$binary ;; esac
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME SCRIPT FLAGS...: runs scripts/SCRIPT.script and keeps every picture it wrote as NAME-PICTURE.
shot() {
    name=$1 script=$2
    shift 2
    mkdir -p "$work/$name"
    (cd "$work/$name" && "$binary" --headless --seed 5 --data-dir data --script "$scripts/$script.script" "$@" \
        >log.txt 2>&1) || { echo "$name failed:" >&2; cat "$work/$name/log.txt" >&2; exit 1; }
    for picture in "$work/$name"/*.png; do
        [ -e "$picture" ] && mv "$picture" "$out/$name-$(basename "$picture")"
    done
    for dump in "$work/$name"/*.json; do
        [ -e "$dump" ] && mv "$dump" "$out/$name-$(basename "$dump")"
    done
    return 0
}

seen="--setting tutrial=1"
shot title title --scene 0 $seen
for theme in 0 1 2 3; do
    shot "theme$theme" theme --scene 0 $seen --setting themeIndex=$theme
    # Theme 0 is the classic shot below.
    [ $theme = 0 ] || shot "theme$theme-classic" classic --scene 3 --setting themeIndex=$theme
done
shot domino domino --scene 1 $seen
shot number number --scene 2 $seen
shot poorcoins poorcoins --scene 1 $seen --setting CoinsNum=0
shot gameover gameover --scene 2 $seen
shot tutorial tutorial --scene 1 --setting tutrial=0
shot classic classic --scene 3
shot services services --scene 0 $seen --setting CoinsNum=0
echo "screenshots in $out"
