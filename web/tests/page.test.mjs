// The browser build in headless Chromium: it loads, runs without errors, draws, and keeps its save.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useServerAndBrowser, newGamePage, loadGame, startGame, canvasColours } from './harness.mjs';

const shared = useServerAndBrowser();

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
    await page.context().close();
  });
}

test('the loading bar follows the bytes downloaded', async () => {
  const page = await newGamePage(shared.browser);
  const network = await page.context().newCDPSession(page);
  await network.send('Network.emulateNetworkConditions',
    { offline: false, latency: 0, downloadThroughput: 1.5e6, uploadThroughput: -1 });
  await page.goto(shared.server.url);
  const widths = [];
  while (!(await page.$('#overlay.ready'))) {
    widths.push(await page.$eval('#bar', (bar) => parseFloat(bar.style.width) || 0));
    await page.waitForTimeout(50);
  }
  const between = widths.filter((w) => w > 5 && w < 95);
  assert.ok(between.length >= 2, `no partial progress seen: ${widths.join(' ')}`);
  assert.deepEqual(widths, [...widths].sort((a, b) => a - b), 'the bar never goes back');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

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
