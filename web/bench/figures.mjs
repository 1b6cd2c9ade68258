// SPDX-License-Identifier: GPL-3.0-or-later
//
// Figures of the page edition on this machine, in one browser engine or each (printed, never
// checked), each with the load average of the machine before and after it:
//  - transfer size of the page, its style, script and WebAssembly, raw and gzip -9 (once);
//  - time from the start of the navigation to the first drawn board on the canvas;
//  - an Elevation of a full left half (5,2,5,2,5,2,5: 870 frames) in the real page, against
//    870 x 4 ms, at the desktop's start size (1008 x 729, ratio 1) and in a 1920 x 1080 window at
//    ratio 2; and the engine's floor for it: the same run with its frames not shown and a small
//    canvas filled anew at every refresh instead, and how often the engine refreshes then;
//  - presenting one frame at ratio 2 (1920 x 1080): how long a refresh holds the page's thread up
//    when the page puts a box on the canvas through its own path (RanvelPage.showRect, shown at
//    the next refresh), against the whole canvas and against nothing, and a counter's step in a
//    counter moving step by step against nothing and against the engine's floor (a canvas of the
//    step's box alone, filled anew);
//  - one animation frame's drawing (the board view with the moving counter one step on, on a full
//    board) against a plain copy of a frame-sized buffer, both measured in the same page.
//
//   RANVEL_WEB_SITE=build-web/site RANVEL_NPM_PREFIX=build-web/npm \
//     node web/bench/figures.mjs [chromium|firefox|webkit|all] [runs] [words]
//
// The engine defaults to all three, runs to 5; with words, only the figures whose names hold them
// are measured (e.g. "presenting"). RANVEL_PAGE_QUERY adds its words to the page's address for
// the runs and the presenting (e.g. "present=draw").

import { readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from '../tests/harness.mjs';
import { engineNames } from '../tests/engines.mjs';

const which = process.argv[2] || 'all';
const engines = which === 'all' ? engineNames : which.split(',');
for (const e of engines)
  if (!engineNames.includes(e)) throw new Error(`no engine "${e}"; there are ${engineNames.join(', ')} and all`);
const runs = Number(process.argv[3] || 5);
const only = process.argv[4] || '';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const query = process.env.RANVEL_PAGE_QUERY || '';
const load = () => os.loadavg().map((x) => x.toFixed(2)).join(' ');

async function figure(name, body) {
  if (!name.includes(only)) return;
  const before = load();
  let text;
  try {
    text = await body();
  } catch (e) {
    if (!(e instanceof h.EngineCannot)) throw e;
    text = `not measured: ${e.message}`;
  }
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

async function firstBoard(engine, server) {
  const times = [];
  for (let i = 0; i < Math.max(5, runs); i++) {
    const page = await engine.newPage({ viewport: { width: 1008, height: 729, deviceScaleFactor: 1 }, server, fresh: true });
    try {
      await page.setCacheEnabled(false);
      await page.goto(server.url);
      await page.waitForFunction(() => window.RanvelPage && window.RanvelPage.stats.firstFrameAt !== null);
      times.push(await page.evaluate(() => window.RanvelPage.stats.firstFrameAt));
    } finally {
      await page.close();
    }
  }
  return `median ${median(times).toFixed(0)} ms, min ${Math.min(...times).toFixed(0)} ms over ${times.length} ` +
         `loads without the browser's cache (${times.map((t) => t.toFixed(0)).join(' ')})`;
}

// With floor, the run's frames are not shown, and a canvas of 40 x 40 is filled anew at every
// refresh instead: the engine's own floor for a page that animates a canvas.
async function elevation(engine, server, viewport, floor = false) {
  const results = [];
  for (let i = 0; i < runs; i++) {
    const page = await h.openPage(engine, server, { query, viewport });
    try {
      await h.layBoard(page, '5,2,5,2,5,2,5');
      if (floor) {
        await h.settled(page);
        await page.evaluate(() => {
          const ask = window.requestAnimationFrame;
          window.requestAnimationFrame = (f) => (f.name === 'paint' ? 0 : ask(f));
          const box = document.createElement('canvas');
          box.width = box.height = Math.round(40 * devicePixelRatio);
          box.style.cssText = 'position: fixed; left: 0; bottom: 0; z-index: 10; width: 40px; height: 40px';
          document.body.appendChild(box);
          const context = box.getContext('2d', { alpha: false });
          window.floorRefreshes = 0;
          const refresh = () => {
            context.fillStyle = ++window.floorRefreshes % 2 ? '#204080' : '#c08040';
            context.fillRect(0, 0, box.width, box.height);
            ask(refresh);
          };
          ask(refresh);
        });
      }
      // The small canvas's refreshes, and when they were counted.
      const refreshes = () => page.evaluate(() => [window.floorRefreshes || 0, performance.now()]);
      const refreshesBefore = await refreshes();
      const before = await h.pageStats(page);
      await h.clickButton(page, h.Elevation);
      // Waits for the click's end with a timer a few times a second: polling the page at every
      // refresh would take the page's thread from the run it measures.
      await page.evaluate((n) => new Promise((resolve) => {
        const check = () => (window.RanvelPage.stats.clicks.length > n ? resolve() : setTimeout(check, 250));
        check();
      }), before.clicks.length);
      const after = await h.pageStats(page);
      if (floor && after.presents !== before.presents)
        throw new Error('the page presented its frames: is its refresh no longer the function paint?');
      const click = await h.lastClick(page);
      results.push({ ms: click.ms, frames: click.frames, wakes: (after.wakes - before.wakes) / click.frames,
                     refreshes: await refreshes().then(([n, t]) => (n - refreshesBefore[0]) / (t - refreshesBefore[1]) * 1000),
                     spins: (after.spins - before.spins) / click.frames,
                     mode: after.waitMode, late: after.late.map((n, j) => n - before.late[j]) });
    } finally {
      await page.close();
    }
  }
  const m = median(results.map((r) => r.ms));
  const r = results.find((x) => x.ms === m);
  const target = r.frames * 4;
  return `median ${m.toFixed(0)} ms for ${r.frames} frames against ${target} ms ` +
         `(${(m / target).toFixed(3)} x, +${((m / target - 1) * 100).toFixed(1)} %), runs ` +
         `${results.map((x) => (x.ms / target).toFixed(3)).join(' ')}; ${r.wakes.toFixed(2)} browser wakes ` +
         `per frame (${r.mode}), ${r.spins.toFixed(2)} waiting out the last tick on the clock; ` +
         (floor ? `${r.refreshes.toFixed(1)} refreshes a second; ` : '') +
         `sleeps ending late by <0.1/<0.2/<0.5/<1/<2/>=2 ms: ` +
         [[0, 1], [1, 2], [2, 5], [5, 10], [10, 20], [20, 21]]
           .map(([a, b]) => r.late.slice(a, b).reduce((x, y) => x + y, 0)).join('/');
}

// How long presenting holds the page's thread up at a refresh: before a refresh a rectangle of the
// program's screen changes (nothing, a moving counter's box, the whole canvas: its pixels are
// inverted, and inverted back the next time) and the page is told so through its own path
// (RanvelPage.showRect), so that it presents it at that refresh as it presents a frame; a message
// posted from the first animation-frame callback of that refresh arrives once the refresh has run
// its callbacks (the page's present among them) and the browser's rendering work that holds the
// page up; the part of it spent in the page's own present is given for the box. The three kinds
// take turns, refresh by refresh, so that the machine's load falls on each alike; each kind comes
// an even number of times, so the screen ends as it began. Then a counter moving as in a run (a
// 48 x 48 box 3 px on at each step along the row, its old and new box the damage), a step at every
// other refresh, against the refreshes between, which present nothing.
async function presentCost(engine, server) {
  const refreshes = 60;
  const page = await h.openPage(engine, server, { query, viewport: { width: 1920, height: 1080, deviceScaleFactor: 2 } });
  const rows = [];
  try {
    if (!(await page.evaluate(() => typeof window.RanvelPage.screenNow === 'function')))
      return 'not measured: the page has no RanvelPage.screenNow';
    await h.settled(page);
    for (let i = 0; i < runs; i++) {
      rows.push(await page.evaluate(async (refreshes) => {
        const P = window.RanvelPage;
        const c = document.getElementById('board');
        const r = window.devicePixelRatio;
        // A moving counter's old and new box together, at a row of the left half.
        const rects = { none: null, counter: [Math.round(180 * r), Math.round(200 * r), Math.round(72 * r), Math.round(48 * r)],
                        whole: [0, 0, c.width, c.height] };
        // The program's screen (RGBA, found as the bytes that hold what screenNow reads).
        const screen = P.screenBytes();
        const invert = ([x, y, w, h]) => {
          for (let row = y; row < y + h; row++)
            for (let i = (row * c.width + x) * 4, end = i + w * 4; i < end; i += 4) {
              screen[i] ^= 0xff;
              screen[i + 1] ^= 0xff;
            }
        };
        const channel = new MessageChannel();
        // How long the next refresh holds the page up, the screen's rectangle rect changed (by
        // change) and shown at it; none where rect is null.
        const refresh = (rect, change) => new Promise((resolve) => {
          let start = 0;
          channel.port1.onmessage = () => resolve(performance.now() - start);
          // Asked for before the page asks for its own, so it runs first at that refresh.
          requestAnimationFrame(() => { start = performance.now(); channel.port2.postMessage(null); });
          if (change) change();
          if (rect) P.showRect(rect[0], rect[1], rect[2], rect[3]);
        });
        const held = { none: [], counter: [], whole: [] };
        const presents = P.stats.presents;
        let pageMs = 0, stepPageMs = 0;
        for (let i = 0; i < 3 * refreshes; i++) {
          const kind = ['none', 'counter', 'whole'][i % 3];
          const before = P.stats.presentMs;
          held[kind].push(await refresh(rects[kind], rects[kind] && (() => invert(rects[kind]))));
          if (kind === 'counter') pageMs += P.stats.presentMs - before;
        }
        const turnPresents = P.stats.presents - presents;
        const side = Math.round(48 * r), step = Math.round(3 * r), y = Math.round(200 * r);
        let box = null;
        const steps = { between: [], step: [], quiet: [], floor: [] };
        // A step at every other refresh; the last takes the counter away.
        for (let i = 1; i <= 2 * refreshes + 1; i++) {
          const before = P.stats.presentMs;
          if (i % 2 === 0) {
            steps.between.push(await refresh(null, null));
            continue;
          }
          const next = i <= 2 * refreshes ? [Math.round(180 * r) + step * (i + 1) / 2, y, side, side] : null;
          const damage = next && box ? [box[0], y, next[0] + side - box[0], side] : next || box;
          const held = await refresh(damage, () => {
            if (next) invert(next);
            if (box) invert(box);
            box = next;
          });
          if (!next) break;
          steps.step.push(held);
          stepPageMs += P.stats.presentMs - before;
        }
        // The engine's own floor for showing a change: a canvas of the step's box alone, in a
        // corner of the window, filled anew at every other refresh.
        const floor = document.createElement('canvas');
        floor.width = step + side;
        floor.height = side;
        floor.style.cssText = `position: fixed; left: 0; bottom: 0; z-index: 10; width: ${floor.width / r}px; height: ${side / r}px`;
        document.body.appendChild(floor);
        const floorContext = floor.getContext('2d', { alpha: false });
        await refresh(null, null);
        for (let i = 0; i < 2 * refreshes; i++) {
          steps[i % 2 ? 'floor' : 'quiet'].push(await refresh(null, i % 2 && (() => {
            floorContext.fillStyle = i % 4 === 1 ? '#204080' : '#c08040';
            floorContext.fillRect(0, 0, floor.width, floor.height);
          })));
        }
        floor.remove();
        const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
        return { none: mean(held.none), counter: mean(held.counter), whole: mean(held.whole),
                 between: mean(steps.between), step: mean(steps.step), floor: mean(steps.floor) - mean(steps.quiet),
                 stepPageMs: stepPageMs / refreshes,
                 stepBox: [step + side, side],
                 presents: turnPresents, size: [c.width, c.height], box: [rects.counter[2], rects.counter[3]],
                 pageMs: pageMs / refreshes };
      }, refreshes));
    }
  } finally {
    await page.close();
  }
  const shares = rows.map((x) => (x.counter - x.none) / (x.whole - x.none));
  const m = median(shares);
  const r = rows[shares.indexOf(m)];
  const steps = rows.map((x) => x.step - x.between);
  const floors = rows.map((x) => x.floor);
  return `a refresh holds the page up ${r.none.toFixed(2)} ms presenting nothing, ${r.counter.toFixed(2)} ms ` +
         `presenting a ${r.box[0]} x ${r.box[1]} box (${r.pageMs.toFixed(2)} ms of it in the page's present), ` +
         `${r.whole.toFixed(2)} ms the whole ${r.size[0]} x ${r.size[1]} ` +
         `canvas: the box costs ${m.toFixed(3)} of a full present (median of ${rows.length}; ` +
         `${shares.map((x) => x.toFixed(3)).join(' ')}; means of ${refreshes} refreshes each, ` +
         `${r.presents} presents of ${2 * refreshes}); a counter moving step by step: ` +
         `${median(steps).toFixed(2)} ms a step (a ${r.stepBox[0]} x ${r.stepBox[1]} box) more than ` +
         `presenting nothing (median; ${steps.map((x) => x.toFixed(2)).join(' ')}; ` +
         `${r.stepPageMs.toFixed(2)} ms of it in the page's present); the engine's floor, a canvas of that box ` +
         `alone filled anew: ${median(floors).toFixed(2)} ms (median; ${floors.map((x) => x.toFixed(2)).join(' ')})`;
}

async function frameCost(engine, server, ratio) {
  const W = 1008, H = 630;
  const page = await h.openPage(engine, server, { viewport: { width: W, height: 729, deviceScaleFactor: ratio } });
  const rows = [];
  try {
    for (let i = 0; i < runs; i++) {
      rows.push(await page.evaluate(([W, H, ratio]) => {
        const at = Module._web_measure_frame_cost(W, H, ratio, 3000) >> 3;
        return [...HEAPF64.subarray(at, at + 4)];
      }, [W, H, ratio]));
    }
  } finally {
    await page.close();
  }
  const ratios = rows.map(([frame, copy]) => frame / copy);
  const m = median(ratios);
  const r = rows[ratios.indexOf(m)];
  return `${(r[0] / 1000).toFixed(1)} us a frame (${Math.round(r[2])} device pixels put back and drawn), ` +
         `${(r[1] / 1000).toFixed(1)} us a copy of ${Math.round(W * ratio)} x ${Math.round(H * ratio)} x 4 bytes: ` +
         `${m.toFixed(3)} copies (median; ${ratios.map((x) => x.toFixed(3)).join(' ')})`;
}

await figure('transfer size', async () => sizes());
for (const name of engines) {
  const engine = await h.launchBrowser(name);
  const server = await h.startServer(engine);
  console.log(`== ${name}`);
  try {
    await figure(`${name}: navigation to the first drawn board`, () => firstBoard(engine, server));
    await figure(`${name}: Elevation of 5,2,5,2,5,2,5 at 1008 x 729, ratio 1`,
                 () => elevation(engine, server, { width: 1008, height: 729, deviceScaleFactor: 1 }));
    await figure(`${name}: the same in a 1920 x 1080 window at ratio 2`,
                 () => elevation(engine, server, { width: 1920, height: 1080, deviceScaleFactor: 2 }));
    await figure(`${name}: the engine's floor for it, the frames not shown and a small canvas filled instead, ratio 1`,
                 () => elevation(engine, server, { width: 1008, height: 729, deviceScaleFactor: 1 }, true));
    await figure(`${name}: the engine's floor for it at ratio 2`,
                 () => elevation(engine, server, { width: 1920, height: 1080, deviceScaleFactor: 2 }, true));
    await figure(`${name}: presenting one frame at ratio 2 against the whole canvas`, () => presentCost(engine, server));
    await figure(`${name}: a frame's drawing at ratio 1`, () => frameCost(engine, server, 1));
    await figure(`${name}: a frame's drawing at ratio 2`, () => frameCost(engine, server, 2));
  } finally {
    await engine.close();
    await server.stop();
  }
}
