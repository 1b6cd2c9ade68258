// SPDX-License-Identifier: GPL-3.0-or-later
//
// Drives the built page in one browser engine, named by RANVEL_ENGINE (chromium, firefox or
// webkit; engines.mjs starts them and gives their pages one API): serves the site on a free port
// of 127.0.0.1, opens a fresh page for each test, and collects every console error, page error,
// failed request and error response, which the tests then require to be none. A test that asks
// for what the engine cannot do (touch in WebKitGTK, say) is skipped there with the reason.
//
// Environment: RANVEL_WEB_SITE (the built site), RANVEL_NPM_PREFIX (where puppeteer-core is
// installed), RANVEL_ENGINE, and where each engine lies (see engines.mjs; all optional).

import { test as nodeTest } from 'node:test';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { launchEngine, serveSite, EngineCannot, engineNames } from './engines.mjs';

export { EngineCannot };
export const site = process.env.RANVEL_WEB_SITE && path.resolve(process.env.RANVEL_WEB_SITE);
if (!site || !existsSync(path.join(site, 'ranvel.wasm')))
  throw new Error('RANVEL_WEB_SITE must name the built site (with ranvel.wasm)');
export const engineName = process.env.RANVEL_ENGINE || 'chromium';
if (!engineNames.includes(engineName))
  throw new Error(`RANVEL_ENGINE must be one of ${engineNames.join(', ')}, not ${engineName}`);

// Serves the site for pages of this engine; resolves once it listens.
export function startServer(engine, dir = site) {
  return serveSite(dir, { headScript: engine.headScript });
}

// Starts the engine (this run's one unless named).
export function launchBrowser(name = engineName) {
  return launchEngine(name);
}

// A new page on the site, with its problems collected (page.problems()); resolves once the
// program has taken its first size and its first picture is on the canvas.
export async function openPage(engine, server, { query = '', viewport } = {}) {
  const page = await engine.newPage({ viewport: viewport || { width: 1100, height: 760, deviceScaleFactor: 1 }, server });
  try {
    await page.goto(server.url + (query ? '?' + query : ''));
    await page.waitForFunction(() => window.RanvelPage && window.RanvelPage.stats.firstFrameAt !== null,
                               { timeout: 30000 });
  } catch (e) {
    const state = await pageState(page);
    await page.close();
    e.message += `; the page: ${state}`;
    throw e;
  }
  return page;
}

// What a page that did not come up had got to, for the failure's message.
async function pageState(page) {
  try {
    return JSON.stringify(await page.evaluate(() => ({
      address: location.href, ready: document.readyState, visibility: document.visibilityState,
      program: typeof window.RanvelPage, stats: window.RanvelPage ? window.RanvelPage.stats : null,
      canvas: (({ width, height }) => [width, height])(document.getElementById('board') || {}) })));
  } catch (e) {
    return 'not readable: ' + e.message;
  }
}

export function pageStats(page) {
  return page.evaluate(() => ({ ...window.RanvelPage.stats }));
}

// Polls at every refresh of the display: puppeteer's interval polling holds the page's thread up
// for milliseconds at a time and would disturb the pacing it waits on.
export function waitFor(page, fn, arg, timeout = 60000) {
  return page.waitForFunction(fn, { timeout, polling: 'raf' }, arg);
}

// Resolves after two refreshes of the display, by which any damage reported before has been
// copied to the canvas.
export function settled(page) {
  return page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// The header button with this id, as the page shows it.
export function button(page, control) {
  return page.$eval(`button[data-control="${control}"]`,
                    (b) => ({ caption: b.textContent, visible: getComputedStyle(b).visibility === 'visible' }));
}

// A real click on a header button (the mouse moves there and clicks).
export function clickButton(page, control) {
  return page.click(`button[data-control="${control}"]`);
}

// Where the board's logical point (x, y) lies in the page's CSS pixels.
export async function boardPoint(page, x, y) {
  const r = await page.$eval('#board', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top]; });
  return [r[0] + x, r[1] + y];
}

// A real mouse press (down and up) at the board's logical point.
export async function pressBoard(page, x, y, which = 'left') {
  const [px, py] = await boardPoint(page, x, y);
  await page.mouse.click(px, py, { button: which });
}

