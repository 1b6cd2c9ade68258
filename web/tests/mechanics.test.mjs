// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page around the board, in a real browser (each engine in turn): its title, icon, header,
// footer and what screen readers are told; the queue that feeds clicks and presses into a sleeping
// run instead of calling into the parked program; mouse and touch input; the canvas in device
// pixels at any window size and pixel ratio. Every test also fails on any console error, page
// error, failed request or error response.

import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const { test, withPage } = h.session(before, after, assert);
const startViewport = { width: 1008, height: 729, deviceScaleFactor: 1 };

// The desktop's words for screen readers, button by button (Button1 to Button5).
const descriptions = {
  1: 'Bündelt in der linken Hälfte: fünf Rechenpfennige auf einer Linie werden einer im Spatium darüber, ' +
     'zwei in einem Spatium einer auf der Linie darüber.',
  2: 'Schiebt die Rechenpfennige der rechten Hälfte Stein für Stein in die linke und bündelt dabei.',
  3: 'Leert das Rechenbrett.',
  4: 'Nimmt die rechte Hälfte Stein für Stein von der linken weg und entbündelt, wo eine Reihe nicht reicht.',
  5: 'Legt eine zufällige Aufgabe: links eine Zahl unter 2000, rechts eine kleinere unter 1000.',
};

test('the page: window title, icon, the header\'s title and buttons, the footer\'s sums, the words for screen readers', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    assert.equal(await page.title(), 'Rechung auf den Ranvel');
    const icons = await page.$$eval('link[rel="icon"]', (ls) => Promise.all(ls.map(async (l) => {
      const r = await fetch(l.href);
      return [r.status, r.headers.get('content-type'), (await r.arrayBuffer()).byteLength];
    })));
    assert.equal(icons.length, 2);
    for (const [status, type, bytes] of icons) {
      assert.equal(status, 200);
      assert.match(type, /^image\/(png|svg\+xml)/);
      assert.ok(bytes > 500);
    }

    const title = await page.$eval('#title', (t) => {
      const s = getComputedStyle(t);
      return { text: t.textContent, color: s.color, weight: s.fontWeight, style: s.fontStyle, size: s.fontSize,
               role: t.tagName };
    });
    assert.equal(title.text, 'Rechnung auf den Ranvel' + ' '.repeat(66));
    assert.deepEqual([title.color, title.weight, title.style, title.size, title.role],
                     ['rgb(0, 0, 128)', '700', 'italic', '16px', 'H1']);

    // The buttons from left to right, each 86 x 25, with the desktop's captions and descriptions.
    const buttons = await page.$$eval('#Panel6 button', (bs) => bs.map((b) => {
      const r = b.getBoundingClientRect();
      return { id: Number(b.dataset.control), caption: b.textContent, x: r.left, w: r.width, h: r.height,
               description: b.getAttribute('aria-description') };
    }).sort((a, b) => a.x - b.x));
    assert.deepEqual(buttons.map((b) => b.caption), ['Neu', 'Beispiel', 'Addition', 'Subtraktion', 'Elevation']);
    assert.deepEqual(buttons.map((b) => b.x), [558, 646, 734, 822, 910]);
    for (const b of buttons) {
      assert.deepEqual([b.w, b.h], [86, 25]);
      assert.equal(b.description, descriptions[b.id]);
    }

    // The board below the header, the black footer of 72 pixels below it.
    const layout = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      const footer = getComputedStyle(document.getElementById('Panel5'));
      return { board: box('board').top, footer: [box('Panel5').top, box('Panel5').height], black: footer.backgroundColor };
    });
    assert.deepEqual(layout, { board: 27, footer: [657, 72], black: 'rgb(0, 0, 0)' });

    // The sums: white bold 37 px, placed by half the width of their text in the value column's
    // font, as the desktop places its labels.
    const sums = await page.evaluate(() => [1, 2].map((i) => {
      const l = document.getElementById('Label' + i);
      const s = getComputedStyle(l);
      return [l.textContent, l.getBoundingClientRect().left, l.getBoundingClientRect().top - 657, s.color,
              s.fontWeight, s.fontSize, l.getAttribute('aria-label')];
    }));
    const zeroWidth = await page.evaluate(() => {
      const c = new OffscreenCanvas(1, 1).getContext('2d');
      c.font = '16px "Verdana", "DejaVu Sans", sans-serif';
      return Math.round(c.measureText('0').width);
    });
    const half = Math.trunc(zeroWidth / 2);
    assert.deepEqual(sums, [
      ['0', 277 - half, 12, 'rgb(255, 255, 255)', '700', '37px', 'Linke Hälfte: 0'],
      ['0', 731 - half, 12, 'rgb(255, 255, 255)', '700', '37px', 'Rechte Hälfte: 0'],
    ]);

    // The canvas: named, described by the board in words, which a live region reads out anew.
    const board = await page.$eval('#board', (c) => ({
      label: c.getAttribute('aria-label'), role: c.getAttribute('role'),
      described: document.getElementById(c.getAttribute('aria-describedby')),
    }));
    assert.equal(board.label, 'Rechenbrett');
    assert.equal(board.role, 'application');
    const live = await page.$eval('#board-description', (d) => [d.getAttribute('aria-live'), d.textContent]);
    assert.equal(live[0], 'polite');
    assert.match(live[1], /^Linke Hälfte, Summe 0: Linie M \(1000\) leer; .* Rechte Hälfte, Summe 0: .*Linie I \(1\) leer\.$/);
    await h.press(page, 110, 531);
    assert.match(await page.$eval('#board-description', (d) => d.textContent),
                 /^Linke Hälfte, Summe 1: .*Linie I \(1\) 1 Rechenpfennig\. Rechte Hälfte, Summe 0:/);
    assert.deepEqual((await h.sums(page)).map((s) => [s.text, s.name]), [['1', 'Linke Hälfte: 1'], ['0', 'Rechte Hälfte: 0']]);

    // What the browser's accessibility tree makes of it.
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const flat = [];
    (function walk(n) { if (!n) return; flat.push(n); (n.children || []).forEach(walk); })(tree);
    assert.ok(flat.some((n) => n.role === 'application' && n.name === 'Rechenbrett' && /Summe 1/.test(n.description || '')),
              'the canvas is the board, named Rechenbrett, described by the board in words, and takes its keys');
    assert.ok(flat.some((n) => n.role === 'status' && n.name === 'Linke Hälfte: 1'), 'the left sum has its name');
    assert.ok(flat.some((n) => n.role === 'button' && n.name === 'Elevation' && n.description === descriptions[1]));
  });
});

