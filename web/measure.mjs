// Figures of the browser build, run by hand after a build: `node web/measure.mjs`.
// Bytes the page downloads as a compressing host serves them (web/serve.mjs) against their raw
// size, time from navigation to the first drawn frame, and the frame time of the sandbox fight
// in a desktop window against a phone's 3x screen (the page's own frame pacing, and the cost of
// one game frame).
import { statSync } from 'node:fs';
import path from 'node:path';
import { buildDir, launchBrowser, newGamePage, loadGame, startGame, waitForFrames } from './tests/harness.mjs';
import { serveFolder } from './serve.mjs';

const kib = (n) => (n / 1024).toFixed(0).padStart(6);

async function downloads(browser, url) {
  const page = await newGamePage(browser);
  const served = new Map();
  page.on('response', (r) => served.set(new URL(r.url()).pathname, r.headers()));
  const started = Date.now();
  await page.goto(url);
  // performance.now() counts from the navigation's start.
  const firstFrame = await page.evaluate(() => new Promise((resolve) => {
    const poll = () => {
      const ready = typeof Module === 'object' && Module.calledRun &&
        JSON.parse(Module.ccall('klonkaro_harness', 'string', ['string'], ['{"cmd":"frames","n":0}'])).frame >= 1;
      if (ready) resolve(performance.now());
      else requestAnimationFrame(poll);
    };
    poll();
  }));
  console.log(`first drawn frame: ${firstFrame.toFixed(0)} ms after navigation (${Date.now() - started} ms wall)`);
  let raw = 0;
  let sent = 0;
  for (const [file, headers] of [...served].sort()) {
    const name = file === '/' ? 'index.html' : file.slice(1);
    const size = statSync(path.join(buildDir, name)).size;
    const bytes = Number(headers['content-length']) || size;
    raw += size;
    sent += bytes;
    console.log(`  ${name.padEnd(20)} ${kib(size)} KiB raw ${kib(bytes)} KiB served (${headers['content-encoding'] || 'as is'})`);
  }
  console.log(`downloaded: ${kib(raw)} KiB raw, ${kib(sent)} KiB served`);
  await page.context().close();
}

// The sandbox fight's page frames and game frame cost in one browser context.
async function frames(browser, url, name, device) {
  const fight = await newGamePage(browser, device);
  await loadGame(fight, url + '?scene=Sandbox');
  await startGame(fight);
  await waitForFrames(fight, 60);
  const deltas = await fight.evaluate(() => new Promise((resolve) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (times.length <= 300) requestAnimationFrame(step);
      else resolve(times.slice(1).map((v, i) => v - times[i]));
    };
    requestAnimationFrame(step);
  }));
  deltas.sort((a, b) => a - b);
  const at = (q) => deltas[Math.floor(q * (deltas.length - 1))];
  // One game frame (simulation, UI and drawing) run back to back through the harness.
  const count = 300;
  const cost = await fight.evaluate((n) => {
    const t0 = performance.now();
    Module.ccall('klonkaro_harness', 'string', ['string'], [JSON.stringify({ cmd: 'frames', n })]);
    return (performance.now() - t0) / n;
  }, count);
  const canvas = await fight.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  console.log(`${name} (canvas ${canvas.join('x')}): page frames median ${at(0.5).toFixed(2)} ms, ` +
    `p95 ${at(0.95).toFixed(2)} ms; game frame ${cost.toFixed(2)} ms; console errors ${JSON.stringify(fight.errors)}`);
  await fight.context().close();
  return at(0.5);
}

const server = await serveFolder(buildDir);
const browser = await launchBrowser();
try {
  await downloads(browser, server.url);
  const desktop = await frames(browser, server.url, 'desktop 1280x720 at 1x', { viewport: { width: 1280, height: 720 } });
  const phone = await frames(browser, server.url, 'phone 390x844 at 3x',
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  console.log(`phone against desktop page frame: ${(phone / desktop).toFixed(2)}x (goal: at most 1.15x)`);
} finally {
  await browser.close();
  await server.close();
}
