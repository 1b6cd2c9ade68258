// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's mechanics in a real headless Chromium, on the stand-in program: runs that pause by
// yielding to the browser, the queue that feeds clicks and presses into a sleeping run, the
// canvas in device pixels, text, mouse and touch input. Every test also fails on any console
// error, page error, failed request or error response.
//
// Times are printed as diagnostics, never checked: a loaded machine would fail them for nothing.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const Elevation = 1, Addition = 2, Neu = 3, Subtraktion = 4, Beispiel = 5;
const others = [Addition, Neu, Subtraktion, Beispiel];
const runFrames = 870;

let server, browser, closeBrowser;

before(async () => {
  server = await h.startServer();
  ({ browser, close: closeBrowser } = await h.launchBrowser());
});

after(async () => {
  if (closeBrowser) await closeBrowser();
  if (server) server.stop();
});

// Opens the page for one test and checks, at its end, that the page reported no problem.
async function withPage(t, options, body) {
  const page = await h.openPage(browser, server, options);
  try {
    await body(page);
    assert.deepEqual(page.problems, [], 'the page reported problems');
  } finally {
    await page.close();
  }
}

async function startRun(page) {
  await h.clickButton(page, Elevation);
  await h.waitFor(page, () => window.standin.running);
}

async function runEnded(page, runs = 1) {
  await h.waitFor(page, (n) => window.standin.runsEnded === n, runs, 120000);
  return h.state(page);
}

async function assertHeaderAtRest(page) {
  assert.deepEqual(await h.button(page, Elevation), { caption: 'Elevation', visible: true });
  for (const c of others)
    assert.equal((await h.button(page, c)).visible, true, `button ${c} shown again`);
}

test('a run shows all its frames, each pause ending no earlier than 4 ms after the last, and restores the header', async (t) => {
  await withPage(t, {}, async (page) => {
    const before = await h.pageStats(page);
    await startRun(page);
    assert.deepEqual(await h.button(page, Elevation), { caption: 'Stopp', visible: true });
    for (const c of others)
      assert.equal((await h.button(page, c)).visible, false, `button ${c} hidden during the run`);

    // Mid-run the canvas shows the square somewhere on its row.
    await h.waitFor(page, () => window.standin.frames > 50);
    const s0 = await h.state(page);
    const row = await h.canvasPixels(page, 0, Math.floor(s0.deviceHeight / 2), s0.deviceWidth, 1);
    assert.ok(row.filter((p) => p === h.colors.square).length >= 60, 'the square is on the canvas');

    const s = await runEnded(page);
    const after = await h.pageStats(page);
    assert.equal(s.lastRunFrames, runFrames);
    assert.ok(s.slackMinNs >= 0, `a pause ended ${-s.slackMinNs} ns before its deadline`);
    assert.equal(after.dispatches - before.dispatches, 1, 'the run went on by itself after one dispatch');
    await assertHeaderAtRest(page);

    // The square is gone again: the row shows the board alone.
    await h.settled(page);
    const rowAfter = await h.canvasPixels(page, 1, Math.floor(s.deviceHeight / 2), s.deviceWidth - 2, 1);
    assert.ok(rowAfter.every((p) => p === h.colors.fill), 'the board is back at rest');

    const ms = s.lastRunNs / 1e6;
    t.diagnostic(`run of ${s.lastRunFrames} frames: ${ms.toFixed(1)} ms against ${runFrames * 4} ms ` +
                 `(${((ms / (runFrames * 4) - 1) * 100).toFixed(1)} %), ` +
                 `${((after.wakes - before.wakes) / runFrames).toFixed(2)} wakes per frame (${after.waitMode}), ` +
                 `lateness counts ${JSON.stringify(s.slackCounts)}`);
  });
});

