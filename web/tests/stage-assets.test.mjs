// The page's copy of the assets (web/stage-assets.py): JSON loses only the whitespace between
// tokens, a file that is not JSON goes as it is, only the fonts the game can ask for go, and
// nothing stale stays behind.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, readFileSync, existsSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const script = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'stage-assets.py');

const uiFont = 'Lato-Black';

// files: name -> text, or a Buffer for binary files.
function stage(files, out) {
  const root = mkdtempSync(path.join(tmpdir(), 'klonkaro-stage-'));
  const assets = path.join(root, 'assets');
  for (const [name, text] of Object.entries(files)) {
    mkdirSync(path.dirname(path.join(assets, name)), { recursive: true });
    writeFileSync(path.join(assets, name), text);
  }
  const target = out || path.join(root, 'out');
  execFileSync('/usr/bin/python3', [script, assets, target, uiFont]);
  return { root, read: (name) => readFileSync(path.join(target, name), 'utf8'), has: (name) => existsSync(path.join(target, name)), target };
}

test('JSON keeps every string and number as written, without the whitespace between', () => {
  const text = '{\n  "name": "Big  \\"Bo\\"\\\\ \\t x",\n  "scale": [ 1.50, -0.0, 1e-7 ],\n' +
    '  "dup": 1, "dup": 2,\n  "nested": { "empty": { }, "list": [ ] }\n}\n';
  const { root, read } = stage({ 'templates/Fighter.json': text, 'notes.txt': 'a  b\n' });
  try {
    assert.equal(read('templates/Fighter.json'),
      '{"name":"Big  \\"Bo\\"\\\\ \\t x","scale":[1.50,-0.0,1e-7],"dup":1,"dup":2,"nested":{"empty":{},"list":[]}}');
    assert.equal(read('notes.txt'), 'a  b\n');
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});

test('a file with an unterminated string goes as written, for the game to report at its line', () => {
  const text = '{\n  "name": "open\n}\n';
  const { root, read } = stage({ 'scenes/Broken.json': text });
  try {
    assert.equal(read('scenes/Broken.json'), text);
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});

test('staging again leaves no file the assets no longer hold', () => {
  const first = stage({ 'a.json': '{}', 'old/b.json': '[ 1 ]' });
  try {
    assert.ok(existsSync(path.join(first.target, 'old', 'b.json')));
    const second = stage({ 'a.json': '{ }' }, first.target);
    assert.equal(second.read('a.json'), '{}');
    assert.ok(!existsSync(path.join(first.target, 'old')));
    rmSync(second.root, { recursive: true, force: true });
  } finally {
    rmSync(first.root, { recursive: true, force: true });
  }
});

test('only the UI font and the fonts the content names go, each cut to fewer glyphs', () => {
  const font = readFileSync(path.join(path.dirname(script), '..', 'assets', 'fonts', `${uiFont}.ttf`));
  const { root, has, target } = stage({
    'fonts/Lato-Black.ttf': font, 'fonts/Named.ttf': font, 'fonts/Unused.ttf': font, 'other/Stray.ttf': font,
    'templates/Label.json': '{ "components": [ { "type": "Text", "font" : "Named" }, { "font": "Stray" } ] }',
  });
  try {
    assert.deepEqual(['Lato-Black', 'Named', 'Unused'].map((f) => has(`fonts/${f}.ttf`)), [true, true, false]);
    assert.ok(!has('other/Stray.ttf'), 'the game reads fonts from the fonts folder only');
    assert.ok(readFileSync(path.join(target, 'fonts', 'Named.ttf')).length < font.length / 4);
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});
