// SPDX-License-Identifier: GPL-3.0-or-later
//
// Figures of the page edition in headless Chromium on this machine (printed, never checked), each
// with the load average of the machine before and after it:
//  - transfer size of the page, its style, script and WebAssembly, raw and gzip -9;
//  - time from the start of the navigation to the first drawn board on the canvas;
//  - an Elevation of a full left half (5,2,5,2,5,2,5: 870 frames) in the real page, against
//    870 x 4 ms, at the desktop's start size and in a large window on a dense screen;
//  - one animation frame's drawing (the board view with the moving counter one step on, on a full
//    board) against a plain copy of a frame-sized buffer, both measured in the same page.
//
//   RANVEL_WEB_SITE=build-web/site RANVEL_NPM_PREFIX=build-web/npm node web/bench/figures.mjs [runs]

import { readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from '../tests/harness.mjs';

const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const load = () => os.loadavg().map((x) => x.toFixed(2)).join(' ');

async function figure(name, body) {
  const before = load();
  const text = await body();
  console.log(`${name}: ${text}\n    load average ${before} before, ${load()} after (${os.cpus().length} cores)`);
}

function sizes() {
  let raw = 0, gz = 0;
  const rows = [];
  for (const f of ['index.html', 'page.css', 'ranvel.js', 'ranvel.wasm']) {
    const data = readFileSync(path.join(h.site, f));
    const z = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gz += z;
    rows.push(`${f} ${data.length} -> ${z}`);
  }
  const icon = readFileSync(path.join(h.site, 'icon.svg'));
  return `${raw} bytes raw, ${gz} bytes (${(gz / 1024).toFixed(1)} KiB) gzip -9 (${rows.join(', ')}); ` +
         `the icon adds ${zlib.gzipSync(icon, { level: 9 }).length} bytes gzipped`;
}

async function firstBoard(browser, server) {
  const times = [];
  for (let i = 0; i < Math.max(5, runs); i++) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.setViewport({ width: 1008, height: 729, deviceScaleFactor: 1 });
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.RanvelPage && window.RanvelPage.stats.firstFrameAt !== null);
    times.push(await page.evaluate(() => window.RanvelPage.stats.firstFrameAt));
    await page.close();
  }
  return `median ${median(times).toFixed(0)} ms, min ${Math.min(...times).toFixed(0)} ms over ${times.length} ` +
         `loads without the browser's cache (${times.map((t) => t.toFixed(0)).join(' ')})`;
}

async function elevation(browser, server, viewport = { width: 1008, height: 729, deviceScaleFactor: 1 }) {
  const results = [];
  for (let i = 0; i < runs; i++) {
    const page = await h.openPage(browser, server, { viewport });
    await h.layBoard(page, '5,2,5,2,5,2,5');
    const before = await h.pageStats(page);
    const clicks = (await h.pageStats(page)).clicks.length;
    await h.clickButton(page, h.Elevation);
    // Waits for the click's end with a timer a few times a second: polling the page at every
    // refresh would take the page's thread from the run it measures.
    await page.evaluate((n) => new Promise((resolve) => {
      const check = () => (window.RanvelPage.stats.clicks.length > n ? resolve() : setTimeout(check, 250));
      check();
    }), clicks);
    const after = await h.pageStats(page);
    const click = await h.lastClick(page);
    results.push({ ms: click.ms, frames: click.frames, wakes: (after.wakes - before.wakes) / click.frames,
                   mode: after.waitMode, late: after.late.map((n, i) => n - before.late[i]) });
    await page.close();
  }
  const m = median(results.map((r) => r.ms));
  const r = results.find((x) => x.ms === m);
  const target = r.frames * 4;
  return `median ${m.toFixed(0)} ms for ${r.frames} frames against ${target} ms ` +
         `(${(m / target).toFixed(3)} x, +${((m / target - 1) * 100).toFixed(1)} %), runs ` +
         `${results.map((x) => (x.ms / target).toFixed(3)).join(' ')}; ${r.wakes.toFixed(2)} browser wakes ` +
         `per frame (${r.mode}); sleeps ending late by <0.1/<0.2/<0.5/<1/<2/>=2 ms: ` +
         [[0, 1], [1, 2], [2, 5], [5, 10], [10, 20], [20, 21]]
           .map(([a, b]) => r.late.slice(a, b).reduce((x, y) => x + y, 0)).join('/');
}

async function frameCost(browser, server, ratio) {
  const W = 1008, H = 630;
  const page = await h.openPage(browser, server, { viewport: { width: W, height: 729, deviceScaleFactor: ratio } });
  const rows = [];
  for (let i = 0; i < runs; i++) {
    rows.push(await page.evaluate(([W, H, ratio]) => {
      const at = Module._web_measure_frame_cost(W, H, ratio, 3000) >> 3;
      return [...HEAPF64.subarray(at, at + 4)];
    }, [W, H, ratio]));
  }
  await page.close();
  const ratios = rows.map(([frame, copy]) => frame / copy);
  const m = median(ratios);
  const r = rows[ratios.indexOf(m)];
  return `${(r[0] / 1000).toFixed(1)} us a frame (${Math.round(r[2])} device pixels put back and drawn), ` +
         `${(r[1] / 1000).toFixed(1)} us a copy of ${Math.round(W * ratio)} x ${Math.round(H * ratio)} x 4 bytes: ` +
         `${m.toFixed(3)} copies (median; ${ratios.map((x) => x.toFixed(3)).join(' ')})`;
}

await figure('transfer size', async () => sizes());
const server = await h.startServer();
const { browser, close } = await h.launchBrowser();
try {
  await figure('navigation to the first drawn board', () => firstBoard(browser, server));
  await figure('Elevation of 5,2,5,2,5,2,5 in the page', () => elevation(browser, server));
  await figure('the same in a 1920 x 1080 window at ratio 2',
               () => elevation(browser, server, { width: 1920, height: 1080, deviceScaleFactor: 2 }));
  await figure('a frame\'s drawing at ratio 1', () => frameCost(browser, server, 1));
  await figure('a frame\'s drawing at ratio 2', () => frameCost(browser, server, 2));
} finally {
  await close();
  server.stop();
}
