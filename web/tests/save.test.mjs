// Saving in the browser: a full or blocked storage is told on screen and play goes on; two tabs
// of the game do not wipe each other's progress (the first holds it, the second is told so).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useServerAndBrowser, newGamePage, newPageIn, loadGame, startGame, ask, waitForAnswer, waitForFrames,
  centreOf, passLoadingScreen } from './harness.mjs';

const shared = useServerAndBrowser();
const banner = 'CampaignUI/SaveNotice/Banner';
const storeErrors = (page) => page.errors.filter((e) => /key-value store/.test(e));

async function clickOn(page, path) {
  const at = await centreOf(page, path);
  await page.mouse.click(at.x, at.y);
}

async function startPlaying(page) {
  await loadGame(page, shared.server.url);
  await startGame(page);
  await passLoadingScreen(page);
}

// The reduced-motion switch of the settings: a save at once. Resolves to the switch's new value.
async function switchMotion(page) {
  await clickOn(page, 'CampaignUI/TopBar/SettingsButton');
  const motion = 'CampaignUI/Settings/Safe/Pane/Motion';
  await waitForAnswer(page, { cmd: 'get', path: motion }, (a) => a.object?.active === true);
  await waitForFrames(page, (await ask(page, { cmd: 'frames', n: 0 })).frame + 30);  // the pane slides in
  const was = (await ask(page, { cmd: 'store' })).values.reduced_motion ?? 0;
  await clickOn(page, motion);
  await waitForAnswer(page, { cmd: 'store' }, (a) => (a.values.reduced_motion ?? 0) !== was);
  await clickOn(page, 'CampaignUI/Settings/Safe/Pane/Footer/Close');
  await waitForAnswer(page, { cmd: 'get', path: 'CampaignUI/Settings' }, (a) => a.object?.active === false);
  return 1 - was;
}

async function bannerText(page) {
  const shown = await ask(page, { cmd: 'get', path: banner });
  if (!shown.object?.active) return null;
  return (await ask(page, { cmd: 'get', path: `${banner}/Text`, component: 'Text', field: 'text' })).value;
}

const storage = (page) => page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));

test('a full storage is told once on screen and the game plays on', async () => {
  const page = await newGamePage(shared.browser);
  await page.addInitScript(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.storageFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return setItem.call(this, key, value);
    };
  });
  await startPlaying(page);
  assert.equal(await bannerText(page), null, 'nothing to tell while saving works');

  await page.evaluate(() => { window.storageFull = true; });
  assert.equal(await switchMotion(page), 1);
  await waitForAnswer(page, { cmd: 'get', path: banner }, (a) => a.object?.active === true);
  assert.equal(await bannerText(page), 'PROGRESS CANNOT BE SAVED');
  assert.ok(!(await storage(page)).includes('reduced_motion'), 'nothing reached the storage');

  // Play goes on: the settings open and switch again, the value kept in memory.
  assert.equal(await switchMotion(page), 0);
  await waitForAnswer(page, { cmd: 'get', path: banner }, (a) => a.object?.active === false, 15000);
  assert.ok(storeErrors(page).length > 0, 'the failed save is logged');
  assert.deepEqual(page.errors.filter((e) => !storeErrors(page).includes(e)), []);
  await page.context().close();
});

test('a second tab is told that the first holds the progress and never writes over it', async () => {
  const context = await shared.browser.newContext({ viewport: { width: 960, height: 540 } });
  const first = await newPageIn(context);
  await startPlaying(first);
  const second = await newPageIn(context);
  await startPlaying(second);
  await waitForAnswer(second, { cmd: 'get', path: banner }, (a) => a.object?.active === true);
  assert.equal(await bannerText(second), 'OPEN IN ANOTHER WINDOW: NOT SAVED HERE');

  // The second tab plays on, but what it does stays out of the storage.
  const before = await storage(first);
  assert.equal(await switchMotion(second), 1);
  assert.equal(await storage(second), before);
  // The first tab saves as before.
  assert.equal(await switchMotion(first), 1);
  const saved = await storage(first);
  assert.notEqual(saved, before);
  assert.equal(await switchMotion(second), 0);
  await second.close({ runBeforeUnload: true });
  assert.equal(await storage(first), saved, 'the second tab wrote nothing as it closed');

  // A reload lets go of the lock as the page goes: the new page holds it again.
  await first.reload();
  await first.waitForSelector('#overlay.ready');
  await first.waitForTimeout(2000);
  assert.equal((await ask(first, { cmd: 'store' })).values.reduced_motion, 1);
  assert.equal(await bannerText(first), null);
  const held = await first.evaluate(async () => (await navigator.locks.query()).held.length);
  assert.equal(held, 1);
  assert.deepEqual(first.errors, []);
  assert.equal(storeErrors(second).length, 1, 'the second tab logs once that it plays without saving');
  await context.close();
});
