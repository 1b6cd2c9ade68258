// SPDX-License-Identifier: GPL-3.0-or-later
//
// The three operations on the page, each run to its end in real time: the frames they show and
// where their moving counter stands, the header while they run, the sums at their end, "Stopp" in
// the middle of a run, presses on the board and a new window size while a run goes on. Every test
// also fails on any console error, page error, failed request or error response.
//
// How long runs take is printed as a diagnostic, never checked: a loaded machine would fail that
// for nothing.

import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './harness.mjs';

const { test, withPage } = h.session(before, after, assert);
const startViewport = { width: 1008, height: 729, deviceScaleFactor: 1 };
const operations = [h.Elevation, h.Addition, h.Subtraktion];

// What the header shows: [caption, visible] of Button1 to Button5.
function header(page) {
  return page.evaluate(() => [1, 2, 3, 4, 5].map((id) => {
    const b = document.querySelector(`button[data-control="${id}"]`);
    return [b.textContent, getComputedStyle(b).visibility === 'visible'];
  }));
}

async function assertHeaderWhileRunning(page, control) {
  const shown = await header(page);
  for (let id = 1; id <= 5; id++) {
    if (id === control) assert.deepEqual(shown[id - 1], ['Stopp', true], 'the running button reads Stopp');
    else assert.equal(shown[id - 1][1], false, `button ${id} is hidden during the run`);
  }
  const description = await page.$eval(`button[data-control="${control}"]`, (b) => b.getAttribute('aria-description'));
  assert.equal(description, 'Hält die laufende Rechnung beim nächsten Schritt an.');
}

async function startRun(page, control) {
  const before = await h.frames(page);
  await h.clickButton(page, control);
  await h.waitFor(page, (n) => window.RanvelPage.stats.frames > n, before);
}

// After a run: a full redraw of the board (a new size and back) shows exactly what the run left
// on the canvas, so no moving counter and no stale part stayed behind.
async function assertCanvasIsTheTable(page) {
  await h.settled(page);
  const left = await h.canvasImage(page);
  const viewport = page.viewport();
  await page.setViewport({ ...viewport, width: viewport.width + 40 });
  await h.waitFor(page, (w) => parseFloat(document.getElementById('board').style.width) === w, viewport.width + 40);
  await page.setViewport(viewport);
  await h.waitFor(page, (w) => parseFloat(document.getElementById('board').style.width) === w, viewport.width);
  await h.settled(page);
  const d = h.differences(await h.canvasImage(page), left);
  assert.equal(d.count, 0, `the canvas after the run differs from the board drawn anew: ${JSON.stringify(d.first)}`);
}

test('Elevation of a full left half: 870 frames, the moving counter on the desktop\'s points, the sums kept', async (t) => {
  await withPage({ viewport: startViewport }, async (page) => {
    await h.layBoard(page, '5,2,5,2,5,2,5');
    await h.recordFrames(page);
    await startRun(page, h.Elevation);
    await assertHeaderWhileRunning(page, h.Elevation);
    await h.idle(page);
    const points = await h.framePoints(page);
    assert.equal(points.length, 870, 'rows 6, 5, 4, 3, 2 and 1 carried in one pass: 3 x 100 + 3 x 190 frames');
    // Row 6 first: its second counter slides onto the first (x = round(210 - i 7/3)), then
    // climbs to slot 6 of the M line, which holds five.
    const D = h.rowY(6, 630), M = h.rowY(7, 630);
    assert.deepEqual(points[0], [208, D]);
    assert.deepEqual(points[29], [140, D]);
    assert.deepEqual(points[99], [460, M]);
    // Then the C line's four slides from slot 5, and its climb to the D space, empty again.
    assert.deepEqual(points[100], [388, h.rowY(5, 630)]);
    assert.deepEqual(points[289], [140, D]);
    assert.equal(await h.table(page), '0,1,1,1,1,1,6 | 0,0,0,0,0,0,0');
    assert.deepEqual((await h.sums(page)).map((s) => s.text), ['6665', '0']);
    const click = await h.lastClick(page);
    assert.equal(click.frames, 870);
    t.diagnostic(`Elevation of 870 frames took ${click.ms.toFixed(0)} ms against 3480 ms ` +
                 `(${((click.ms / 3480 - 1) * 100).toFixed(1)} %)`);
    await assertCanvasIsTheTable(page);
  });
});

