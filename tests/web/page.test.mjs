// The page in a real browser (Debian's chromium, headless, WebGL 2 on its
// software renderer), played with touches the way a phone sends them.
// Places on the screen are those of the game's 1280x720 layout.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { flatDistance, me, missing, openGame, siteWithConfiguration, siteWithData, sleep, startBrowser, startSite, wrap, yaw } from './browser.mjs';

const why = missing();
if (why) console.log(`web page tests skipped: ${why}`);

const menu = { bigCity: [430, 310], humanSide: [230, 622], nextbotSide: [369, 622], play: [986, 620], name: [240, 63] };
const profile = { field: [640, 293], save: [793, 520] };
const hud = { attack: [1100, 427], respawn: [773, 646], menu: [507, 646], settings: [933, 67] };
const settings = { soundOff: [913, 219], close: [793, 560] };
const stick = { x: 250, y: 540, id: 1 };

// Starts a match from the menu with taps alone; resolves once the round runs.
async function startMatch(game, side) {
  await game.tap(...menu.bigCity);
  await game.tap(...side);
  await game.tap(...menu.play);
  await game.waitFor('the round starts', (p) => p.status === 'Game', 60);
  // The countdown before the round: the controls wake up after it.
  await sleep(5000);
}

// After a death: the Respawn button, then the player back in the round.
async function respawn(game) {
  // The window comes a moment after the death; a tap before it lands on nothing.
  for (let i = 0; i < 10; i++) {
    await sleep(1500);
    await game.tap(...hud.respawn);
    if (!me(await game.probe()).dead) break;
  }
  await game.waitFor('the player back in the round', (p) => !me(p).dead, 15);
  await sleep(3000);
}

// Runs a check through which the player stays alive: when a nextbot catches
// the player meanwhile, the check runs again after the respawn.
async function whileAlive(game, check) {
  for (let attempt = 1; ; attempt++) {
    if (me(await game.probe()).dead) await respawn(game);
    const result = await check();
    const p = await game.probe();
    if (!me(p).dead) return result;
    assert.ok(attempt < 4, `killed in every try (the match's kills by cause: ${JSON.stringify(p.killsByCause)})`);
  }
}

// The touch test does not pass every time yet (12 runs in 13 passed): it runs
// with ARENA_WEB_UNSTEADY=1.
const unsteady = process.env.ARENA_WEB_UNSTEADY === '1' ? false
  : 'not steady in headless chromium yet (run with ARENA_WEB_UNSTEADY=1)';

