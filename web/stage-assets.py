#!/usr/bin/python3
"""The page's copy of the assets folder: stage-assets.py ASSETS OUT.

JSON loses the whitespace between its tokens (the text of every string and number stays as it
is written, so the game reads the same values), and the fonts are cut to the letters a player
can type or the game shows, with the kerning stb_truetype reads and nothing else: the desktop keeps
the whole files. Everything else is copied. OUT is written afresh, so a deleted asset leaves it.
Needs Debian's fontTools (python3-fonttools).
"""
import os
import re
import shutil
import sys

from fontTools import subset

# Latin letters and punctuation, typographic quotes and dashes, the euro, the arrows.
FONT_UNICODES = 'U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193'

JSON_TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|\s+|[^"\s]+', re.S)


def minified_json(text):
    """The text without whitespace between tokens; None when it does not split into tokens (an
    unterminated string), so the game reports the file's fault at its own line."""
    tokens = JSON_TOKEN.findall(text)
    if sum(len(t) for t in tokens) != len(text):
        return None
    return ''.join(t for t in tokens if not t.isspace())


def stage_json(source, target):
    with open(source, encoding='utf-8') as f:
        text = f.read()
    small = minified_json(text)
    with open(target, 'w', encoding='utf-8', newline='') as f:
        f.write(text if small is None else small)


def stage_font(source, target):
    subset.main([source, f'--output-file={target}', '--no-hinting', '--layout-features=kern',
                 f'--unicodes={FONT_UNICODES}'])


def main(assets, out):
    staging = out + '.partial'
    shutil.rmtree(staging, ignore_errors=True)
    for folder, _, files in os.walk(assets):
        relative = os.path.relpath(folder, assets)
        os.makedirs(os.path.join(staging, relative), exist_ok=True)
        for name in files:
            source = os.path.join(folder, name)
            target = os.path.join(staging, relative, name)
            if name.endswith('.json'):
                stage_json(source, target)
            elif name.endswith('.ttf'):
                stage_font(source, target)
            else:
                shutil.copyfile(source, target)
    shutil.rmtree(out, ignore_errors=True)
    os.rename(staging, out)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: stage-assets.py ASSETS OUT')
    main(sys.argv[1], sys.argv[2])
