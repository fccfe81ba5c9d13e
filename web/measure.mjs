// Figures of the browser build, run by hand after a build: `node web/measure.mjs`.
// Bytes the page downloads (raw and gzip), time from navigation to the first drawn frame, and the
// frame time of the sandbox fight (the page's own frame pacing, and the cost of one game frame).
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { buildDir, serveBuild, launchBrowser, newGamePage, loadGame, startGame, ask, waitForFrames } from './tests/harness.mjs';

const server = await serveBuild();
const browser = await launchBrowser();
try {
  const page = await newGamePage(browser);
  const files = new Set();
  page.on('response', (response) => files.add(new URL(response.url()).pathname));
  const started = Date.now();
  await page.goto(server.url);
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
  let gzip = 0;
  for (const file of [...files].sort()) {
    const name = file === '/' ? 'index.html' : file.slice(1);
    const bytes = readFileSync(path.join(buildDir, name));
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += packed;
    console.log(`  ${name.padEnd(12)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KiB raw ${(packed / 1024).toFixed(0).padStart(6)} KiB gzip`);
  }
  console.log(`downloaded: ${(raw / 1024).toFixed(0)} KiB raw, ${(gzip / 1024).toFixed(0)} KiB gzip`);
  await page.context().close();

  const fight = await newGamePage(browser);
  await loadGame(fight, server.url + '?scene=Sandbox');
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
  const at = (q) => deltas[Math.floor(q * (deltas.length - 1))].toFixed(2);
  console.log(`sandbox page frames (300): median ${at(0.5)} ms, p95 ${at(0.95)} ms, max ${at(1)} ms`);
  // One game frame (simulation, UI and drawing) run back to back through the harness.
  const count = 300;
  const cost = await fight.evaluate((n) => {
    const t0 = performance.now();
    Module.ccall('klonkaro_harness', 'string', ['string'], [JSON.stringify({ cmd: 'frames', n })]);
    return (performance.now() - t0) / n;
  }, count);
  console.log(`sandbox game frame cost: ${cost.toFixed(2)} ms per frame over ${count} frames`);
  console.log(`console errors: ${JSON.stringify(fight.errors)}`);
  await fight.context().close();
} finally {
  await browser.close();
  await server.close();
}