describe('the page', { skip: why !== null }, () => {
  let site, first;
  before(async () => {
    site = await startSite();
    first = await startBrowser();
  });
  after(async () => {
    await first?.browser.close();
    first?.remove();
    site?.server.close();
  });

  test('loads and shows the menu, with nothing on the console', async (t) => {
    const game = await openGame(first.browser, site.url);
    const state = await game.page.evaluate(() => window.arenaPage);
    assert.equal(state.phase, 'running');
    t.diagnostic(`first frame ${Math.round(state.firstFrameMs)} ms after the page was opened`);
    const p = await game.probe();
    assert.equal(p.status, 'Menu');
    assert.match(p.menu.name, /\S/);
    const shot = await game.look([menu.play, [640, 145]]);
    // Drawn, not one colour: the menu's tiles, texts and buttons.
    assert.ok(shot.dominant < 0.5 && shot.colours > 60, `the screenshot looks blank: ${JSON.stringify(shot)}`);
    const [play] = shot.at;
    assert.ok(play[2] > play[0] + 80, `the Play button is not blue: ${play}`);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test('plays offline once it was opened: the service worker keeps every file', async () => {
    const game = await openGame(first.browser, site.url);
    const kept = await game.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 100; i++) {
        const names = await caches.keys();
        if (names.length) {
          const cache = await caches.open(names[0]);
          const urls = (await cache.keys()).map((r) => new URL(r.url).pathname);
          if (urls.includes('/arena.data')) return urls.sort();
        }
        await new Promise((done) => setTimeout(done, 200));
      }
      return [];
    });
    assert.deepEqual(kept, ['/', '/arena-page.js', '/arena.data', '/arena.js', '/arena.wasm', '/icons/icon-192.png',
                            '/icons/icon-512.png', '/index.html', '/manifest.webmanifest']);
    await game.page.setOfflineMode(true);
    await game.page.reload();
    await game.page.waitForFunction(() => window.arenaPage && window.arenaPage.firstFrameMs !== null, { timeout: 120000 });
    assert.equal((await game.probe()).status, 'Menu');
    await game.page.setOfflineMode(false);
    await game.page.close();
  });

  test("draws at the screen's pixel density and follows the window's size", async () => {
    const page = await first.browser.newPage();
    const canvasSize = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    await page.setViewport({ width: 800, height: 400, deviceScaleFactor: 2, hasTouch: true });
    await page.goto(site.url);
    await page.waitForFunction(() => window.arenaPage && window.arenaPage.firstFrameMs !== null, { timeout: 120000 });
    assert.deepEqual(await canvasSize(), [1600, 800]);
    await page.setViewport({ width: 900, height: 500, deviceScaleFactor: 2, hasTouch: true }); // a phone turned, a window resized
    await page.waitForFunction(() => document.getElementById('canvas').width === 1800, { timeout: 10000 }).catch(() => {});
    assert.deepEqual(await canvasSize(), [1800, 1000]);
    await page.close();
  });

  // The attack button follows the look finger: where the game has it now, in page pixels.
  const attackButton = (p) => {
    if (!p.hud) return hud.attack;
    // The game's screen has y upwards, the page downwards; the page is 1280 wide.
    const scale = 1280 / p.hud.screen[0];
    return [p.hud.attack[0] * scale, (p.hud.screen[1] - p.hud.attack[1]) * scale];
  };

  test('touches alone play a match: the stick moves, the look area turns, the attack button fires', { skip: unsteady }, async (t) => {
    // The player is to walk to a weapon on the map and back without being
    // caught on the way: nextbots at a crawl, and the player long unharmed
    // after a spawn. BigCity's spawn circle is made small, so the player and
    // the pick-ups start in the open square at its centre.
    const slow = siteWithData({
      '/assets/Configuration.json': { _nextbotDefaultSpeed: 0.5, _nextbotFollowSpeed: 0.5, _playerNonDamageTime: 999 },
      '/assets/maps/BigCity.json': { spawnerRadius: 12 },
    });
    const slowSite = await startSite(slow.folder);
    t.after(() => { slowSite.server.close(); slow.remove(); });
    const game = await openGame(first.browser, slowSite.url + '?seed=8');
    // Whether the game cancelled each touch's start, seen after the canvas's own listener.
    await game.page.evaluate(() => {
      window.touchStarts = [];
      window.addEventListener('touchstart', (e) => window.touchStarts.push(e.defaultPrevented), { passive: true });
    });
    await startMatch(game, menu.humanSide);

    // Fire: first the player walks to the nearest weapon on the ground,
    // steering with both fingers from what the game reports, then holds the
    // attack button. Caught on the way, the player respawns and starts again.
    let p = await game.probe();
    // The nearest weapon lying on the ground, leaving out those the player got stuck on the way to.
    const given = new Set();
    // Nearest by the way there on the navigation mesh, which the probe gives.
    const nearest = (q) => q.loot.filter((l) => l.type.startsWith('Weapon') && l.position[1] < 0.6 && l.way && !given.has(l.position.join()))
      .sort((a, b) => a.way.length - b.way.length)[0];
    assert.ok(nearest(p), 'no weapon on the map');
    const trace = [];
    const walkToWeapon = async (pickUps) => {
      let target = nearest(p)?.position, lookX = 950, best = Infinity, bestAt = Date.now(), side = 1;
      const fingers = (forward) => [{ ...stick, y: forward ? stick.y - 100 : stick.y }, { x: lookX, y: 400, id: 2 }];
      await game.touch('touchStart', [stick]);
      await game.touch('touchStart', fingers(false));
      const end = Date.now() + 150000; // some spawns are boxed in by walls
      let traced = 0;
      while (Date.now() < end && target) {
        p = await game.probe();
        if (p.player.pickUps > pickUps || me(p).dead) break;
        const pos = me(p).position;
        // Along the way on the mesh, round the walls: its length and next corner.
        const current = p.loot.find((l) => l.position.join() === target.join());
        const distance = current?.way ? current.way.length : flatDistance(pos, target);
        const heading = current?.way ? current.way.next : target;
        if (Date.now() - traced > 2000) { // where the walk went, for the failure's message
          traced = Date.now();
          trace.push(`${target.map(Math.round)} at ${distance.toFixed(1)} m`);
        }
        if (distance < best - 0.5) { best = distance; bestAt = Date.now(); }
        const gone = !current; // a bot took it
        if (gone || Date.now() - bestAt > 3000) { // or stuck against something: the next one
          given.add(target.join());
          if (!nearest(p)) given.clear(); // stuck on every one: try them all again
          target = nearest(p)?.position;
          best = Infinity;
          bestAt = Date.now();
          if (!gone) { // away from the wall first, back and to the left or the right in turn
            side = -side;
            await game.touch('touchMove', [{ ...stick, x: stick.x + side * 100, y: stick.y + 60 }, { x: lookX, y: 400, id: 2 }]);
            await sleep(1500);
          }
          continue;
        }
        const error = wrap(Math.atan2(heading[0] - pos[0], heading[2] - pos[2]) - yaw(p));
        lookX += Math.max(-40, Math.min(40, error / 0.002));
        if (lookX < 700 || lookX > 1250) {
          await game.touch('touchEnd', [fingers(false)[0]]);
          lookX = 950;
          await game.touch('touchStart', fingers(false));
        }
        await game.touch('touchMove', fingers(Math.abs(error) < 0.35));
        await sleep(60);
      }
      await game.touch('touchEnd', []);
      return p.player.pickUps > pickUps;
    };
    const fired = await whileAlive(game, async () => {
      p = await game.probe();
      const before = p.player, walkStart = Date.now();
      if (await walkToWeapon(before.pickUps)) t.diagnostic(`a weapon reached in ${((Date.now() - walkStart) / 1000).toFixed(0)} s`);
      else return `no weapon reached: ${trace.slice(-45).join(', ')}`;
      // The attack button, held; pressed again while nothing was fired (the
      // gun comes up after the pick-up).
      for (let press = 0; press < 4 && p.player.shotsFired === before.shotsFired && !me(p).dead; press++) {
        await sleep(400);
        const at = attackButton(p);
        await game.touch('touchStart', [{ x: at[0], y: at[1], id: 3 }]);
        await sleep(700);
        await game.touch('touchEnd', []);
        p = await game.probe();
      }
      return p.player.shotsFired > before.shotsFired ? 'fired' : 'the attack button fired nothing';
    });
    assert.equal(fired, 'fired');

    // The look area: a drag to the right turns the view right, with one
    // finger alone and with a thumb resting on the stick.
    const lookDrag = async (resting) => {
      const startYaw = yaw(await game.probe());
      if (resting.length) await game.touch('touchStart', resting);
      await game.touch('touchStart', [...resting, { x: 900, y: 400, id: 2 }]);
      for (let i = 1; i <= 10; i++) {
        await game.touch('touchMove', [...resting, { x: 900 + i * 15, y: 400, id: 2 }]);
        await sleep(40);
      }
      await sleep(300);
      await game.touch('touchEnd', []);
      return wrap(yaw(await game.probe()) - startYaw);
    };
    const alone = await whileAlive(game, () => lookDrag([]));
    assert.ok(alone > 0.1, `one finger on the look area did not turn the view right: ${alone} rad`);
    const withThumb = await whileAlive(game, () => lookDrag([stick]));
    assert.ok(withThumb > 0.1, `the look area with a thumb on the stick did not turn the view right: ${withThumb} rad`);

    // The stick, with a second finger resting on the look area, pushed for a
    // second: forward, the player goes ahead; where a wall stands in front,
    // back, then to either side.
    const pushes = [[0, -100, 1], [0, 100, -1], [-100, 0, 0], [100, 0, 0]]; // the stick's offset, then ahead (1) or back (-1)
    const moves = await whileAlive(game, async () => {
      const tries = [];
      for (const [dx, dy, along] of pushes) {
        p = await game.probe();
        const from = me(p).position, fromYaw = yaw(p);
        await game.touch('touchStart', [stick]);
        await game.touch('touchStart', [stick, { x: 1000, y: 400, id: 2 }]);
        await game.touch('touchMove', [{ ...stick, x: stick.x + dx, y: stick.y + dy }, { x: 1000, y: 400, id: 2 }]);
        await sleep(1000);
        await game.touch('touchEnd', []);
        p = await game.probe();
        const to = me(p).position;
        const ahead = (to[0] - from[0]) * Math.sin(fromYaw) + (to[2] - from[2]) * Math.cos(fromYaw);
        tries.push({ along, ahead, moved: flatDistance(to, from), turned: Math.abs(wrap(yaw(p) - fromYaw)) });
        if (along ? ahead * along > 1 : flatDistance(to, from) > 1) break;
      }
      return tries;
    });
    const went = moves.find((m) => (m.along ? m.ahead * m.along > 1 : m.moved > 1));
    assert.ok(went, `the stick did not move the player: ${JSON.stringify(moves)}`);
    assert.ok(moves.every((m) => m.turned < 0.05), `the stick turned the view: ${JSON.stringify(moves)}`);
    // The page cancelled every touch (no scrolling, no zoom, no mouse made up from them).
    const starts = await game.page.evaluate(() => window.touchStarts);
    assert.ok(starts.length > 10 && starts.every((cancelled) => cancelled), `touches not cancelled: ${JSON.stringify(starts)}`);
    t.diagnostic(`frames per second in the round: ${(await game.framesPerSecond(5)).toFixed(1)}`);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test("a phone's keyboard types in the profile's name field: the page's hidden input takes it", async () => {
    const game = await openGame(first.browser, site.url);
    const focused = () => game.page.evaluate(() => document.activeElement?.id ?? null);
    await game.tap(...menu.name);
    assert.notEqual(await focused(), 'text-entry');
    await game.tap(...profile.field);
    // A phone opens its keyboard for a focused input only.
    assert.equal(await focused(), 'text-entry');
    for (let i = 0; i < 24; i++) await game.key('Backspace', 'Backspace', 8);
    // A phone's keyboard sends words without keys, and a composition (pinyin
    // here) shows its letters until the character replaces them.
    await game.cdp.send('Input.insertText', { text: 'Zoë ' });
    for (const [letters, character] of [['qi', '七'], ['hao', '号']]) {
      await game.cdp.send('Input.imeSetComposition', { text: letters, selectionStart: letters.length, selectionEnd: letters.length });
      await game.cdp.send('Input.insertText', { text: character });
    }
    await game.key('Backspace', 'Backspace', 8);
    await game.tap(...profile.save);
    await game.waitFor('the name typed', (p) => p.saves.name === 'Zoë 七', 5);
    // Saved: the keyboard goes away.
    assert.notEqual(await focused(), 'text-entry');
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });
});

describe('the saved state', { skip: why !== null }, () => {
  let site;
  before(async () => { site = await startSite(); });
  after(() => site?.server.close());

  // The name is typed in the profile window (keys), the rest with taps.
  async function rename(game, name) {
    await game.tap(...menu.name);
    await game.tap(...profile.field);
    for (let i = 0; i < 24; i++) await game.key('Backspace', 'Backspace', 8);
    await game.type(name);
    await game.tap(...profile.save);
    await game.waitFor('the name changes', (p) => p.saves.name === name, 5);
  }

  test('a page hidden in the middle of a round has saved the state when the browser dies', async () => {
    const one = await startBrowser();
    try {
      let game = await openGame(one.browser, site.url);
      await startMatch(game, menu.humanSide);
      // In the round: the sound switched off in the settings, held in memory until a save.
      await game.tap(...hud.settings);
      await game.tap(...settings.soundOff);
      await game.tap(...settings.close);
      const before = await game.waitFor('the sound off', (p) => p.saves.sounds === false, 5);
      // Another tab in front hides this one.
      const other = await one.browser.newPage();
      await other.bringToFront();
      assert.equal(await game.page.evaluate(() => document.visibilityState), 'hidden');
      await game.waitFor('the copy to IndexedDB', (p) => p.savedCopies.finished > before.savedCopies.finished, 10);
      // No unload, no pagehide: the renderer dies as a killed tab does.
      await game.cdp.send('Page.crash').catch(() => {});
      await one.browser.close();
      const two = await startBrowser(one.profile);
      try {
        game = await openGame(two.browser, site.url);
        assert.equal((await game.probe()).saves.sounds, false);
      } finally {
        await two.browser.close();
      }
    } finally {
      one.remove();
    }
  });

  test('the name typed in the profile and the coins won survive a reload', async (t) => {
    // A short, quiet round: nextbots crawl and bullets barely scratch them,
    // so no one scores, and the nextbots' side wins the draw.
    const quiet = siteWithConfiguration({ _roundTime: 5, _nextbotDefaultSpeed: 0.5, _nextbotFollowSpeed: 0.5, _bulletDamageSize: 0.01 });
    const quietSite = await startSite(quiet.folder);
    t.after(() => { quietSite.server.close(); quiet.remove(); });
    const one = await startBrowser();
    try {
      let game = await openGame(one.browser, quietSite.url);
      await rename(game, 'RELOAD 7');
      // A whole round on the nextbots' side, standing still: its win pays coins.
      await startMatch(game, menu.nextbotSide);
      const before = (await game.probe()).saves.coins;
      const ended = await game.waitFor('the round ends', (p) => p.finished, 30);
      assert.equal(ended.winner, 'Nextbot', `the round ended ${ended.humansScore}:${ended.nextbotsScore}`);
      const won = (await game.waitFor('the reward', (p) => p.saves.coins > before, 10)).saves.coins;
      // Back in the menu, which pays the rewards of ranks reached on the way.
      await sleep(1500);
      await game.tap(...hud.menu);
      await game.waitFor('the menu', (p) => p.status === 'Menu', 30);
      await sleep(2000);
      const shown = await game.probe();
      const coins = shown.saves.coins;
      assert.ok(coins >= won);
      assert.equal(shown.menu.coinsShown, String(coins));
      t.diagnostic(`${before} coins before the round, ${won} after it, ${coins} in the menu`);
      await game.page.reload();
      await game.page.waitForFunction(() => window.arenaPage && window.arenaPage.firstFrameMs !== null, { timeout: 120000 });
      const p = await game.probe();
      assert.equal(p.saves.name, 'RELOAD 7');
      assert.equal(p.saves.coins, coins);
      assert.equal(p.menu.coinsShown, String(coins));
    } finally {
      await one.browser.close();
      one.remove();
    }
  });
});
