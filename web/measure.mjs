// Figures of the browser build, run by hand after a build:
//   node web/measure.mjs [--runs N] [--desktop-only] [BUILD_FOLDER...]
// (no folder: KLONKARO_WEB_BUILD or build/web). For each folder: the bytes its page downloads as
// a compressing host serves them (web/serve.mjs) against their raw size, each file and each part
// of the asset package at brotli's best quality as a host would precompress them, and the time
// to the first drawn frame. Then the frame time of a real fight, the campaign's last level (its
// boss and three fighters) played by the autopilot, in a desktop window and on a phone's 3x screen: the page's own frames while
// the fight plays live, and one game frame (simulation, UI and drawing) run back to back through
// the harness. Several folders are measured in turns, run after run, so that a busy machine
// weighs on each alike; the figures are medians over the runs. The times come from the page with
// the harness's door (the folder's harness/, where there is one), the bytes from the players' page.
import { existsSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { buildDir, launchBrowser, newGamePage, loadGame, startGame, waitForFrames, ask } from './tests/harness.mjs';
import { serveFolder } from './serve.mjs';

const kib = (n) => (n / 1024).toFixed(1).padStart(7);
const brotli = (bytes) => brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

function parseArguments(argv) {
  let runs = 3;
  let desktopOnly = false;
  const folders = [];
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--runs' && /^[1-9]\d*$/.test(argv[i + 1] || '')) runs = Number(argv[++i]);
    else if (argv[i] === '--desktop-only') desktopOnly = true;
    else if (!argv[i].startsWith('--')) folders.push(path.resolve(argv[i]));
    else throw new Error(`usage: node web/measure.mjs [--runs N] [--desktop-only] [BUILD_FOLDER...] (not ${argv[i]})`);
  }
  return { runs, desktopOnly, folders: folders.length ? folders : [buildDir] };
}

// The asset package's files by top folder (fonts, templates, scenes...), read from the package
// list game.js carries; each group compressed on its own.
function packageParts(folder) {
  const js = readFileSync(path.join(folder, 'game.js'), 'utf8');
  const data = readFileSync(path.join(folder, 'game.data'));
  const groups = new Map();
  // The minified list may write an offset as 307e3, its keys without quotes, and break its lines.
  const entry = /"?filename"?:\s*"\/assets\/([^"]+)",\s*"?start"?:\s*([\de]+),\s*"?end"?:\s*([\de]+)/g;
  for (const m of js.matchAll(entry)) {
    const group = m[1].includes('/') ? m[1].split('/')[0] + '/' : m[1];
    if (!groups.has(group)) groups.set(group, []);
    groups.get(group).push(data.subarray(Number(m[2]), Number(m[3])));
  }
  const parts = [...groups].map(([group, chunks]) => {
    const bytes = Buffer.concat(chunks);
    return { group, files: chunks.length, raw: bytes.length, brotli: brotli(bytes) };
  }).sort((a, b) => b.brotli - a.brotli);
  // A list the pattern reads only in part would pass for a smaller package.
  const listed = parts.reduce((sum, p) => sum + p.raw, 0);
  if (listed !== data.length) throw new Error(`game.js lists ${listed} of game.data's ${data.length} bytes`);
  return parts;
}

// performance.now() counts from the navigation's start.
async function timeToFirstFrame(browser, folder) {
  const server = await serveFolder(folder);
  const page = await newGamePage(browser);
  await page.goto(server.url);
  const firstFrame = await page.evaluate(() => new Promise((resolve) => {
    const poll = () => {
      const ready = typeof Module === 'object' && Module.calledRun &&
        JSON.parse(Module.ccall('klonkaro_harness', 'string', ['string'], ['{"cmd":"frames","n":0}'])).frame >= 1;
      if (ready) resolve(performance.now());
      else requestAnimationFrame(poll);
    };
    poll();
  }));
  await page.context().close();
  await server.close();
  return firstFrame;
}

// The page that answers the harness: the folder's harness/ page, or an older build's only page.
function harnessFolder(folder) {
  const harness = path.join(folder, 'harness');
  return existsSync(path.join(harness, 'game.wasm')) ? harness : folder;
}

async function downloads(browser, folder) {
  const server = await serveFolder(folder);
  const page = await newGamePage(browser);
  const served = new Map();
  page.on('response', (r) => served.set(new URL(r.url()).pathname, r.headers()));
  await loadGame(page, server.url);
  await page.context().close();
  await server.close();
  const firstFrame = await timeToFirstFrame(browser, harnessFolder(folder));
  console.log(`${folder}\n  first drawn frame: ${firstFrame.toFixed(0)} ms after navigation`);
  const total = { raw: 0, sent: 0, best: 0 };
  console.log(`  ${'file'.padEnd(22)}     raw KiB  served KiB  brotli-11 KiB`);
  for (const [file, headers] of [...served].sort()) {
    const name = file === '/' ? 'index.html' : file.slice(1);
    const bytes = readFileSync(path.join(folder, name));
    const sent = Number(headers['content-length']) || bytes.length;
    const best = brotli(bytes);
    total.raw += bytes.length;
    total.sent += sent;
    total.best += best;
    console.log(`  ${name.padEnd(22)} ${kib(bytes.length)}     ${kib(sent)}        ${kib(best)}  (${headers['content-encoding'] || 'as is'})`);
  }
  console.log(`  ${'downloaded'.padEnd(22)} ${kib(total.raw)}     ${kib(total.sent)}        ${kib(total.best)}` +
    `  (${(total.best / 1000).toFixed(0)} kB at brotli-11)`);
  console.log('  game.data by part:');
  for (const p of packageParts(folder)) {
    console.log(`    ${p.group.padEnd(20)} ${String(p.files).padStart(3)} files ${kib(p.raw)} KiB raw ${kib(p.brotli)} KiB brotli-11`);
  }
  console.log(`  game.wasm: ${statSync(path.join(folder, 'game.wasm')).size} bytes raw`);
}

