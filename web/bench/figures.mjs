// SPDX-License-Identifier: GPL-3.0-or-later
//
// Figures of the page edition in headless Chromium on this machine (printed, never checked):
//  - transfer size of the site, raw and gzip -9;
//  - time from navigation start to the first picture on the canvas;
//  - pacing: a run of 870 frames of 4 ms against 870 x 4 ms, with the wakes per frame, for each
//    way a pause can wait (Atomics.waitAsync, scheduler.postTask, setTimeout);
//  - the cost of copying a 60 x 60 damaged rectangle from the program's buffer to the canvas
//    against that of a whole 1008 x 630 frame.
//
//   RANVEL_WEB_SITE=build-web/site RANVEL_NPM_PREFIX=build-web/npm node web/bench/figures.mjs [runs]

import { readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from '../tests/harness.mjs';

const runs = Number(process.argv[2] || 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const load = () => os.loadavg().map((x) => x.toFixed(2)).join(' ');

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
  console.log(`transfer size: ${raw} bytes raw, ${gz} bytes gzip -9 (${rows.join(', ')})`);
}

async function firstFrame(browser, server) {
  const times = [];
  for (let i = 0; i < 5; i++) {
    const page = await h.openPage(browser, server);
    times.push(await page.evaluate(() => window.RanvelPage.stats.firstFrameAt));
    await page.close();
  }
  console.log(`navigation to first frame: median ${median(times).toFixed(1)} ms, ` +
              `min ${Math.min(...times).toFixed(1)} ms over ${times.length} loads (${times.map((t) => t.toFixed(0)).join(' ')})`);
}

async function pacing(browser, server, mode) {
  const results = [];
  for (let i = 0; i < runs; i++) {
    const page = await h.openPage(browser, server, { query: 'wait=' + mode });
    const before = await h.pageStats(page);
    await h.clickButton(page, 1);
    await h.waitFor(page, () => window.standin.runsEnded === 1, undefined, 120000);
    const s = await h.state(page), after = await h.pageStats(page);
    results.push({
      mode: after.waitMode,
      ms: s.lastRunNs / 1e6,
      frames: s.lastRunFrames,
      wakes: (after.wakes - before.wakes) / s.lastRunFrames,
      sleeps: (after.sleeps - before.sleeps) / s.lastRunFrames,
      late: s.slackCounts,
    });
    await page.close();
  }
  const m = median(results.map((r) => r.ms));
  const r = results.find((x) => x.ms === m);
  console.log(`pacing (${r.mode}): median ${m.toFixed(1)} ms for ${r.frames} frames against ${r.frames * 4} ms ` +
              `(+${((m / (r.frames * 4) - 1) * 100).toFixed(1)} %), runs ${results.map((x) => x.ms.toFixed(0)).join(' ')}; ` +
              `${r.wakes.toFixed(2)} browser wakes and ${r.sleeps.toFixed(2)} resumes of the program per frame; ` +
              `pauses ending late by <0.1/<0.2/<0.3/<0.5/<1/<2/<5/>=5 ms: ${r.late.join('/')}`);
}

async function copyCost(browser, server) {
  const page = await h.openPage(browser, server, { viewport: { width: 1008, height: 700, deviceScaleFactor: 1 } });
  const r = await page.evaluate(() => {
    const P = window.RanvelPage;
    const ctx = document.getElementById('board').getContext('2d');
    // Both halves of showing a rectangle: the program's conversion to the canvas's byte order,
    // and the page's copy to the canvas at the refresh.
    function time(w, h, n) {
      const t0 = performance.now();
      for (let i = 0; i < n; i++) {
        const r = [(i * 7) % (1008 - w + 1), (i * 3) % (630 - h + 1), w, h];
        Module._web_show_rect(r[0], r[1], w, h);
        P.copyRects([r]);
      }
      ctx.getImageData(0, 0, 1, 1);
      return (performance.now() - t0) / n;
    }
    time(60, 60, 200);
    time(1008, 630, 5);
    return { small: time(60, 60, 3000), full: time(1008, 630, 100) };
  });
  console.log(`copy to canvas: 60x60 ${(r.small * 1000).toFixed(1)} us, 1008x630 ${(r.full * 1000).toFixed(0)} us ` +
              `(${(r.full / r.small).toFixed(0)} times as much)`);
  await page.close();
}

sizes();
console.log(`load average before: ${load()} (${os.cpus().length} cores)`);
const server = await h.startServer();
const { browser, close } = await h.launchBrowser();
try {
  await firstFrame(browser, server);
  await copyCost(browser, server);
  for (const mode of ['atomics', 'posttask', 'timeout']) await pacing(browser, server, mode);
} finally {
  await close();
  server.stop();
}
console.log(`load average after: ${load()}`);
