#!/usr/bin/env bash
# Cuts assets/fonts/cjk-subset.ttf out of WenQuanYi Micro Hei: only the glyphs of the Chinese texts the game
# shows (every CJK character found in game/ and assets/), plus printable ASCII so that a mixed line such as
# "我在 Mergefall 的最高分是 " comes out in one face. The whole font is megabytes; the subset is kilobytes.
# Run it again after adding or changing a Chinese text, and commit the font it writes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source_font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
fonts="$root/assets/fonts"
# Debian's own python, the one python3-fonttools installs into.
python=/usr/bin/python3

missing=()
for pkg in fonts-wqy-microhei python3-fonttools; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
  else
    echo "Missing packages. Run:" >&2
    echo "sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

characters="$(mktemp)"
trap 'rm -f "$characters"' EXIT

# CJK ideographs, CJK punctuation and full-width forms from every text file of the game and its assets.
"$python" - "$root" "$characters" <<'PY'
import pathlib, sys

root, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
ranges = [(0x2E80, 0x2FDF), (0x3000, 0x303F), (0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0xFF00, 0xFFEF)]
found = set()
for top in ("game", "assets"):
    for path in sorted((root / top).rglob("*")):
        if not path.is_file() or path.suffix in (".ttf", ".ttc", ".otf", ".png"):
            continue
        text = path.read_text(encoding="utf-8", errors="ignore")
        found.update(c for c in text if any(lo <= ord(c) <= hi for lo, hi in ranges))
printable = {chr(c) for c in range(0x20, 0x7F)}
out.write_text("".join(sorted(found | printable)), encoding="utf-8")
print(f"{len(found)} CJK characters", file=sys.stderr)
PY

# Face 0 of the collection is the proportional Micro Hei. A fixed timestamp keeps the output byte for byte
# the same while the texts stay the same.
SOURCE_DATE_EPOCH=0 "$python" -m fontTools.subset "$source_font" --font-number=0 --text-file="$characters" \
  --output-file="$fonts/cjk-subset.ttf" --layout-features='*' --name-IDs='*' --name-languages='*'
{
  echo "cjk-subset.ttf is a subset of WenQuanYi Micro Hei (wqy-microhei.ttc, face 0, Debian package"
  echo "fonts-wqy-microhei), made by tools/make_cjk_font.sh. The font is offered under the Apache License 2.0"
  echo "or the GPL 3 with the font exception; we use it under the Apache License 2.0. Its copyright notice"
  echo "and the licence follow."
  echo
  cat /usr/share/doc/fonts-wqy-microhei/copyright
  echo
  cat /usr/share/common-licenses/Apache-2.0
} >"$fonts/cjk-subset-LICENSE.txt"
echo "wrote $fonts/cjk-subset.ttf ($(stat -c %s "$fonts/cjk-subset.ttf") bytes)" >&2
