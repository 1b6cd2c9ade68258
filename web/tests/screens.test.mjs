// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page on the screens of a classroom: phones and tablets in portrait and landscape (the
// browser's device emulation), a turn of the device, small windows. The whole board, all of the
// header's buttons and both sums are on the screen without scrolling; the header's buttons are
// high enough for a finger on a touch screen; the board is drawn at the screen's device pixels
// and laid out at the least working board's size, with presses mapped back to that layout; no
// strip of the page's background shows beside or below the board. Every test also fails on any
// console error, page error, failed request or error response.

import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';
import { knownDevices } from './engines.mjs';

const { test, withPage } = h.session(before, after, assert);

// The least working board (countingboard::leastBoardWidth/Height): below it the program lays the
// board out at this size in the room's shape and scales the picture down to the room.
const leastW = 840, leastH = 520;
function layoutOf(W, H) {
  const scale = Math.min(1, W / leastW, H / leastH);
  if (scale >= 1) return { W, H };
  return { W: Math.max(leastW, Math.round(W / scale)), H: Math.max(leastH, Math.round(H / scale)) };
}

// Where everything stands on the screen, in CSS pixels of the viewport.
function screenLayout(page) {
  return page.evaluate(() => {
    const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    const board = document.getElementById('board');
    const s = document.scrollingElement;
    return {
      viewport: [window.innerWidth, window.innerHeight],
      scroll: [s.scrollWidth, s.scrollHeight, s.clientWidth, s.clientHeight],
      board: box(board),
      canvas: [board.width, board.height, parseFloat(board.style.width), parseFloat(board.style.height)],
      footer: box(document.getElementById('Panel5')),
      buttons: [...document.querySelectorAll('button[data-control]')].map((b) => ({ id: b.dataset.control, box: box(b) })),
      sums: [1, 2].map((i) => box(document.getElementById('Label' + i))),
      ratio: window.devicePixelRatio,
      coarse: matchMedia('(pointer: coarse)').matches,
    };
  });
}

// The CSS pixels that make whole device pixels at a ratio (4 at 1.25): the board's width and
// height are a whole number of them, so up to one less may be left beside and below it.
function grain(r) {
  for (let q = 1; q <= 8; q++) if (Math.abs(q * r - Math.round(q * r)) < 1e-6) return q;
  return 1;
}

// The room the page gives the board: the window below the header and above the footer.
async function waitForFit(page) {
  await h.waitFor(page, (q) => {
    const b = document.getElementById('board');
    const f = document.getElementById('Panel5').getBoundingClientRect();
    return b.width > 0 && parseFloat(b.style.width) === Math.floor(Math.floor(innerWidth) / q) * q &&
           innerHeight - f.bottom >= 0 && innerHeight - f.bottom < q;
  }, grain(await page.evaluate(() => devicePixelRatio)));
  await h.settled(page);
}

function assertFits(l, what) {
  const [vw, vh] = l.viewport;
  const inside = (b) => b[0] >= -0.5 && b[1] >= -0.5 && b[2] <= vw + 0.5 && b[3] <= vh + 0.5;
  assert.ok(l.scroll[0] <= l.scroll[2] && l.scroll[1] <= l.scroll[3], `${what}: the page does not scroll: ${l.scroll}`);
  assert.ok(inside(l.board), `${what}: the board ${l.board} is on the ${vw} x ${vh} screen`);
  assert.ok(inside(l.footer), `${what}: the footer ${l.footer} is on the screen`);
  for (const b of l.buttons) {
    assert.ok(inside(b.box), `${what}: button ${b.id} ${b.box} is on the screen`);
    if (l.coarse) assert.ok(b.box[3] - b.box[1] >= 44, `${what}: button ${b.id} is ${b.box[3] - b.box[1]} px high on a touch screen`);
  }
  for (const s of l.sums) assert.ok(inside(s), `${what}: a sum ${s} is on the screen`);
  // Board and footer fill the width and the height below the header: no strip of background.
  const q = grain(l.ratio);
  assert.equal(l.board[0], 0);
  assert.ok(vw - l.board[2] < q, `${what}: the board reaches the right edge (${l.board[2]} of ${vw})`);
  assert.equal(l.footer[1], l.board[3], `${what}: the footer follows the board`);
  assert.ok(vh - l.footer[3] < q, `${what}: the footer ends at the bottom (${l.footer[3]} of ${vh})`);
  // Sharp: the canvas has the device pixels of its CSS size.
  const [dw, dh, cw, ch] = l.canvas;
  assert.ok(Math.abs(dw - cw * l.ratio) <= 1 && Math.abs(dh - ch * l.ratio) <= 1,
            `${what}: the canvas is ${dw} x ${dh} device pixels for ${cw} x ${ch} at ratio ${l.ratio}`);
}