// Where the engine copies a whole changed canvas, the page shows the screen on small canvases over
// the board's canvas: patches for the moving counters over a bitmap of the resting board (WebKit,
// Chromium), or tiles for all of it (Firefox); here each way is chosen in every engine, and patches
// over a drawn canvas too. What the pupil sees must still be the program's screen, pixel for pixel,
// at every refresh.
for (const [way, ratio, board] of [['patches', 1], ['patches', 1.25], ['patches', 2], ['patches', 1.25, 'canvas'],
                                   ['tiles', 1.25], ['tiles', 2]]) {
  test(`an Addition on ${way}${board ? ' over a ' + board : ''} at ratio ${ratio} shows the program's screen at each refresh`, async (t) => {
    const query = 'present=' + way + (board ? '&board=' + board : '');
    await withPage({ query, viewport: { ...startViewport, deviceScaleFactor: ratio } }, async (page) => {
      await h.layBoard(page, '4,1,3,0,4,0,1 | 3,1,1,1,0,0,0');
      await page.evaluate(() => {
        const P = window.RanvelPage;
        window.presented = { refreshes: 0, checked: 0, differing: [], patches: 0, tiles: P.tiles(), next: 0 };
        // A refresh is compared once the comparisons so far have taken at most a third of the
        // time: a slow engine (WebKitGTK at ratio 2 on a busy machine: a dozen of a run's hundred
        // refreshes) compares fewer refreshes instead of holding the run up.
        P.onPresented = () => {
          const seen = window.presented;
          seen.patches = Math.max(seen.patches, P.patches());
          seen.refreshes++;
          const start = performance.now();
          if (start < seen.next) return;
          const c = document.getElementById('board');
          const words = (d) => new Uint32Array(d.buffer, d.byteOffset, d.length / 4);
          const a = words(P.shownImage(0, 0, c.width, c.height).data), b = words(P.screenNow(0, 0, c.width, c.height).data);
          let n = 0;
          for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) n++;
          seen.checked++;
          if (n > 0) seen.differing.push([seen.refreshes, n]);
          seen.next = performance.now() + 2 * (performance.now() - start);
        };
      });
      await startRun(page, h.Addition);
      await h.idle(page);
      const seen = await page.evaluate(() => window.presented);
      assert.ok(seen.checked >= 3, `only ${seen.checked} refreshes checked`);
      assert.deepEqual(seen.differing, [], 'refreshes whose picture differs from the screen: [refresh, pixels]');
      t.diagnostic(`${seen.checked} of ${seen.refreshes} refreshes compared, at most ${seen.patches} patches, ${seen.tiles} tiles`);
      if (way === 'tiles') {
        assert.ok(seen.tiles > 0, 'the screen was shown on tiles');
        assert.equal(seen.patches, 0);
        return;
      }
      assert.ok(seen.patches >= 1, 'the moving counters were shown on patches');
      // At rest the patches go onto the board's canvas itself.
      await h.waitFor(page, () => window.RanvelPage.patches() === 0);
      const rest = await page.evaluate(() => {
        const c = document.getElementById('board');
        const a = window.RanvelPage.shownImage(0, 0, c.width, c.height).data;
        const b = window.RanvelPage.screenNow(0, 0, c.width, c.height).data;
        let n = 0;
        for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) n++;
        return n;
      });
      assert.equal(rest, 0, 'the resting canvas is the screen');
    });
  });
}

test('a climb on the page stands on the worked points of the desktop, frame for frame', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    await h.layBoard(page, '0,2,0,0,0,0,0');
    await h.recordFrames(page);
    await startRun(page, h.Elevation);
    await h.idle(page);
    const points = await h.framePoints(page);
    assert.equal(points.length, 100);
    // A slide of 30 frames, then the climb from (140, 458) to (110, 385) at rowHeight 73.
    const expected = { 1: [208, 458], 30: [140, 458], 31: [140, 457], 32: [139, 456], 64: [125, 423],
                       65: [125, 421], 66: [125, 420], 100: [110, 385] };
    for (const [frame, point] of Object.entries(expected))
      assert.deepEqual(points[frame - 1], point, `frame ${frame}`);
    assert.equal(await h.table(page), '0,0,1,0,0,0,0 | 0,0,0,0,0,0,0');
  });
});

// [operation, board, table after the run]
const wholeRuns = [
  [h.Addition, '4,1,3,0,4,0,1 | 3,1,1,1,0,0,0', '2,1,0,0,0,1,1 | 0,0,0,0,0,0,0'],
  [h.Subtraktion, '4,1,3,0,4,0,1 | 3,1,1,1,0,0,0', '1,0,2,1,3,0,1 | 0,0,0,0,0,0,0'],
];

for (const [control, board, after] of wholeRuns) {
  test(`${h.captions[control]} of ${board} runs to its end with the sums right`, async (t) => {
    await withPage({ viewport: startViewport }, async (page) => {
      await h.layBoard(page, board);
      const [left, right] = h.parseBoard(board).map(h.halfValue);
      const result = control === h.Addition ? left + right : left - right;
      await startRun(page, control);
      await assertHeaderWhileRunning(page, control);
      await h.idle(page);
      assert.equal(await h.table(page), after);
      assert.deepEqual((await h.sums(page)).map((s) => s.text), [String(result), '0']);
      const click = await h.lastClick(page);
      t.diagnostic(`${h.captions[control]}: ${click.frames} frames in ${click.ms.toFixed(0)} ms ` +
                   `against ${click.frames * 4} ms`);
      await assertCanvasIsTheTable(page);
    });
  });
}

