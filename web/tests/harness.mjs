// SPDX-License-Identifier: GPL-3.0-or-later
//
// Drives the built page in a headless Chromium: serves the site with python3's http.server on a
// free port of 127.0.0.1, starts /usr/bin/chromium with a fresh profile through puppeteer-core
// (installed into the build tree), and collects every console error, page error, failed request
// and error response, which the tests then require to be none.
//
// Environment: RANVEL_WEB_SITE (the built site), RANVEL_NPM_PREFIX (where puppeteer-core is
// installed), RANVEL_CHROMIUM and RANVEL_PYTHON3 (optional).

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

export const site = process.env.RANVEL_WEB_SITE && path.resolve(process.env.RANVEL_WEB_SITE);
const npmPrefix = process.env.RANVEL_NPM_PREFIX && path.resolve(process.env.RANVEL_NPM_PREFIX);
if (!site || !existsSync(path.join(site, 'ranvel.wasm')))
  throw new Error('RANVEL_WEB_SITE must name the built site (with ranvel.wasm)');
if (!npmPrefix)
  throw new Error('RANVEL_NPM_PREFIX must name the folder that puppeteer-core is installed in');
const puppeteer = createRequire(path.join(npmPrefix, 'package.json'))('puppeteer-core');

export const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function get(url) {
  return new Promise((resolve) => {
    const req = http.get(url, (res) => { res.resume(); resolve(res.statusCode); });
    req.on('error', () => resolve(0));
    req.setTimeout(2000, () => { req.destroy(); resolve(0); });
  });
}

// Serves dir over http on 127.0.0.1; resolves once it answers.
export async function startServer(dir = site) {
  for (let attempt = 0; attempt < 5; attempt++) {
    const port = await freePort();
    const child = spawn(process.env.RANVEL_PYTHON3 || 'python3',
                        ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
                        { stdio: 'ignore' });
    let exited = false;
    child.on('exit', () => { exited = true; });
    for (let i = 0; i < 100 && !exited; i++) {
      if (await get(`http://127.0.0.1:${port}/index.html`) === 200)
        return { url: `http://127.0.0.1:${port}/`, stop: () => child.kill() };
      await new Promise((r) => setTimeout(r, 100));
    }
    child.kill();
  }
  throw new Error('http.server did not come up');
}

export async function launchBrowser() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'ranvel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.RANVEL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: chromiumFlags,
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A new page on the site, with its problems collected in page.problems; resolves once the
// program has taken its first size and its first picture is on the canvas.
export async function openPage(browser, server, { query = '', viewport } = {}) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => page.problems.push('page error: ' + e.message));
  page.on('requestfailed', (r) => page.problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => { if (r.status() >= 400) page.problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  await page.setViewport(viewport || { width: 1100, height: 760, deviceScaleFactor: 1 });
  await page.goto(server.url + (query ? '?' + query : ''), { waitUntil: 'load' });
  await page.waitForFunction(() => window.RanvelPage && window.RanvelPage.stats.firstFrameAt !== null,
                             { timeout: 30000 });
  return page;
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

// Canvas pixels as 0xRRGGBB, at device pixel (x, y), or a row of w from there.
export function canvasPixels(page, x, y, w = 1, h = 1) {
  return page.evaluate(([x, y, w, h]) => {
    const d = document.getElementById('board').getContext('2d').getImageData(x, y, w, h).data;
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

// The whole canvas as 0xRRGGBB values, row after row.
export function canvasImage(page) {
  return page.evaluate(() => {
    const c = document.getElementById('board');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const out = new Array(c.width * c.height);
    for (let i = 0, j = 0; i < d.length; i += 4, j++) out[j] = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
    return { width: c.width, height: c.height, pixels: out };
  });
}

// A PNG decoded by the browser, as 0xRRGGBB values row after row.
export async function decodePng(page, file) {
  const data = readFileSync(file).toString('base64');
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const d = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const out = new Array(bitmap.width * bitmap.height);
    for (let i = 0, j = 0; i < d.length; i += 4, j++) out[j] = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
    return { width: bitmap.width, height: bitmap.height, pixels: out };
  }, data);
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

// One browser and one server for a test file, started before its first test and stopped after
// its last; withPage(options, body) opens a fresh page for one test and requires, at its end,
// that the page reported no problem.
export function session(before, after, assert) {
  let server, browser, closeBrowser;
  before(async () => {
    server = await startServer();
    ({ browser, close: closeBrowser } = await launchBrowser());
  });
  after(async () => {
    if (closeBrowser) await closeBrowser();
    if (server) server.stop();
  });
  return {
    async withPage(options, body) {
      const page = await openPage(browser, server, options);
      try {
        await body(page);
        assert.deepEqual(page.problems, [], 'the page reported problems');
      } finally {
        await page.close();
      }
    },
    get server() { return server; },
    get browser() { return browser; },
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