// A press at the board's layout point (x, y) lands there, whatever the scale.
async function pressLayout(page, l, x, y) {
  const { W, H } = layoutOf(l.canvas[2], l.canvas[3]);
  await h.press(page, (x + 0.5) * l.canvas[2] / W, (y + 0.5) * l.canvas[3] / H);
}

const devices = ['iPhone 13', 'iPhone 13 landscape', 'Pixel 5', 'Pixel 5 landscape', 'iPad Mini', 'iPad Mini landscape',
                 'Galaxy Tab S4', 'Galaxy Tab S4 landscape'];

test('phones and tablets in portrait and landscape: the whole board, every button and both sums on the screen', async () => {
  const known = knownDevices();
  await withPage({}, async (page) => {
    for (const name of devices) {
      await page.emulate(known[name]);
      await waitForFit(page);
      const l = await screenLayout(page);
      assertFits(l, name);
      // Chromium's device emulation makes the pointer coarse, Firefox's does not.
      if (h.engineName === 'chromium') assert.ok(l.coarse, `${name}: a touch screen`);
      // Presses land on the layout's rows and halves: the first slot of the left I line and the
      // right half's M line.
      const { W, H } = layoutOf(l.canvas[2], l.canvas[3]);
      await h.clickButton(page, h.Neu);
      await pressLayout(page, l, h.slotX(0, 1, 1, W), h.rowY(1, H));
      await pressLayout(page, l, h.slotX(1, 7, 1, W), h.rowY(7, H));
      assert.equal(await h.table(page), '1,0,0,0,0,0,0 | 0,0,0,0,0,0,1', name);
    }
  });
});

test('a turned device: the board fits again, and the table stays', async () => {
  const known = knownDevices();
  await withPage({}, async (page) => {
    await page.emulate(known['iPhone 13']);
    await waitForFit(page);
    await h.layBoard(page, '0,0,0,0,0,0,0 | 0,0,0,0,0,0,0');
    let l = await screenLayout(page);
    let { W, H } = layoutOf(l.canvas[2], l.canvas[3]);
    await pressLayout(page, l, h.slotX(0, 3, 1, W), h.rowY(3, H));
    assert.equal(await h.table(page), '0,0,1,0,0,0,0 | 0,0,0,0,0,0,0');
    for (const name of ['iPhone 13 landscape', 'iPhone 13', 'iPad Mini landscape']) {
      const before = await h.canvasImage(page);
      await page.emulate(known[name]);
      await waitForFit(page);
      l = await screenLayout(page);
      assertFits(l, `turned to ${name}`);
      assert.ok(before.width !== l.canvas[0] || before.height !== l.canvas[1], `${name}: the board took the new shape`);
      assert.equal(await h.table(page), '0,0,1,0,0,0,0 | 0,0,0,0,0,0,0', `${name}: the table stays`);
    }
    // After the turns a press still lands where the layout has it.
    ({ W, H } = layoutOf(l.canvas[2], l.canvas[3]));
    await pressLayout(page, l, h.slotX(1, 3, 1, W), h.rowY(3, H));
    assert.equal(await h.table(page), '0,0,1,0,0,0,0 | 0,0,1,0,0,0,0');
  });
});

