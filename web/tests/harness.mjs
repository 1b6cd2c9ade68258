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
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

export const site = process.env.RANVEL_WEB_SITE;
const npmPrefix = process.env.RANVEL_NPM_PREFIX;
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
  await page.waitForFunction(() => window.standin && window.standin.resizes >= 1 &&
                                   window.RanvelPage.stats.firstFrameAt !== null, { timeout: 30000 });
  return page;
}

export function state(page) {
  return page.evaluate(() => window.standin);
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

export const colors = {
  fill: 0xD8C8A8, border: 0x000000, square: 0x2A4F9E,
  dots: [0x000000, 0x1F7A1F, 0xC01818],
};