test('a click on Stopp ends the run at its next step', async (t) => {
  await withPage(t, {}, async (page) => {
    await startRun(page);
    await h.waitFor(page, () => window.standin.frames >= 40);
    await h.clickButton(page, Elevation);
    const s = await runEnded(page);
    assert.ok(s.stopClickFrame >= 40, 'the stop click was dispatched inside the run');
    // Dispatched inside a frame's pause, that frame is still shown; after its copy, none more.
    assert.ok(s.lastRunFrames === s.stopClickFrame || s.lastRunFrames === s.stopClickFrame + 1,
              `stopped after ${s.lastRunFrames} frames, clicked at ${s.stopClickFrame}`);
    assert.ok(s.lastRunFrames < runFrames);
    await assertHeaderAtRest(page);
  });
});

test('events arriving while a run sleeps wait for its pump instead of entering the program', async (t) => {
  await withPage(t, {}, async (page) => {
    const before = await h.pageStats(page);
    // All in one task: the first click starts the run, which sleeps in a pause before the rest
    // arrive. The second click ends that sleep; the press after it comes while the program's
    // stack is still unwound. Both must wait for the run's pump and be dispatched by the run.
    await page.evaluate(() => {
      const b = document.querySelector('button[data-control="1"]');
      const board = document.getElementById('board');
      const r = board.getBoundingClientRect();
      b.click();
      b.click();
      board.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, cancelable: true, button: 0,
                                                        clientX: r.left + 70, clientY: r.top + 80 }));
    });
    const s = await runEnded(page);
    const after = await h.pageStats(page);
    assert.equal(after.dispatches - before.dispatches, 1, 'one dispatch from the page; the rest from the run\'s pump');
    assert.ok(s.stopClickFrame >= 0, 'the second click was dispatched inside the run');
    assert.ok(s.lastRunFrames === s.stopClickFrame || s.lastRunFrames === s.stopClickFrame + 1);
    assert.ok(s.lastRunFrames < runFrames);
    assert.equal(s.pressesDuringRun, 1);
    assert.deepEqual(s.pressLog[0], [0, 70, 80, s.stopClickFrame]);
    await assertHeaderAtRest(page);

    // A new run starts afterwards as usual.
    await startRun(page);
    await h.waitFor(page, () => window.standin.frames >= 5);
    await h.clickButton(page, Elevation);
    await runEnded(page, 2);
  });
});

test('presses on the board during a run are dispatched inside it, drawn, and leave it running', async (t) => {
  await withPage(t, {}, async (page) => {
    await startRun(page);
    await h.waitFor(page, () => window.standin.frames >= 20);
    const presses = [['left', 300, 150, 0], ['middle', 400, 150, 1], ['right', 500, 150, 2]];
    for (const [which, x, y] of presses) await h.pressBoard(page, x, y, which);
    await h.waitFor(page, () => window.standin.pressesDuringRun === 3);
    const during = await h.state(page);
    assert.equal(during.running, true);
    for (let i = 0; i < presses.length; i++) {
      const [, x, y, button] = presses[i];
      const [b, px, py, frame] = during.pressLog[i];
      assert.deepEqual([b, px, py], [button, x, y]);
      assert.ok(frame >= 20, `press ${i} dispatched inside the run (at frame ${frame})`);
    }
    // The dots are on the canvas while the square goes on moving.
    await h.waitFor(page, (f) => window.standin.frames > f + 5, during.frames);
    await h.settled(page);
    for (const [, x, y, button] of presses)
      assert.deepEqual(await h.canvasPixels(page, x, y), [h.colors.dots[button]]);
    const s = await runEnded(page);
    assert.equal(s.lastRunFrames, runFrames, 'presses do not stop the run');
    assert.equal(s.presses, 3);
  });
});