test('events arriving while a run sleeps wait for its pump instead of entering the program', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    await h.layBoard(page, '0,2,0,0,0,0,0');
    const before = await page.evaluate(() => window.RanvelPage.stats.dispatches);
    // All in one task: the first click starts the run, which sleeps in a pause before the rest
    // arrive. The second click (a stop click) ends that sleep; the press after it comes while the
    // program's stack is still unwound. Both must wait for the run's pump.
    await page.evaluate(() => {
      const b = document.querySelector('button[data-control="1"]');
      const board = document.getElementById('board');
      const r = board.getBoundingClientRect();
      b.click();
      b.click();
      board.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, cancelable: true, button: 0,
                                                        clientX: r.left + 250, clientY: r.top + 239 }));
    });
    await h.idle(page);
    const after = await page.evaluate(() => window.RanvelPage.stats.dispatches);
    assert.equal(after - before, 1, 'one dispatch from the page; the rest from the run\'s pump');
    // The stop click came in the first frame's pause: the pass goes on to its end, its one carry
    // played out, and is the last.
    assert.equal((await h.lastClick(page)).frames, 100);
    assert.equal(await h.table(page), '0,0,1,0,1,0,0 | 0,0,0,0,0,0,0');

    // A new run starts afterwards as usual.
    await h.press(page, 300, 458);
    await h.press(page, 300, 458);
    await h.clickButton(page, h.Elevation);
    await h.idle(page);
    assert.equal(await h.table(page), '0,0,2,0,1,0,0 | 0,0,0,0,0,0,0');
  });
});

