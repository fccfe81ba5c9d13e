// The page as an installable game: its manifest, icon and tags, the copy of its files a service
// worker keeps for a second visit and for play offline (replaced by the next build's), the
// full-screen button, and the files as a real host serves them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useServerAndBrowser, buildDir, newGamePage, loadGame, startGame } from './harness.mjs';
import { serveFolder } from '../serve.mjs';

const shared = useServerAndBrowser(buildDir);

async function cachedFiles(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const files = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return { names, files: files.sort() };
  });
}

async function waitUntilControlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
}

test('the page names its manifest, icon, colour and description, and Chromium finds it installable', async () => {
  const page = await newGamePage(shared.browser);
  await loadGame(page, shared.server.url);
  const head = await page.evaluate(() => ({
    manifest: document.querySelector('link[rel=manifest]')?.href,
    icon: document.querySelector('link[rel=icon]')?.href,
    theme: document.querySelector('meta[name=theme-color]')?.content,
    description: document.querySelector('meta[name=description]')?.content,
  }));
  assert.equal(head.theme, '#1d2230');
  assert.match(head.description, /physics brawler/i);
  const manifest = await (await page.request.get(head.manifest)).json();
  assert.equal(manifest.name, 'Klonkaro');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.theme_color, head.theme);
  for (const icon of manifest.icons) {
    const response = await page.request.get(new URL(icon.src, head.manifest).href);
    assert.equal(response.status(), 200, icon.src);
    assert.equal(response.headers()['content-type'], icon.type);
    assert.match(await response.text(), /<svg/);
  }
  assert.equal((await page.request.get(head.icon)).status(), 200);
  await waitUntilControlled(page);
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a second visit loads the game from the cache, offline too', async () => {
  const page = await newGamePage(shared.browser);
  await loadGame(page, shared.server.url);
  await waitUntilControlled(page);
  const cached = await cachedFiles(page);
  assert.equal(cached.names.length, 1);
  assert.match(cached.names[0], /^klonkaro-[0-9a-f]{16}$/);
  for (const file of ['/', '/game.data', '/game.js', '/game.wasm', '/index.html']) assert.ok(cached.files.includes(file), file);

  await page.context().setOffline(true);
  await page.reload();
  await page.waitForSelector('#overlay.ready', { timeout: 30000 });
  await startGame(page);
  await page.waitForTimeout(500);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a new build replaces the files an older build left', async () => {
  const page = await newGamePage(shared.browser);
  // What an older build's worker kept, there before this build's worker installs.
  await page.addInitScript(() => {
    caches.open('klonkaro-0123456789abcdef').then((cache) => cache.put('game.wasm', new Response('old')));
  });
  await loadGame(page, shared.server.url);
  await waitUntilControlled(page);
  await page.waitForFunction(async () => (await caches.keys()).length === 1, null, { timeout: 30000 });
  const cached = await cachedFiles(page);
  assert.match(cached.names[0], /^klonkaro-[0-9a-f]{16}$/);
  assert.notEqual(cached.names[0], 'klonkaro-0123456789abcdef');
  const wasm = await page.evaluate(async () => (await (await caches.match('game.wasm')).arrayBuffer()).byteLength);
  assert.ok(wasm > 1000, `the cached game.wasm is the new build's, not the old one (${wasm} bytes)`);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the full-screen button enters and leaves full screen', async () => {
  const page = await newGamePage(shared.browser);
  await loadGame(page, shared.server.url);
  await startGame(page);
  assert.ok(await page.isVisible('#fullscreen'));
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the host serves the files compressed and revalidated, and the game plays from them', async () => {
  const host = await serveFolder(buildDir);
  try {
    const page = await newGamePage(shared.browser);
    const served = new Map();
    page.on('response', async (r) => served.set(new URL(r.url()).pathname, { status: r.status(), ...(await r.allHeaders()) }));
    await loadGame(page, host.url);
    await startGame(page);
    for (const file of ['/game.wasm', '/game.data', '/game.js']) {
      const headers = served.get(file);
      assert.equal(headers?.['content-encoding'], 'br', file);
      assert.equal(headers['cache-control'], 'no-cache', file);
      assert.match(headers.etag, /^"[0-9a-f]{16}-br"$/, file);
    }
    const again = await page.request.get(host.url + 'game.wasm', { headers: { 'If-None-Match': served.get('/game.wasm').etag } });
    assert.equal(again.status(), 304);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  } finally {
    await host.close();
  }
});