test('a resize gives the program the new logical size and ratio, and the canvas follows in device pixels', async (t) => {
  await withPage(t, {}, async (page) => {
    const cases = [
      { width: 1200, height: 800, deviceScaleFactor: 2 },
      { width: 1300, height: 900, deviceScaleFactor: 1.5 },
      { width: 800, height: 500, deviceScaleFactor: 1 },   // below the board's least size
    ];
    for (const viewport of cases) {
      const resizes = (await h.state(page)).resizes;
      await page.setViewport(viewport);
      await h.waitFor(page, (n) => window.standin.resizes > n, resizes);
      await h.settled(page);
      const s = await h.state(page);
      const canvas = await page.$eval('#board', (c) => ({
        width: c.width, height: c.height, cssWidth: c.getBoundingClientRect().width,
        cssHeight: c.getBoundingClientRect().height, top: c.getBoundingClientRect().top }));
      const r = viewport.deviceScaleFactor;
      assert.equal(s.ratio, r);
      assert.equal(s.logicalWidth, Math.max(1008, viewport.width));
      assert.equal(s.logicalHeight, Math.max(630, Math.floor(viewport.height - canvas.top)));
      assert.deepEqual([canvas.width, canvas.height],
                       [Math.round(s.logicalWidth * r), Math.round(s.logicalHeight * r)]);
      assert.deepEqual([canvas.cssWidth, canvas.cssHeight], [s.logicalWidth, s.logicalHeight]);

      // The one-pixel border is drawn in device pixels: as wide as the ratio.
      const border = Math.round(r);
      const y = Math.floor(canvas.height / 2);
      const edge = await h.canvasPixels(page, 0, y, border + 1, 1);
      assert.deepEqual(edge, [...Array(border).fill(h.colors.border), h.colors.fill]);

      // A press lands at the logical point the mouse was at.
      const before = s.presses;
      await h.pressBoard(page, 100, 120);
      await h.waitFor(page, (n) => window.standin.presses > n, before);
      const after = await h.state(page);
      assert.deepEqual(after.pressLog.at(-1), [0, 100, 120, -1]);
      await h.settled(page);
      assert.deepEqual(await h.canvasPixels(page, Math.round(100.5 * r), Math.round(120.5 * r)),
                       [h.colors.dots[0]]);
    }
  });
});

test('a resize during a run reaches the run\'s pump, which goes on at the new size', async (t) => {
  await withPage(t, {}, async (page) => {
    await startRun(page);
    await h.waitFor(page, () => window.standin.frames >= 30);
    // Twice the device pixels: the program's memory grows while the run is parked.
    await page.setViewport({ width: 1150, height: 780, deviceScaleFactor: 2 });
    await h.waitFor(page, () => window.standin.ratio === 2);
    const during = await h.state(page);
    assert.equal(during.running, true, 'the resize was dispatched inside the run');
    await h.waitFor(page, (f) => window.standin.frames > f + 20, during.frames);
    await h.settled(page);
    const row = await h.canvasPixels(page, 0, Math.floor(during.deviceHeight / 2), during.deviceWidth, 1);
    assert.ok(row.filter((p) => p === h.colors.square).length >= 120, 'the square at twice the pixels');

    await h.clickButton(page, Elevation);
    const s = await runEnded(page);
    await h.settled(page);
    assert.deepEqual([s.deviceWidth, s.deviceHeight], [2 * s.logicalWidth, 2 * s.logicalHeight]);
    const canvas = await page.$eval('#board', (c) => [c.width, c.height]);
    assert.deepEqual(canvas, [s.deviceWidth, s.deviceHeight]);
    const rowAfter = await h.canvasPixels(page, 2, Math.floor(s.deviceHeight / 2), s.deviceWidth - 4, 1);
    assert.ok(rowAfter.every((p) => p === h.colors.fill), 'the board is back at rest');
  });
});

test('touch: a tap presses left, a held touch presses right once, a moving touch presses nothing', async (t) => {
  await withPage(t, { viewport: { width: 1100, height: 760, deviceScaleFactor: 1, hasTouch: true } }, async (page) => {
    const [tx, ty] = await h.boardPoint(page, 200, 300);
    await page.touchscreen.tap(tx, ty);
    await h.waitFor(page, () => window.standin.presses === 1);
    assert.deepEqual((await h.state(page)).pressLog[0], [0, 200, 300, -1]);

    const [hx, hy] = await h.boardPoint(page, 260, 300);
    await page.touchscreen.touchStart(hx, hy);
    await h.waitFor(page, () => window.standin.presses === 2);
    await page.touchscreen.touchEnd();
    assert.deepEqual((await h.state(page)).pressLog[1], [2, 260, 300, -1]);

    const [mx, my] = await h.boardPoint(page, 320, 300);
    await page.touchscreen.touchStart(mx, my);
    await page.touchscreen.touchMove(mx + 30, my + 5);
    await page.touchscreen.touchEnd();
    // A tap after it is the next press: the moving touch laid none, and the held one no second.
    await page.touchscreen.tap(tx + 40, ty);
    await h.waitFor(page, () => window.standin.presses >= 3);
    await h.settled(page);
    const s = await h.state(page);
    assert.equal(s.presses, 3);
    assert.deepEqual(s.pressLog[2], [0, 240, 300, -1]);
  });
});

