// The game itself in headless Chromium: real clicks, taps and keys on the canvas; its state read
// back through the harness.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useServerAndBrowser, newGamePage, loadGame, startGame, canvasColours, ask, waitForFrames,
  waitForAnswer, centreOf, passLoadingScreen } from './harness.mjs';

const shared = useServerAndBrowser();

// The loaded level's root is named after its file, "levels/Level01", which a path cannot name.
const rootNames = (answer) => answer.roots.map((root) => root.name);
const modes = 'CampaignUI/ModeMenu/Modes/Safe';

test('after the loading screen a click on the campaign mode opens the level menu and continue starts level 1', async () => {
  const page = await newGamePage(shared.browser);
  await loadGame(page, shared.server.url);
  await startGame(page);
  await passLoadingScreen(page);
  await waitForFrames(page, 10);
  assert.ok(!rootNames(await ask(page, { cmd: 'dump' })).includes('levels/Level01'), 'no level before the click');

  const colours = await canvasColours(page);
  assert.ok(colours.distinct > 16 && colours.dominantShare < 0.9, `the canvas looks blank: ${JSON.stringify(colours)}`);

  // The first title keeps the menu hidden until the fighter moves.
  await page.keyboard.down('d');
  await page.waitForTimeout(200);
  await page.keyboard.up('d');
  await waitForAnswer(page, { cmd: 'get', path: 'CampaignUI/ModeMenu/Modes' }, (a) => a.object?.active === true);
  await page.waitForTimeout(700);  // its panes slide in
  const campaign = await centreOf(page, `${modes}/TitleContainer/Chooser/Cards/Campaign`);
  await page.mouse.click(campaign.x, campaign.y);
  await waitForAnswer(page, { cmd: 'get', path: `${modes}/LevelsContainer` }, (a) => a.object?.active === true);
  await waitForFrames(page, 30);  // the container's fade-in
  const button = await centreOf(page, `${modes}/LevelsContainer/Levels/Continue`);
  await page.mouse.click(button.x, button.y);
  const { roots } = await waitForAnswer(page, { cmd: 'dump' }, (a) => rootNames(a).includes('levels/Level01'));
  assert.ok(!rootNames({ roots }).includes('HubStage'), 'the hub made way for the level');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('taps on the coin counter and its free gift save coins that survive a reload', async () => {
  const page = await newGamePage(shared.browser, { hasTouch: true, isMobile: true });
  // A page whose gift is long due: on a really fresh one the coin counter's badge starts the first
  // hour's cool-down.
  await page.addInitScript(() => {
    const getItem = Storage.prototype.getItem;
    Storage.prototype.getItem = function (key) {
      const value = getItem.call(this, key);
      if (value !== null || !key.endsWith('store.json')) return value;
      return JSON.stringify({ 'klonkaro-store': 1, ints: {}, floats: {}, strings: { coins_free_next_time: '0' } });
    };
  });
  await loadGame(page, shared.server.url);
  await page.tap('#play');
  await passLoadingScreen(page, { touch: true });
  await waitForFrames(page, 10);
  assert.equal((await ask(page, { cmd: 'store' })).values.coins, undefined, 'a fresh page has no coins');

  const counter = await centreOf(page, 'CampaignUI/TopBar/CoinsPanel/Counter');
  await page.touchscreen.tap(counter.x, counter.y);
  await waitForAnswer(page, { cmd: 'get', path: 'CampaignUI/CoinsScreen' }, (a) => a.object?.active === true);
  const claim = await centreOf(page, 'CampaignUI/CoinsScreen/Pane/Free/Claim');
  await page.touchscreen.tap(claim.x, claim.y);
  const { values } = await waitForAnswer(page, { cmd: 'store' }, (a) => a.values.coins > 0);

  await page.reload();
  await page.waitForSelector('#overlay.ready');
  await waitForFrames(page, 1);
  assert.equal((await ask(page, { cmd: 'store' })).values.coins, values.coins);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// A phone's page can vibrate, so its settings offer the switch; a desktop page has nothing to shake.
test('the settings offer vibration on a touch page and not on a desktop page', async () => {
  for (const touch of [true, false]) {
    const page = await newGamePage(shared.browser, touch ? { hasTouch: true, isMobile: true } : {});
    await loadGame(page, shared.server.url);
    if (touch) await page.tap('#play'); else await startGame(page);
    await passLoadingScreen(page, { touch });
    const gear = await centreOf(page, 'CampaignUI/TopBar/SettingsButton');
    if (touch) await page.touchscreen.tap(gear.x, gear.y); else await page.mouse.click(gear.x, gear.y);
    await waitForAnswer(page, { cmd: 'get', path: 'CampaignUI/Settings' }, (a) => a.object?.active === true);
    await waitForFrames(page, 2);
    const row = await ask(page, { cmd: 'get', path: 'CampaignUI/Settings/Safe/Pane/Vibration' });
    assert.equal(row.object?.active, touch, `vibration row on a ${touch ? 'touch' : 'desktop'} page`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

const bodyPath = 'Player/Body';
async function bodyPosition(page) {
  const answer = await ask(page, { cmd: 'get', path: bodyPath, component: 'Transform', field: 'localPosition' });
  assert.ok(answer.ok, JSON.stringify(answer));
  return answer.value;
}

test('holding D walks the fighter in the sandbox', async () => {
  const page = await newGamePage(shared.browser);
  await loadGame(page, shared.server.url + '?scene=Sandbox');
  await startGame(page);
  await waitForFrames(page, 30);
  const still = await bodyPosition(page);
  await page.waitForTimeout(500);
  const idle = await bodyPosition(page);
  await page.keyboard.down('d');
  await page.waitForTimeout(500);
  await page.keyboard.up('d');
  const walked = await bodyPosition(page);
  const drift = Math.hypot(idle[0] - still[0], idle[2] - still[2]);
  assert.ok(walked[2] - idle[2] > 0.2, `D moved the fighter from ${idle} to ${walked}`);
  assert.ok(drift < 0.1, `the fighter drifted without a key: ${still} to ${idle}`);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a scene name with other than letters and digits is refused', async () => {
  const page = await newGamePage(shared.browser);
  await page.goto(shared.server.url + '?scene=' + encodeURIComponent('../Game --dev'));
  await page.waitForSelector('#overlay.failed');
  assert.match(await page.textContent('#message'), /letters and digits/);
  await page.context().close();
});
