"""Prints every character the game can show: printable ASCII (numbers, names, scores) and every other
character of its texts (assets/) and of its code (captions written there). The web edition's fonts
keep only these. Usage: game-characters.py ROOT"""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
characters = {chr(c) for c in range(0x20, 0x7F)}
sources = [*root.glob("assets/**/*.xml"), *root.glob("game/**/*.cpp"), *root.glob("game/**/*.h"),
           *root.glob("engine/**/*.cpp"), *root.glob("engine/**/*.h")]
for source in sources:
    characters.update(c for c in source.read_text(encoding="utf-8") if ord(c) > 0x7F)
print("".join(sorted(characters)))