// A store where every level but the last is done, so the level menu's Continue opens the last.
const kLastLevel = 'Level24';
const storeBeforeTheLastLevel = { 'klonkaro-store': 1, ints: { completed_levels: 23 }, floats: {}, strings: {} };

// The road from the start to the level the menu offers, as the campaign scenario taps it; the
// harness runs these frames at once, on top of the page's own.
const toTheLevel = [
  { cmd: 'seconds', t: 1.5 },
  { cmd: 'tap', path: 'CampaignUI/Loading/Continue' },
  { cmd: 'key', key: 'D', down: true },
  { cmd: 'seconds', t: 0.2 },
  { cmd: 'key', key: 'D', down: false },
  { cmd: 'seconds', t: 2.5 },
  { cmd: 'tap', path: 'CampaignUI/ModeMenu/Modes/Safe/TitleContainer/Chooser/Cards/Campaign' },
  { cmd: 'frames', n: 5 },
  { cmd: 'tap', path: 'CampaignUI/ModeMenu/Modes/Safe/LevelsContainer/Levels/Continue' },
  { cmd: 'frames', n: 5 },
  { cmd: 'autopilot', on: true },
];

// The boss fight lasts well over these 4 s back to back and then up to 8 s live.
const kGameFrames = 240;  // frames run back to back, in chunks
const kChunk = 10;
const kPageFrames = 120;  // then live frames of the page's own loop

// One fight: its page frame median and p95, and the median cost of one game frame.
async function fight(browser, url, device) {
  const page = await newGamePage(browser, device);
  try {
    await page.goto(url);
    await page.evaluate((store) => localStorage.setItem('/libsdl/klonkaro/store.json', JSON.stringify(store)),
      storeBeforeTheLastLevel);
    await loadGame(page, url);
    await startGame(page);
    await waitForFrames(page, 10);
    for (const command of toTheLevel) {
      const answer = await ask(page, command);
      if (!answer.ok) throw new Error(`${JSON.stringify(command)}: ${answer.error}`);
    }
    const level = await ask(page, { cmd: 'find', component: 'LevelStage' });
    if (!level.ok || level.paths[0] !== `levels/${kLastLevel}`) throw new Error(`not in ${kLastLevel}: ${JSON.stringify(level)}`);
    const chunks = await page.evaluate(({ frames, chunk }) => {
      const costs = [];
      for (let done = 0; done < frames; done += chunk) {
        const t0 = performance.now();
        Module.ccall('klonkaro_harness', 'string', ['string'], [JSON.stringify({ cmd: 'frames', n: chunk })]);
        costs.push((performance.now() - t0) / chunk);
      }
      return costs;
    }, { frames: kGameFrames, chunk: kChunk });
    const deltas = await page.evaluate((count) => new Promise((resolve) => {
      const times = [];
      const step = (t) => {
        times.push(t);
        if (times.length <= count) requestAnimationFrame(step);
        else resolve(times.slice(1).map((v, i) => v - times[i]));
      };
      requestAnimationFrame(step);
    }), kPageFrames);
    // The fight must still be on for the figures to be a fight's, not the result screen's.
    const log = await ask(page, { cmd: 'log' });
    if (page.errors.length) throw new Error(`console errors: ${JSON.stringify(page.errors)}`);
    const sorted = [...deltas].sort((a, b) => a - b);
    return { page: median(deltas), p95: sorted[Math.floor(0.95 * (sorted.length - 1))], game: median(chunks),
      alive: log.ok && !/Set state: (EnemiesDead|PlayerDead)/.test(JSON.stringify(log)) };
  } finally {
    await page.context().close();
  }
}

const { runs, desktopOnly, folders } = parseArguments(process.argv.slice(2));
const devices = { 'desktop 1280x720 at 1x': { viewport: { width: 1280, height: 720 } } };
if (!desktopOnly) {
  devices['phone 390x844 at 3x'] = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
}
const browser = await launchBrowser();
try {
  for (const folder of folders) await downloads(browser, folder);
  const servers = await Promise.all(folders.map((f) => serveFolder(harnessFolder(f))));
  const results = folders.map(() => Object.fromEntries(Object.keys(devices).map((d) => [d, []])));
  for (let run = 0; run < runs; ++run) {
    for (const [i, server] of servers.entries()) {
      for (const [name, device] of Object.entries(devices)) results[i][name].push(await fight(browser, server.url, device));
    }
  }
  await Promise.all(servers.map((s) => s.close()));
  console.log(`\n${kLastLevel}, the autopilot fighting; medians of ${runs} runs (ms)`);
  for (const [i, folder] of folders.entries()) {
    console.log(folder);
    for (const name of Object.keys(devices)) {
      const r = results[i][name];
      const pick = (key) => median(r.map((x) => x[key])).toFixed(2);
      console.log(`  ${name.padEnd(24)} game frame ${pick('game')}  page frame ${pick('page')}  p95 ${pick('p95')}` +
        `  (game frames per run: ${r.map((x) => x.game.toFixed(2)).join(' ')}; fight on in ${r.filter((x) => x.alive).length}/${r.length})`);
    }
    if (desktopOnly) continue;
    const [desktop, phone] = Object.keys(devices).map((name) => median(results[i][name].map((x) => x.page)));
    console.log(`  phone against desktop page frame: ${(phone / desktop).toFixed(2)}x (goal: at most 1.15x)`);
  }
} finally {
  await browser.close();
}
