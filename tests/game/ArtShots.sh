#!/usr/bin/env bash
# Takes the screenshots to look at after changing the drawing or the art, headless, into one folder:
#   tests/game/ArtShots.sh [BINARY] [OUTPUT_DIR]     (defaults: build/release/mergefall, /tmp/mergefall-shots)
# domino-start.png   the domino game as it opens (board, top bar, tool bar, the first piece in the spawn rows)
# domino-play.png    a domino game after a few drops (several skins on the board)
# domino-pause.png   the pause panel open over the game
# domino-over.png    the game-over screenshot the game itself writes (the final board, no panel)
# domino-overpanel.png  the game-over panel after the interstitial ad has been closed
# number-play.png    a number game after a few drops (several values, white numbers)
# number-tool.png    the destroy tool picked (its button pressed down and ringed)
# title.png          the title screen; classic.png the classic game started
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
binary="${1:-$root/build/release/mergefall}"
out="${2:-/tmp/mergefall-shots}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shot NAME SCENE SCRIPT-LINES...: runs the scene in a fresh data directory with the tutorial already seen.
shot() {
  local name="$1" scene="$2"
  shift 2
  printf '%s\n' "$@" >"$work/$name.script"
  "$binary" --headless --scene "$scene" --seed 5 --data-dir "$work/$name" --setting tutrial=1 \
    --script "$work/$name.script" >/dev/null
}

drops=("swipe down" "wait 2" "swipe left" "swipe down" "wait 2" "swipe left" "swipe left" "swipe down" "wait 2"
       "swipe right" "swipe down" "wait 2" "swipe right" "swipe right" "swipe down" "wait 2")
shot domino 1 "frames 30" "screenshot $out/domino-start.png" "${drops[@]}" "screenshot $out/domino-play.png" \
  "click ShowPause" "wait 1" "screenshot $out/domino-pause.png"
stack=("frames 30")
for _ in $(seq 14); do stack+=("swipe down" "wait 2.5"); done
shot over 1 "${stack[@]}" "click CloseAd" "wait 1" "screenshot $out/domino-overpanel.png"
cp "$work/over/screenshot.png" "$out/domino-over.png"
shot number 2 "frames 30" "${drops[@]}" "swipe down" "wait 2" "screenshot $out/number-play.png" \
  "click PickTools1" "frames 20" "screenshot $out/number-tool.png"
shot title 0 "frames 60" "screenshot $out/title.png"
shot classic 3 "frames 60" "key Return" "frames 60" "screenshot $out/classic.png"
echo "screenshots in $out"
