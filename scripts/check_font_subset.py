#!/usr/bin/python3
"""Checks that a font subset draws its characters exactly as the full font
does with stb_truetype: the same outlines, advances, side bearings, vertical
metrics, missing glyph and kerning (stb reads the first kern subtable only).
Usage: check_font_subset.py FULL.ttf SUBSET.ttf (--all | --text=TEXT)
--all: every character the full font maps must be in the subset.
Exits 1, naming the first difference, when one is found."""
import sys

from fontTools.ttLib import TTFont


def outline(font, glyph_name):
    glyf = font["glyf"]
    coordinates, ends, flags = glyf[glyph_name].getCoordinates(glyf)
    return list(coordinates), list(ends), [flag & 1 for flag in flags]


def first_kern_pairs(font):
    if "kern" not in font or not font["kern"].kernTables:
        return {}
    return font["kern"].kernTables[0].kernTable


def differences(full, subset, characters):
    full_map, subset_map = full.getBestCmap(), subset.getBestCmap()
    if set(subset_map) != set(characters):
        yield "the subset maps other characters than asked for"
        return
    for table, fields in (("head", ["unitsPerEm"]), ("hhea", ["ascent", "descent", "lineGap"])):
        for field in fields:
            if getattr(full[table], field) != getattr(subset[table], field):
                yield f"{table}.{field} differs"
    notdef = (full.getGlyphOrder()[0], subset.getGlyphOrder()[0])
    pairs = [(cp, full_map[cp], subset_map[cp]) for cp in sorted(characters)]
    for label, full_name, subset_name in [("the missing glyph", *notdef)] + [(f"U+{cp:04X}", a, b) for cp, a, b in pairs]:
        if outline(full, full_name) != outline(subset, subset_name):
            yield f"the outline of {label} differs"
        if full["hmtx"][full_name] != subset["hmtx"][subset_name]:
            yield f"the advance or side bearing of {label} differs"
    full_kern, subset_kern = first_kern_pairs(full), first_kern_pairs(subset)
    for left, full_left, subset_left in pairs:
        for right, full_right, subset_right in pairs:
            if full_kern.get((full_left, full_right), 0) != subset_kern.get((subset_left, subset_right), 0):
                yield f"the kerning of U+{left:04X} U+{right:04X} differs"


def main(full_path, subset_path, which):
    full, subset = TTFont(full_path), TTFont(subset_path)
    if which == "--all":
        characters = set(full.getBestCmap())
    elif which.startswith("--text="):
        characters = {ord(c) for c in which[len("--text="):]}
    else:
        sys.exit(__doc__)
    for problem in differences(full, subset, characters):
        sys.exit(f"{subset_path} does not draw as {full_path}: {problem}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