// The board as shown (canvas and patches) as 0xRRGGBB, at device pixel (x, y), or a row of w from there.
export function canvasPixels(page, x, y, w = 1, h = 1) {
  return page.evaluate(([x, y, w, h]) => {
    const d = window.RanvelPage.shownImage(x, y, w, h).data;
    const out = [];
    for (let i = 0; i < d.length; i += 4) out.push((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return out;
  }, [x, y, w, h]);
}

// ---- the program on the page ------------------------------------------------------------------

// The header buttons' ids, Button1 to Button5.
export const Elevation = 1, Addition = 2, Neu = 3, Subtraktion = 4, Beispiel = 5;
export const captions = { 1: 'Elevation', 2: 'Addition', 3: 'Neu', 4: 'Subtraktion', 5: 'Beispiel' };

// The board's layout in logical pixels, as the program lays it out from the canvas's size.
export const rowHeight = (H) => Math.trunc((H - 40) / 8);
export const rowY = (r, H) => (8 - r) * rowHeight(H) + 20;
export const slotX = (half, r, j, W) =>
  (r % 2 === 1 ? 30 : 60) + (half === 0 ? 80 : 20 + Math.trunc(W / 2)) + (j - 1) * 70;
export const rowValue = [0, 1, 5, 10, 50, 100, 500, 1000];

// A board written as counts of rows 1 to 7, "left | right", as [[left...], [right...]].
export function parseBoard(text) {
  const halves = text.split('|').map((h) => h.split(',').map((c) => Number(c.trim())));
  if (halves.length === 1) halves.push([0, 0, 0, 0, 0, 0, 0]);
  return halves;
}
export function boardText(halves) {
  return halves.map((h) => h.join(',')).join(' | ');
}
export function halfValue(counts) {
  return counts.reduce((s, c, i) => s + c * rowValue[i + 1], 0);
}

// The table as the page tells screen readers, read back: "left | right" counts of rows 1 to 7.
export async function table(page) {
  const text = await page.$eval('#board-description', (d) => d.textContent);
  const halves = text.split('Rechte Hälfte');
  if (halves.length !== 2) throw new Error('no board description: ' + text);
  return boardText(halves.map((h) => {
    const counts = [0, 0, 0, 0, 0, 0, 0];
    const re = /(Linie|Spatium) ([MDCLXVI]) \((\d+)\) (leer|(-?\d+) Rechenpfennige?)/g;
    let m, seen = 0;
    while ((m = re.exec(h)) !== null) {
      counts[rowValue.indexOf(Number(m[3])) - 1] = m[4] === 'leer' ? 0 : Number(m[5]);
      seen++;
    }
    if (seen !== 7) throw new Error('a half of the description does not name seven rows: ' + h);
    return counts;
  }));
}

// The two sums as the footer shows them, with their left edges and accessible names.
export function sums(page) {
  return page.evaluate(() => [1, 2].map((i) => {
    const l = document.getElementById('Label' + i);
    return { text: l.textContent, left: parseInt(l.style.left, 10), name: l.getAttribute('aria-label') };
  }));
}

// The board's size as the canvas has it: logical, device, and the ratio.
export function boardSize(page) {
  return page.$eval('#board', (c) => ({
    W: parseFloat(c.style.width), H: parseFloat(c.style.height), width: c.width, height: c.height,
  }));
}

// All five buttons back with their own captions and nothing running.
export async function idle(page, timeout = 120000) {
  await waitFor(page, (caps) => [1, 2, 3, 4, 5].every((id) => {
    const b = document.querySelector(`button[data-control="${id}"]`);
    return b.textContent === caps[id] && getComputedStyle(b).visibility === 'visible';
  }), captions, timeout);
}

// A press on the board at its logical point by a real mouse button.
export async function press(page, x, y, which = 'left') {
  const [px, py] = await boardPoint(page, x, y);
  await page.mouse.click(px, py, { button: which });
}

// Lays a board out by left presses on free places of each row (the board must be empty).
export async function layBoard(page, text) {
  const { W, H } = await boardSize(page);
  const halves = parseBoard(text);
  for (let half = 0; half < 2; half++)
    for (let r = 1; r <= 7; r++)
      for (let n = 0; n < halves[half][r - 1]; n++) await press(page, slotX(half, r, 6, W), rowY(r, H));
  await waitFor(page, (t) => document.getElementById('board-description').textContent.length > 0, undefined);
  const laid = await table(page);
  if (laid !== boardText(halves)) throw new Error(`laid out ${laid} instead of ${boardText(halves)}`);
}

// Pictures travel from the page as base64 of their RGBA bytes (made in the page by the few lines
// that end canvasImage and decodePng): every engine's protocol carries one string far faster than
// an array of numbers (WebDriver BiDi wraps each number in an object). toPixels turns the answer
// into 0xRRGGBB values, row after row.
function toPixels({ width, height, rgba }) {
  const bytes = Buffer.from(rgba, 'base64');
  const pixels = new Array(width * height);
  for (let i = 0, j = 0; j < pixels.length; i += 4, j++) pixels[j] = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
  return { width, height, pixels };
}

// The whole board as shown, as 0xRRGGBB values, row after row.
export async function canvasImage(page) {
  return toPixels(await page.evaluate(() => {
    const c = document.getElementById('board');
    const d = window.RanvelPage.shownImage(0, 0, c.width, c.height).data;
    const bytes = new Uint8Array(d.buffer, d.byteOffset, d.length);
    let rgba = '';
    for (let i = 0; i < bytes.length; i += 0x8000) rgba += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, rgba: btoa(rgba) };
  }));
}

// A PNG (a file, or its bytes) decoded by the browser, as 0xRRGGBB values row after row.
export async function decodePng(page, file) {
  const data = (typeof file === 'string' ? readFileSync(file) : Buffer.from(file)).toString('base64');
  return toPixels(await page.evaluate(async (b64) => {
    const png = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([png], { type: 'image/png' }),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const d = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const bytes = new Uint8Array(d.buffer, d.byteOffset, d.length);
    let rgba = '';
    for (let i = 0; i < bytes.length; i += 0x8000) rgba += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { width: bitmap.width, height: bitmap.height, rgba: btoa(rgba) };
  }, data));
}

// The boxes of the letter and the value column (logical pixels [x, y, w, h]), whose text comes
// from each platform's fonts; the same as the desktop's tests/boardpicture.h.
export function textBoxes(W, H) {
  const boxes = [];
  for (let r = 1; r <= 7; r++) {
    const y = rowY(r, H);
    boxes.push([0, y - 24, 46, 48], [W - 46, y - 16, 46, 32]);
  }
  return boxes;
}

// Pixels of two pictures of the same size that differ outside the given boxes: a count and the
// first few as [x, y, a, b].
export function differences(a, b, boxes = []) {
  if (a.width !== b.width || a.height !== b.height)
    return { count: Infinity, first: [`sizes ${a.width}x${a.height} and ${b.width}x${b.height}`] };
  let count = 0;
  const first = [];
  for (let y = 0; y < a.height; y++)
    for (let x = 0; x < a.width; x++) {
      const i = y * a.width + x;
      if (a.pixels[i] === b.pixels[i]) continue;
      if (boxes.some(([bx, by, bw, bh]) => x >= bx && x < bx + bw && y >= by && y < by + bh)) continue;
      if (count++ < 5) first.push([x, y, a.pixels[i].toString(16), b.pixels[i].toString(16)]);
    }
  return { count, first };
}

export const referenceDir = process.env.RANVEL_REFERENCE_DIR ||
  path.join(path.dirname(new URL(import.meta.url).pathname), 'reference');

// One engine and one server for a test file, started before its first test and stopped after
// its last; withPage(options, body) opens a fresh page for one test and requires, at its end,
// that the page reported no problem. test(name, [options], fn) is node's test, except that a test
// that meets what the engine cannot do (EngineCannot) is skipped in that engine, with the reason.
export function session(before, after, assert) {
  let server, engine;
  before(async () => {
    engine = await launchBrowser();
    server = await startServer(engine);
  });
  after(async () => {
    if (engine) await engine.close();
    if (server) await server.stop();
  });
  function test(name, options, fn) {
    if (typeof options === 'function') [options, fn] = [{}, options];
    return nodeTest(name, options, async (t) => {
      try {
        await fn(t);
      } catch (e) {
        if (!(e instanceof EngineCannot)) throw e;
        console.log(`# skipped in ${engineName}: ${name}: ${e.message}`);
        t.skip(e.message);
      }
    });
  }
  return {
    test,
    async withPage(options, body) {
      const page = await openPage(engine, server, options);
      try {
        await body(page);
        assert.deepEqual(await page.problems(), [], 'the page reported problems');
      } finally {
        await page.close();
      }
    },
    get server() { return server; },
    get engine() { return engine; },
  };
}

// Starts recording the moving counter's point of every frame from now on.
export function recordFrames(page) {
  return page.evaluate(() => { window.RanvelPage.stats.framePoints = []; });
}
export function framePoints(page) {
  return page.evaluate(() => window.RanvelPage.stats.framePoints);
}
export function frames(page) {
  return page.evaluate(() => window.RanvelPage.stats.frames);
}
// The latest click on a button that the program has finished handling.
export function lastClick(page) {
  return page.evaluate(() => window.RanvelPage.stats.clicks.at(-1) || null);
}

// The hold timer of a touch, run by hand, so that a test waits for no half second: from now on
// the timer that the program starts does not run out by itself. runHoldOut(page) makes it run out
// at once (through the page's own timer, with no delay), if it runs, and tells whether it did;
// holdTimer(page) tells whether it runs and how long the program last asked it to run.
export function holdTimerByHand(page) {
  return page.evaluate(() => {
    const p = window.RanvelPage;
    const start = p.startHoldTimer, stop = p.stopHoldTimer;
    const timer = { running: false, ms: null };
    p.startHoldTimer = (ms) => { stop(); timer.running = true; timer.ms = ms; };
    p.stopHoldTimer = () => { timer.running = false; stop(); };
    window.ranvelHoldByHand = {
      state: () => ({ running: timer.running, ms: timer.ms }),
      runOut: () => {
        if (!timer.running) return false;
        timer.running = false;
        start(0);
        return true;
      },
    };
  });
}
export function holdTimer(page) {
  return page.evaluate(() => window.ranvelHoldByHand.state());
}
export function runHoldOut(page) {
  return page.evaluate(() => window.ranvelHoldByHand.runOut());
}
