// A phone held either way, played with the finger alone: real touch events on the page from its
// start through the loading screen, the first step on the hub with the on-screen stick, the mode
// menu, and level 1 fought with the stick to its result. The harness only reads the game's state.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useServerAndBrowser, newGamePage, loadGame, ask, waitForAnswer, centreOf,
  passLoadingScreen } from './harness.mjs';

const shared = useServerAndBrowser();
const modes = 'CampaignUI/ModeMenu/Modes/Safe';
const stickPath = 'CampaignUI/HUD/PlayerInputs/Panel0/Stick';

// An object of the scene tree, found by name among `nodes` and their children.
function node(nodes, name) {
  for (const n of nodes) {
    if (n.name === name) return n;
    const found = node(n.children || [], name);
    if (found) return found;
  }
  return null;
}
const fieldsOf = (n, type) => n.components.find((c) => c.type === type).fields;

// Where a fighter's body stands on the ground and its health; the level's root holds both fighters.
function bodyOf(fighter) {
  const root = fieldsOf(fighter, 'Transform').localPosition;
  const body = node(fighter.children, 'Body');
  const local = fieldsOf(body, 'Transform').localPosition;
  return { x: root[0] + local[0], z: root[2] + local[2], health: fieldsOf(body, 'ActorBody').health };
}

async function readField(page) {
  const { roots } = await ask(page, { cmd: 'dump', fields: true });
  const level = roots.find((r) => r.name === 'levels/Level01');
  if (!level) return null;
  const enemy = node(level.children, 'EnemyFast1');
  return { player: bodyOf(node(level.children, 'Player')), enemy: enemy ? bodyOf(enemy) : { health: 0 } };
}

// One finger on the stick, moved by touch events as a phone sends them.
class Finger {
  constructor(page) {
    this.page = page;
    this.down = false;
  }
  async push(x, y) {  // toward (x right, y up), to the stick's rim
    this.cdp ||= await this.page.context().newCDPSession(this.page);
    this.centre ||= await centreOf(this.page, stickPath);
    if (!this.down) {
      await this.send('touchStart', this.centre);
      this.down = true;
    }
    const reach = 90;  // page pixels, past the handle's range on these screens
    await this.send('touchMove', { x: this.centre.x + x * reach, y: this.centre.y - y * reach });
  }
  async lift() {
    if (!this.down) return;
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    this.down = false;
  }
  send(type, at) {
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
  }
}

async function tapOn(page, path) {
  const at = await centreOf(page, path);
  await page.touchscreen.tap(at.x, at.y);
}

for (const [width, height] of [[390, 844], [844, 390]]) {
  test(`a ${width}x${height} phone plays level 1 to its result with taps and the stick alone`, async () => {
    const page = await newGamePage(shared.browser, { viewport: { width, height }, hasTouch: true, isMobile: true });
    await loadGame(page, shared.server.url);
    await page.tap('#play');
    await passLoadingScreen(page, { touch: true });

    // The hub: the first step with the stick brings in the mode menu.
    await waitForAnswer(page, { cmd: 'get', path: 'CampaignUI/HUD/PlayerInputs/Panel0' }, (a) => a.object?.active);
    const finger = new Finger(page);
    await finger.push(1, 0);
    await page.waitForTimeout(400);
    await finger.lift();
    await waitForAnswer(page, { cmd: 'get', path: 'CampaignUI/ModeMenu/Modes' }, (a) => a.object?.active === true);
    await page.waitForTimeout(700);  // its panes slide in
    await tapOn(page, `${modes}/TitleContainer/Chooser/Cards/Campaign`);
    await waitForAnswer(page, { cmd: 'get', path: `${modes}/LevelsContainer` }, (a) => a.object?.active === true);
    await page.waitForTimeout(400);
    await tapOn(page, `${modes}/LevelsContainer/Levels/Continue`);
    await waitForAnswer(page, { cmd: 'dump' }, (a) => a.roots.some((r) => r.name === 'levels/Level01'));

    // Which way the stick turns the fighter on this screen, then straight at the enemy.
    const before = await readField(page);
    await finger.push(1, 0);
    await page.waitForTimeout(300);
    await finger.lift();
    let field = await readField(page);
    const dx = field.player.x - before.player.x, dz = field.player.z - before.player.z;
    const moved = Math.hypot(dx, dz);
    assert.ok(moved > 0.3, `the stick moves the fighter (${moved})`);
    const right = { x: dx / moved, z: dz / moved }, up = { x: -right.z, z: right.x };
    const end = Date.now() + 30000;
    while (field.enemy.health > 0 && Date.now() < end) {
      const to = { x: field.enemy.x - field.player.x, z: field.enemy.z - field.player.z };
      const x = to.x * right.x + to.z * right.z, y = to.x * up.x + to.z * up.z;
      const length = Math.hypot(x, y);
      if (length > 1e-6) await finger.push(x / length, y / length);
      await page.waitForTimeout(100);
      field = await readField(page);
    }
    await finger.lift();
    assert.ok(field.enemy.health <= 0, 'the enemy is knocked out by the stick alone');
    await waitForAnswer(page, { cmd: 'get', path: 'CampaignUI/Result/Pane/Header/Bottom', component: 'Text', field: 'text' },
      (a) => a.value === 'COMPLETED', 20000);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}
