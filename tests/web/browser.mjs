// What the page tests share: the build folder served on this machine, Debian's
// chromium started headless on a fresh profile, touches through the DevTools
// protocol, and the game's own view of itself (Module._arena_probe).
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

import { startServer } from '../../tools/web/serve.mjs';

export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
export const webDir = resolve(process.env.WEB_DIR || join(import.meta.dirname, '../../build/web'));
export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Why the tests cannot run here, or null.
export function missing() {
  if (!existsSync(chromium)) return `no browser at ${chromium} (Debian package chromium, tools/web-packages.txt)`;
  if (!existsSync(join(webDir, 'index.html'))) return `no page in ${webDir} (./dev web builds it)`;
  return null;
}

export async function startSite(folder = webDir) {
  const server = await startServer(folder, 0, '127.0.0.1');
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// A copy of the page whose data package has other numbers in some of the
// game's data files (a round of a few seconds in Configuration.json, say):
// `files` maps a file of the package to the numbers to write in it. The other
// files are links to the build's own. Each number is written over the old one
// in the package, padded with spaces, so that no file in the package moves.
export function siteWithData(files) {
  const folder = mkdtempSync(join(tmpdir(), 'arena-site-'));
  for (const name of readdirSync(webDir)) if (name !== 'arena.data') symlinkSync(join(webDir, name), join(folder, name));
  const data = readFileSync(join(webDir, 'arena.data'));
  const index = readFileSync(join(webDir, 'arena.js'), 'utf8');
  for (const [file, numbers] of Object.entries(files)) {
    const escaped = file.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    const entry = new RegExp(`"filename":"${escaped}","start":(\\d+),"end":(\\d+)`).exec(index);
    if (!entry) throw new Error(`no ${file} in the data package`);
    const [start, end] = [Number(entry[1]), Number(entry[2])];
    let text = data.subarray(start, end).toString('utf8');
    for (const [key, value] of Object.entries(numbers)) {
      const field = new RegExp(`("${key}":\\s*)(-?[0-9.]+)`);
      const old = field.exec(text);
      if (!old || String(value).length > old[2].length) throw new Error(`${file}: cannot set ${key} to ${value}`);
      text = text.replace(field, (_, head) => head + String(value).padEnd(old[2].length));
    }
    const changed = JSON.parse(text);
    for (const [key, value] of Object.entries(numbers)) if (changed[key] !== value) throw new Error(`${file}: ${key} not set`);
    Buffer.from(text, 'utf8').copy(data, start);
  }
  writeFileSync(join(folder, 'arena.data'), data);
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

export const siteWithConfiguration = (numbers) => siteWithData({ '/assets/Configuration.json': numbers });

// A browser on its own profile folder; a second browser on the same folder
// sees what the first one stored (IndexedDB).
export async function startBrowser(profile = mkdtempSync(join(tmpdir(), 'arena-chromium-'))) {
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--disable-quic', '--disable-features=Translate,MediaRouter',
                '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
                // A screen as large as the page, as on a phone. Headless chromium's own is 800x600: once the
                // page is full screen (the first tap asks for it), touches beyond 800x600 reach the canvas
                // uncancellable, as if nothing listened there.
                '--screen-info={1280x720}'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                            defaultViewport: { width: 1280, height: 720, hasTouch: true } });
  return { browser, profile, remove: () => rmSync(profile, { recursive: true, force: true }) };
}

// A page of the game: every console error and page error is kept in `errors`.
export async function openGame(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => window.arenaPage && (window.arenaPage.firstFrameMs !== null || window.arenaPage.phase === 'failed'),
                             { timeout: 120000 });
  const cdp = await page.createCDPSession();
  return new Game(page, cdp, errors);
}

export class Game {
  constructor(page, cdp, errors) {
    this.page = page;
    this.cdp = cdp;
    this.errors = errors;
  }

  probe() {
    return this.page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._arena_probe())));
  }

  async waitFor(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const p = await this.probe();
      if (test(p)) return p;
      if (Date.now() > end) throw new Error(`${what}: not within ${seconds} s (status ${p.status})`);
      await sleep(200);
    }
  }

  // fingers: [{x, y, id}] in CSS pixels; each call is one touch event of all fingers down.
  touch(type, fingers) {
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: fingers });
  }

  async tap(x, y) {
    await this.touch('touchStart', [{ x, y, id: 1 }]);
    await sleep(80);
    await this.touch('touchEnd', []);
    await sleep(400);
  }

  async type(text) {
    for (const ch of text) {
      await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch, unmodifiedText: ch });
      await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
      await sleep(30);
    }
  }

  async key(key, code, keyCode) {
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key, code, windowsVirtualKeyCode: keyCode });
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode });
    await sleep(30);
  }

  // Frames the page drew in `seconds` of real time, per second.
  framesPerSecond(seconds) {
    return this.page.evaluate((s) => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const count = () => {
        frames++;
        if (performance.now() - start < s * 1000) requestAnimationFrame(count);
        else done(frames / ((performance.now() - start) / 1000));
      };
      requestAnimationFrame(count);
    }), seconds);
  }

  // What a screenshot shows: the share of its most common colour (in steps
  // of 16 per channel), how many such colours, and the colour at points.
  async look(points) {
    const png = await this.page.screenshot({ encoding: 'base64' });
    return this.page.evaluate(async (data, at) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const canvas = new OffscreenCanvas(img.width, img.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(img, 0, 0);
      const px = ctx.getImageData(0, 0, img.width, img.height).data;
      const counts = new Map();
      for (let i = 0; i < px.length; i += 4) {
        const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const colours = at.map(([x, y]) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3)));
      return { dominant: Math.max(...counts.values()) / (img.width * img.height), colours: counts.size, at: colours };
    }, png, points);
  }
}

// The local player's entry in a probe.
export function me(probe) {
  return [...(probe.humans || []), ...(probe.nextbots || [])].find((c) => c.local);
}

export const yaw = (probe) => Math.atan2(probe.view.forward[0], probe.view.forward[2]);
export const wrap = (a) => Math.atan2(Math.sin(a), Math.cos(a));
export const flatDistance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
