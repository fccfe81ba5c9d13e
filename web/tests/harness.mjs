// Shared pieces of the browser tests: a static server for build/web, Debian's Chromium through
// playwright-core, and helpers that read the game's page.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';
import { serveFolder } from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The page players get; the same page with the harness's door, which tests that read the game's
// state load.
export const buildDir = path.resolve(process.env.KLONKARO_WEB_BUILD || path.join(here, '..', '..', 'build', 'web'));
export const harnessDir = path.join(buildDir, 'harness');

// Serves a build folder on 127.0.0.1 on a free port, never cached; resolves to { url, close }. With
// `compress` the files go compressed, as a real host sends them.
export function serveBuild({ compress = false, folder = harnessDir } = {}) {
  return serveFolder(folder, { compress, revalidate: false });
}

// A build folder's server and a browser, shared by the tests of one file and closed after them.
export function useServerAndBrowser(folder = harnessDir) {
  const shared = {};
  before(async () => {
    shared.server = await serveBuild({ folder });
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

export async function launchBrowser() {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({ executablePath, headless: true, args: ['--autoplay-policy=no-user-gesture-required'] });
}

// A page that records every console error, uncaught exception and failed request into page.errors.
export async function newGamePage(browser, options = {}) {
  const context = await browser.newContext({ viewport: { width: 960, height: 540 }, ...options });
  return newPageIn(context);
}

// Another page of the same context (a second tab: same storage), recording errors as above.
export async function newPageIn(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (message) => { if (message.type() === 'error') page.errors.push(message.text()); });
  page.on('pageerror', (error) => page.errors.push(String(error)));
  page.on('response', (response) => { if (response.status() >= 400) page.errors.push(`${response.status()} ${response.url()}`); });
  return page;
}

// Loads the page until the runtime is up and the play prompt shows.
export async function loadGame(page, url) {
  await page.goto(url);
  await page.waitForSelector('#overlay.ready', { timeout: 30000 });
}

// Dismisses the play prompt with a real click, as a player would.
export async function startGame(page) {
  await page.click('#play');
  await page.waitForSelector('#overlay.hidden', { state: 'attached' });
}

// Colour statistics of the canvas as it shows on screen (WebGL read-back in page script is black,
// so the screenshot is decoded through a 2D canvas).
export async function canvasColours(page) {
  const png = await page.locator('#canvas').screenshot();
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const dominant = Math.max(...counts.values());
    return { width: image.width, height: image.height, distinct: counts.size, dominantShare: dominant / (pixels.length / 4) };
  }, png.toString('base64'));
}

// One harness command (src/platform/app/harness.h) answered by the running game.
export async function ask(page, command) {
  const answer = await page.evaluate((line) => Module.ccall('klonkaro_harness', 'string', ['string'], [line]),
    JSON.stringify(command));
  return JSON.parse(answer);
}

// Waits until the game has run `count` frames on the page's own loop; the frame number.
export async function waitForFrames(page, count) {
  for (;;) {
    const { frame } = await ask(page, { cmd: 'frames', n: 0 });
    if (frame >= count) return frame;
    await page.waitForTimeout(50);
  }
}

// Waits until `check(answer)` holds for the answer to `command`; the answer.
export async function waitForAnswer(page, command, check, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const answer = await ask(page, command);
    if (check(answer)) return answer;
    if (Date.now() > end) throw new Error(`waited for ${JSON.stringify(command)}; last answer ${JSON.stringify(answer)}`);
    await page.waitForTimeout(50);
  }
}

// The centre of a UI object in page pixels (the harness gives window pixels; the canvas may be scaled).
export async function centreOf(page, path) {
  const answer = await ask(page, { cmd: 'rect', path });
  if (!answer.ok) throw new Error(`no screen box for ${path}: ${answer.error}`);
  const [x, y, width, height] = answer.rect;
  const [screenWidth, screenHeight] = answer.screen;
  const canvas = await page.locator('#canvas').boundingBox();
  return {
    x: canvas.x + (x + width / 2) * (canvas.width / screenWidth),
    y: canvas.y + (y + height / 2) * (canvas.height / screenHeight),
  };
}

// The first boot of a page shows the loading screen until its continue button is pressed: press
// it as a player would, by mouse or by finger.
export async function passLoadingScreen(page, { touch = false } = {}) {
  const path = 'CampaignUI/Loading/Continue';
  await waitForAnswer(page, { cmd: 'get', path }, (a) => a.object?.active === true);
  const button = await centreOf(page, path);
  if (touch) {
    await page.touchscreen.tap(button.x, button.y);
  } else {
    await page.mouse.click(button.x, button.y);
  }
  await waitForAnswer(page, { cmd: 'get', path: 'CampaignUI/Loading' }, (a) => a.object?.active === false);
}
