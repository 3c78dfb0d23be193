#!/usr/bin/env python3
"""Writes the character art of the run: SVG sprites, templates, animation
controllers and clips for the girl and her outfits, the cat and its skins,
hats, face items, the dog, coins, the present and the small effects.

The drawings are written by hand below; outfits and cat coats re-colour and
re-dress one shared rig. Run it from anywhere; it writes below assets/.
    python3 assets/Sprites/characters/make_characters.py
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import art_common as C  # noqa: E402
import art_girl  # noqa: E402
import art_cat  # noqa: E402
import art_items  # noqa: E402
import art_props  # noqa: E402


def main():
    C.ASSETS = ASSETS
    skins = json.load(open(os.path.join(ASSETS, "..", "content", "sheets", "Skin.json")))
    art_girl.build(skins)
    art_cat.build(skins)
    art_items.build(skins)
    art_props.build()
    print("wrote", C.WRITTEN[0], "files")


if __name__ == "__main__":
    main()
