#!/usr/bin/python3
"""The page's copy of the assets folder: stage-assets.py ASSETS OUT UI_FONT.

JSON loses the whitespace between its tokens (the text of every string and number stays as it
is written, so the game reads the same values). Only the fonts the game can ask for go: UI_FONT
(the font of a text that names none) and those a "font" field of the JSON names; each is cut to
the letters a player can type or the game shows, with the kerning stb_truetype reads and nothing
else. The desktop keeps the whole files. Everything else is copied. OUT is written afresh, so a
deleted asset leaves it. Needs Debian's fontTools (python3-fonttools).
"""
import os
import re
import shutil
import sys

from fontTools import subset

# Latin letters and punctuation, typographic quotes and dashes, the euro, the arrows.
FONT_UNICODES = 'U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193'

JSON_TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|\s+|[^"\s]+', re.S)
FONT_FIELD = re.compile(r'"font"\s*:\s*"([^"\\]*)"')


def minified_json(text):
    """The text without whitespace between tokens; None when it does not split into tokens (an
    unterminated string), so the game reports the file's fault at its own line."""
    tokens = JSON_TOKEN.findall(text)
    if sum(len(t) for t in tokens) != len(text):
        return None
    return ''.join(t for t in tokens if not t.isspace())


def stage_json(source, target):
    """Writes the page's copy; returns the font names the file's "font" fields give."""
    with open(source, encoding='utf-8') as f:
        text = f.read()
    small = minified_json(text)
    with open(target, 'w', encoding='utf-8', newline='') as f:
        f.write(text if small is None else small)
    return set(FONT_FIELD.findall(text))


def stage_font(source, target):
    subset.main([source, f'--output-file={target}', '--no-hinting', '--layout-features=kern',
                 f'--unicodes={FONT_UNICODES}'])


def main(assets, out, ui_font):
    staging = out + '.partial'
    shutil.rmtree(staging, ignore_errors=True)
    named_fonts = {ui_font}
    fonts = []
    for folder, _, files in os.walk(assets):
        relative = os.path.relpath(folder, assets)
        os.makedirs(os.path.join(staging, relative), exist_ok=True)
        for name in files:
            source = os.path.join(folder, name)
            target = os.path.join(staging, relative, name)
            if name.endswith('.json'):
                named_fonts |= stage_json(source, target)
            elif name.endswith('.ttf'):
                fonts.append((source, target))
            else:
                shutil.copyfile(source, target)
    # The game loads a font by its name from the top of the fonts folder only.
    for source, target in fonts:
        relative = os.path.relpath(source, assets)
        if os.path.dirname(relative) == 'fonts' and os.path.basename(relative)[:-len('.ttf')] in named_fonts:
            stage_font(source, target)
    shutil.rmtree(out, ignore_errors=True)
    os.rename(staging, out)


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit('usage: stage-assets.py ASSETS OUT UI_FONT')
    main(*sys.argv[1:])
