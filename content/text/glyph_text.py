#!/usr/bin/env python3
"""Writes every character the game's content can show, for the font subsets.

Usage: glyph_text.py OUT ASSETS_DIR

The strings of every JSON file under ASSETS_DIR (term tables, scenes,
templates) plus printable ASCII, Latin-1 and the punctuation numbers and
formats use. The output is only rewritten when it changes, so the subsets are
made again only when the content gains a character.
"""
import json
import pathlib
import sys


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for k, v in node.items():
            yield k
            yield from strings(v)
    elif isinstance(node, list):
        for v in node:
            yield from strings(v)


def main():
    out, assets = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    chars |= set("\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026\u00D7\u2212\u066A\u066B\u066C")
    chars |= {chr(c) for c in range(0x0660, 0x066A)}  # Arabic-Indic digits
    # Han whose forms differ by region, so any build can show which face draws.
    chars |= set("骨直，")
    for path in sorted(assets.rglob("*.json")):
        try:
            data = json.loads(path.read_text(encoding="utf-8"))
        except (ValueError, UnicodeDecodeError):
            continue
        for s in strings(data):
            chars.update(s)
    chars -= {"\n", "\r", "\t"}
    text = "".join(sorted(chars))
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