test('the board opens no context menu and a right press reaches the program', async (t) => {
  await withPage(t, {}, async (page) => {
    const prevented = await page.$eval('#board', (c) => {
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 });
      return !c.dispatchEvent(e);
    });
    assert.equal(prevented, true);
    await h.pressBoard(page, 50, 60, 'right');
    await h.waitFor(page, () => window.standin.presses === 1);
    assert.deepEqual((await h.state(page)).pressLog[0], [2, 50, 60, -1]);
  });
});

test('text is measured and drawn with the browser\'s fonts, black over the board by coverage', async (t) => {
  for (const deviceScaleFactor of [1, 2]) {
    await withPage(t, { viewport: { width: 1100, height: 760, deviceScaleFactor } }, async (page) => {
      await h.clickButton(page, Beispiel);
      await h.waitFor(page, () => window.standin.letterM[0] > 0);
      await h.settled(page);
      const s = await h.state(page);
      // Bold 27 px "M" and regular 16 px "1000" in Verdana or its stand-in DejaVu Sans.
      const [mw, mh] = s.letterM, [nw, nh] = s.number1000;
      assert.ok(mw >= 20 && mw <= 36, `width of M ${mw}`);
      assert.ok(mh >= 27 && mh <= 40, `height of the 27 px font ${mh}`);
      assert.ok(nw >= 30 && nw <= 50, `width of 1000 ${nw}`);
      assert.ok(nh >= 16 && nh <= 24, `height of the 16 px font ${nh}`);

      // The "M" cell at (40, 40): black strokes, antialiased edges between board and black, and
      // nothing drawn outside the text's cell.
      const r = deviceScaleFactor;
      const cell = await h.canvasPixels(page, 40 * r, 40 * r, mw * r, mh * r);
      const black = cell.filter((p) => p === 0).length;
      const edges = cell.filter((p) => p !== 0 && p !== h.colors.fill).length;
      assert.ok(black >= 40 * r * r, `black pixels in M: ${black}`);
      assert.ok(edges > 0, 'antialiased edges');
      const fr = h.colors.fill >> 16, fg = (h.colors.fill >> 8) & 0xff, fb = h.colors.fill & 0xff;
      for (const p of cell) {
        // Black over the fill keeps each channel between 0 and the fill's, in the same proportion.
        const pr = p >> 16, pg = (p >> 8) & 0xff, pb = p & 0xff;
        assert.ok(pr <= fr && pg <= fg && pb <= fb, `pixel ${p.toString(16)} is not black over the fill`);
        const a = 1 - pr / fr;
        assert.ok(Math.abs(pg - fg * (1 - a)) <= 2 && Math.abs(pb - fb * (1 - a)) <= 2,
                  `pixel ${p.toString(16)} is not one coverage over the fill`);
      }
      const outside = await h.canvasPixels(page, 40 * r, 20 * r, mw * r, 10 * r);
      assert.ok(outside.every((p) => p === h.colors.fill), 'nothing above the cell');

      await h.clickButton(page, Neu);
      await h.waitFor(page, (n) => window.standin.clicks > n, s.clicks);
      await h.settled(page);
      const cleared = await h.canvasPixels(page, 40 * r, 40 * r, mw * r, mh * r);
      assert.ok(cleared.every((p) => p === h.colors.fill), 'Neu clears the text');
    });
  }
});