test('touch: a tap presses left, a held touch presses right once, a touch that moves or a second finger presses nothing', async () => {
  await withPage({ viewport: { ...startViewport, hasTouch: true } }, async (page) => {
    await h.layBoard(page, '0,1,0,0,0,0,4 | 0,0,0,0,0,0,1');
    const at = (x, y) => h.boardPoint(page, x, y);
    const description = (re) => h.waitFor(page, (source) =>
      new RegExp(source).test(document.getElementById('board-description').textContent), re.source);
    const tap = async (x, y) => { const [px, py] = await at(x, y); await page.touchscreen.tap(px, py); };

    await tap(460, 531);                                       // a free place of the left I line
    await description(/Linie I \(1\) 1 /);
    assert.equal(await h.table(page), '1,1,0,0,0,0,4 | 0,0,0,0,0,0,1');

    // Held on the right M counter, on the page's own timer: moved across.
    const [hx, hy] = await at(554, 93);
    await page.touchscreen.touchStart(hx, hy);
    await description(/Linke Hälfte, Summe 5006/);
    await page.touchscreen.touchEnd();

    // From here on the hold timer runs out when the test says so.
    await h.holdTimerByHand(page);

    // A touch that moves 30 pixels waits for no hold and lays nothing.
    const [mx, my] = await at(460, 385);
    await page.touchscreen.touchStart(mx, my);
    await page.touchscreen.touchMove(mx + 30, my + 5);
    await h.waitFor(page, () => !window.ranvelHoldByHand.state().running);
    assert.equal(await h.runHoldOut(page), false);
    await page.touchscreen.touchEnd();

    // One that wanders 10 pixels is still a tap, where it began: a free place of the V space.
    const [wx, wy] = await at(460, 458);
    await page.touchscreen.touchStart(wx, wy);
    await page.touchscreen.touchMove(wx + 6, wy + 8);
    await page.touchscreen.touchEnd();
    await description(/Spatium V \(5\) 2 /);
    // The lift of the hold and the moving touch added nothing.
    assert.equal(await h.table(page), '1,2,0,0,0,0,5 | 0,0,0,0,0,0,0');

    // Held on the full V space for the half second the program asks of its timer: the carry by
    // hand, once, however often the timer is asked to run out and when the touch lifts.
    const [vx, vy] = await at(140, 458);
    await page.touchscreen.touchStart(vx, vy);
    assert.deepEqual(await h.holdTimer(page), { running: true, ms: 500 });
    assert.equal(await h.runHoldOut(page), true);
    await description(/Linie X \(10\) 1 /);
    assert.equal(await h.runHoldOut(page), false);
    await page.touchscreen.touchEnd();

    // Two fingers: no press, and no hold to wait for.
    const [ax, ay] = await at(460, 385);
    const [bx, by] = await at(600, 385);
    const first = await page.touchscreen.touchStart(ax, ay);
    const second = await page.touchscreen.touchStart(bx, by);
    assert.equal((await h.holdTimer(page)).running, false);
    await first.end();
    await second.end();

    // The next tap is the next press, and nothing came between.
    await tap(460, 531);
    await description(/Linie I \(1\) 2 /);
    assert.equal(await h.table(page), '2,0,1,0,0,0,5 | 0,0,0,0,0,0,0');
  });
});

test('the board opens no context menu, and a right press carries a full row', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    const prevented = await page.$eval('#board', (c) =>
      !c.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 })));
    assert.equal(prevented, true);
    await h.layBoard(page, '5,0,0,0,0,0,0');
    await h.press(page, 180, 531, 'right');
    assert.equal(await h.table(page), '0,1,0,0,0,0,0 | 0,0,0,0,0,0,0');
  });
});

// [viewport, board W x H in logical pixels]
const sizes = [
  [{ width: 1300, height: 900, deviceScaleFactor: 1 }, [1300, 801]],
  [{ width: 1200, height: 800, deviceScaleFactor: 2 }, [1200, 701]],
  // At 1.5 the header grows to 28 pixels and the height is made even: whole device pixels.
  [{ width: 1100, height: 760, deviceScaleFactor: 1.5 }, [1100, 660]],
  [{ width: 900, height: 620, deviceScaleFactor: 1 }, [900, 521]],    // just above the least working board
];
// Smaller rooms, where the board is scaled down to the screen, are the concern of screens.test.mjs.

test('the board follows the window\'s size and pixel ratio: laid out from its size, drawn in device pixels', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    for (const [viewport, [W, H]] of sizes) {
      await page.setViewport(viewport);
      await h.waitFor(page, (w) => parseFloat(document.getElementById('board').style.width) === w, W);
      await h.waitFor(page, (w) => parseFloat(document.getElementById('board').style.height) === w, H);
      const r = viewport.deviceScaleFactor;
      const size = await h.boardSize(page);
      assert.deepEqual(size, { W, H, width: Math.floor(W * r + 0.5), height: Math.floor(H * r + 0.5) });

      // A press lands in the row and half under the mouse, laid out from this size: the first
      // free slot of the right half's C line.
      await h.clickButton(page, h.Neu);
      await h.press(page, h.slotX(1, 5, 1, W), h.rowY(5, H));
      assert.equal(await h.table(page), '0,0,0,0,0,0,0 | 0,0,0,0,1,0,0', `at ${W} x ${H}`);
      assert.equal((await h.sums(page))[1].left, Math.trunc(W / 2) + Math.trunc((W - 100) / 4) -
                   Math.trunc((await page.evaluate(() => {
                     const c = new OffscreenCanvas(1, 1).getContext('2d');
                     c.font = '16px "Verdana", "DejaVu Sans", sans-serif';
                     return Math.round(c.measureText('100').width);
                   })) / 2), 'the right sum is placed from the new width');

      // The centre line, 2 logical pixels wide, is as many device pixels wide as the ratio makes
      // it: drawn at the device's resolution, not enlarged.
      await h.settled(page);
      const y = Math.round((h.rowY(4, H) + 15) * r);
      const x0 = Math.round((Math.trunc(W / 2) - 8) * r);
      const row = await h.canvasPixels(page, x0, y, Math.round(16 * r), 1);
      const ink = row.filter((p) => (p >> 16) + ((p >> 8) & 255) + (p & 255) < 3 * 40).length;
      assert.equal(ink, Math.max(1, Math.floor(2 * r + 0.5)), `the centre line at ratio ${r}`);
    }
  });
});