test('"Stopp" ends an Addition at its next check: no button until the run has ended, then all five', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    await h.layBoard(page, '4,1,3,0,4,0,1 | 3,1,1,1,0,0,0');
    await startRun(page, h.Addition);
    await h.waitFor(page, () => window.RanvelPage.stats.frames >= 40);
    await h.clickButton(page, h.Addition);
    const hidden = await header(page);
    assert.deepEqual(hidden.map(([, v]) => v), [false, false, false, false, false], 'no button while it stops');
    await h.idle(page);
    const [left, right] = h.parseBoard(await h.table(page)).map(h.halfValue);
    assert.equal(left + right, 1439 + 68, 'the value of both halves together is kept');
    assert.ok(right > 0, 'the right half was not emptied: the run stopped early');
    // A counter that the stop left in the right half stays there.
    const framesAfter = await h.frames(page);
    await h.settled(page);
    assert.equal(await h.frames(page), framesAfter, 'no frame after the run ended');
  });
});

test('a press on the board during a run edits the table at once and the run goes on from it', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    await h.layBoard(page, '5,2,5,2,5,2,5');
    const empty = await h.decodePng(page, path.join(h.referenceDir, 'empty-1008x630.png'));
    const before = await page.evaluate(() => window.RanvelPage.stats.dispatches);
    await startRun(page, h.Elevation);
    // While row 6 climbs, a left press on the I line takes its fifth counter away.
    await h.waitFor(page, () => window.RanvelPage.stats.frames >= 40);
    await h.press(page, h.slotX(0, 1, 2, 1008), h.rowY(1, 630));
    await h.waitFor(page, () => /Linie I \(1\) 4 /.test(document.getElementById('board-description').textContent));
    const during = await page.evaluate(() => ({ frames: window.RanvelPage.stats.frames,
                                                running: document.querySelector('button[data-control="1"]').textContent }));
    assert.equal(during.running, 'Stopp', 'the press took effect while the run went on');
    await h.settled(page);
    const [x0, y0] = [h.slotX(0, 1, 5, 1008) - 30, h.rowY(1, 630) - 30];
    const box = await h.canvasPixels(page, x0, y0, 60, 60);
    const wanted = [];
    for (let y = y0; y < y0 + 60; y++) for (let x = x0; x < x0 + 60; x++) wanted.push(empty.pixels[y * 1008 + x]);
    assert.deepEqual(box, wanted, 'the fifth counter of the I line is gone from the canvas at once');

    await h.idle(page);
    // The I line, four counters when the pass came to it, is not carried: 190 frames fewer.
    assert.equal(await h.table(page), '4,0,1,1,1,1,6 | 0,0,0,0,0,0,0');
    assert.deepEqual((await h.sums(page)).map((s) => s.text), ['6664', '0']);
    assert.equal((await h.lastClick(page)).frames, 680);
    const after = await page.evaluate(() => window.RanvelPage.stats.dispatches);
    assert.equal(after - before, 1, 'the press was dispatched by the run\'s own pump, not by a call into the parked program');
  });
});

test('a click on a hidden button never starts a second run inside the first', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    await h.layBoard(page, '0,2,0,0,0,0,0 | 1,0,0,0,0,0,0');
    await startRun(page, h.Elevation);
    // A script's click reaches a hidden button too; the program must not take it.
    await page.evaluate(() => {
      for (const id of [2, 3, 4, 5]) document.querySelector(`button[data-control="${id}"]`).click();
    });
    await h.idle(page);
    assert.equal(await h.table(page), '0,0,1,0,0,0,0 | 1,0,0,0,0,0,0');
    assert.equal((await h.lastClick(page)).frames, 100);
  });
});

test('a new window size during a run: the run goes on, the board follows the size and the ratio', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    await h.layBoard(page, '5,2,5,2,5,2,5');
    await startRun(page, h.Elevation);
    await h.waitFor(page, () => window.RanvelPage.stats.frames >= 120);
    // Twice the device pixels: the program's memory grows while the run is parked.
    await page.setViewport({ width: 1200, height: 800, deviceScaleFactor: 2 });
    await h.waitFor(page, () => document.getElementById('board').width === 2400);
    const size = await h.boardSize(page);
    assert.deepEqual(size, { W: 1200, H: 800 - 27 - 72, width: 2400, height: 2 * (800 - 27 - 72) });
    const during = await h.frames(page);
    await h.waitFor(page, (n) => window.RanvelPage.stats.frames > n + 20, during);
    await h.idle(page);
    assert.equal((await h.lastClick(page)).frames, 870);
    assert.equal(await h.table(page), '0,1,1,1,1,1,6 | 0,0,0,0,0,0,0');
    await assertCanvasIsTheTable(page);
  });
});
