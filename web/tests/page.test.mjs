// The page players get, in headless Chromium: it loads, runs without errors, draws, and keeps its
// save; it has no door to the harness.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useServerAndBrowser, serveBuild, buildDir, newGamePage, loadGame, startGame, canvasColours } from './harness.mjs';

const shared = useServerAndBrowser(buildDir);

const starts = [
  { how: 'a click', device: {}, start: (page) => page.click('#play') },
  { how: 'a tap on a phone', device: { hasTouch: true, isMobile: true }, start: (page) => page.tap('#play') },
];
for (const { how, device, start } of starts) {
  test(`the page loads the game and starts it from ${how} without errors`, async () => {
    const page = await newGamePage(shared.browser, device);
    await loadGame(page, shared.server.url);
    assert.match(await page.title(), /klonkaro/i);
    const canvas = await page.locator('#canvas').boundingBox();
    assert.deepEqual([canvas.width, canvas.height], [960, 540], 'the canvas fills the window');
    await start(page);
    await page.waitForSelector('#overlay.hidden', { state: 'attached' });
    await page.waitForTimeout(500);
    assert.deepEqual(page.errors, []);
    assert.equal(await page.evaluate(() => typeof Module._klonkaro_harness), 'undefined', 'the harness is for tests');
    await page.context().close();
  });
}

// The bar on a slow link, sampled every 50 ms until the game is ready: { widths, full }, where
// `full` is how many samples read 100% while the game's files were still arriving.
async function loadingBar(server, bytesPerSecond) {
  const page = await newGamePage(shared.browser);
  const network = await page.context().newCDPSession(page);
  await network.send('Network.emulateNetworkConditions',
    { offline: false, latency: 0, downloadThroughput: bytesPerSecond, uploadThroughput: -1 });
  const arriving = new Set();
  page.on('request', (r) => { if (/game\.(wasm|data)$/.test(r.url())) arriving.add(r.url()); });
  page.on('requestfinished', (r) => arriving.delete(r.url()));
  await page.goto(server.url);
  const widths = [];
  let full = 0;
  while (!(await page.$('#overlay.ready'))) {
    const width = await page.$eval('#bar', (bar) => parseFloat(bar.style.width) || 0);
    if (width >= 100 && arriving.size > 0) ++full;
    widths.push(width);
    await page.waitForTimeout(50);
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
  return { widths, full };
}

const links = [
  { how: 'as they are', serve: () => shared.server, bytesPerSecond: 1.5e6 },
  { how: 'compressed', serve: () => serveBuild({ compress: true, folder: buildDir }), bytesPerSecond: 4e5 },
];
for (const { how, serve, bytesPerSecond } of links) {
  test(`the loading bar follows the bytes downloaded when the files come ${how}`, async () => {
    const server = await serve();
    try {
      const { widths, full } = await loadingBar(server, bytesPerSecond);
      const between = widths.filter((w) => w > 5 && w < 95);
      assert.ok(between.length >= 2, `no partial progress seen: ${widths.join(' ')}`);
      assert.deepEqual(widths, [...widths].sort((a, b) => a - b), 'the bar never goes back');
      // A sample may fall between the last byte and the browser's report of the finished request.
      assert.ok(full <= 2, `the bar read 100% while files were still arriving: ${widths.join(' ')}`);
    } finally {
      if (server !== shared.server) await server.close();
    }
  });
}

test('local storage survives a reload', async () => {
  const page = await newGamePage(shared.browser);
  await loadGame(page, shared.server.url);
  await page.evaluate(() => localStorage.setItem('klonkaro-browser-test', 'kept'));
  await page.reload();
  await page.waitForSelector('#overlay.ready');
  assert.equal(await page.evaluate(() => localStorage.getItem('klonkaro-browser-test')), 'kept');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

const unsupported = [
  { lacks: 'WebGL', hide: () => { HTMLCanvasElement.prototype.getContext = () => null; }, message: /WebGL is not available/ },
  { lacks: 'WebAssembly', hide: () => { delete window.WebAssembly; }, message: /cannot run WebAssembly/ },
];
for (const { lacks, hide, message } of unsupported) {
  test(`a browser without ${lacks} gets a clear message instead of the game`, async () => {
    const page = await newGamePage(shared.browser);
    await page.addInitScript(hide);
    await page.goto(shared.server.url);
    await page.waitForSelector('#overlay.failed');
    assert.match(await page.textContent('#message'), message);
    await page.context().close();
  });
}

test('on a phone\'s 3x screen the game draws at 2x', async () => {
  const page = await newGamePage(shared.browser,
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await loadGame(page, shared.server.url);
  await page.tap('#play');
  await page.waitForTimeout(300);
  const size = await page.$eval('#canvas', (c) => [c.width, c.height]);
  assert.deepEqual(size, [780, 1688]);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