// [viewport, what]: windows of a desktop, with a mouse, smaller than the least board.
const windows = [
  [{ width: 400, height: 400, deviceScaleFactor: 1 }, 'narrower than the header\'s buttons'],
  [{ width: 700, height: 500, deviceScaleFactor: 2 }, 'narrower and lower than the least board at ratio 2'],
  [{ width: 1001, height: 360, deviceScaleFactor: 1.5 }, 'wide and low'],
];

test('small windows: the board is scaled down to the room, no strip shows, and presses are mapped back', async () => {
  await withPage({}, async (page) => {
    for (const [viewport, what] of windows) {
      await page.setViewport(viewport);
      await waitForFit(page);
      const l = await screenLayout(page);
      assertFits(l, what);
      const { W, H } = layoutOf(l.canvas[2], l.canvas[3]);
      await h.clickButton(page, h.Neu);
      await pressLayout(page, l, h.slotX(0, 2, 1, W), h.rowY(2, H));
      await pressLayout(page, l, h.slotX(1, 6, 1, W), h.rowY(6, H));
      assert.equal(await h.table(page), '0,1,0,0,0,0,0 | 0,0,0,0,0,1,0', what);

      // No white anywhere on the screen's right column and bottom rows: the board and the black
      // footer reach the edges (the page's background, black too, shows nowhere as a strip).
      const shot = await page.evaluate(() => {
        const c = document.getElementById('board');
        const d = window.RanvelPage.shownImage(c.width - 1, 0, 1, c.height).data;
        let white = 0;
        for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255) white++;
        return { white, background: getComputedStyle(document.documentElement).backgroundColor,
                 body: getComputedStyle(document.body).backgroundColor };
      });
      assert.equal(shot.white, 0, `${what}: the board's right column holds no white`);
      assert.deepEqual([shot.background, shot.body], ['rgb(0, 0, 0)', 'rgb(0, 0, 0)']);
    }
  });
});

// At a ratio such as 1.25 the board lies on whole device pixels (the header a pixel or two higher,
// the board's width and height whole grains), so that the browser shows the canvas's pixels one to
// one instead of resampling them: a screenshot holds the program's picture.
for (const ratio of [1.25, 1.5, 1.75]) {
  test(`at ratio ${ratio} the screen shows the program's board pixel for pixel`, async () => {
    await withPage({ viewport: { width: 1008, height: 729, deviceScaleFactor: ratio } }, async (page) => {
      await h.layBoard(page, '4,1,3,0,4,0,1 | 3,1,1,1,0,0,0');
      await h.settled(page);
      const shot = await h.decodePng(page, await page.screenshot());
      const board = await h.canvasImage(page);
      const { at, css, width } = await page.evaluate(() => {
        const r = document.getElementById('board').getBoundingClientRect();
        return { at: [r.left * devicePixelRatio, r.top * devicePixelRatio], css: [r.width, r.height], width: innerWidth };
      });
      assert.equal(shot.width / width, ratio, 'the screenshot has the device pixels');
      assert.ok(at.every((v) => Math.abs(v - Math.round(v)) < 1e-3), `the board's corner at device pixel ${at}`);
      assert.deepEqual(css.map((v) => v * ratio), [board.width, board.height], 'the canvas has the device pixels of its size');
      const [x0, y0] = at.map(Math.round);
      const shown = { width: board.width, height: board.height, pixels: [] };
      for (let y = y0; y < y0 + board.height; y++)
        shown.pixels.push(...shot.pixels.slice(y * shot.width + x0, y * shot.width + x0 + board.width));
      const d = h.differences(shown, board);
      assert.equal(d.count, 0, `pixels of the board that differ on the screen, the first [x, y, screen, board]: ${JSON.stringify(d.first)}`);
    });
  });
}
