// SPDX-License-Identifier: GPL-3.0-or-later
//
// The board by keyboard on the page: the buttons and the board are Tab stops as on any page, the
// board one of them; while it has the focus each key at the cursor's row does what the mouse
// press it stands for does; the cursor's outline is on the canvas only while the keyboard is in
// use; Alt+letter clicks a shown button, Escape clicks "Stopp"; and the live region says every
// move, change, start and end, the focus staying on the board. Last, a whole Addition with no
// mouse.

import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const { test, withPage } = h.session(before, after, assert);

const startViewport = { width: 1008, height: 729, deviceScaleFactor: 1 };

// Keys going down where the page has the focus, one after the other, as the browser hands them to
// the page; resolves to whether the page kept the browser's own action from each, once the program
// has handled them all.
async function keys(page, list) {
  const taken = await page.evaluate((list) => list.map(([k, { alt = false, shift = false } = {}]) => {
    const e = new KeyboardEvent('keydown', { key: k, code: k.length === 1 ? 'Key' + k.toUpperCase() : k, altKey: alt,
                                             shiftKey: shift, bubbles: true, cancelable: true });
    (document.activeElement || document.body).dispatchEvent(e);
    return e.defaultPrevented;
  }), list);
  await h.waitFor(page, () => window.RanvelPage.queueIdle());
  return taken;
}
async function key(page, k, options = {}) {
  return (await keys(page, [[k, options]]))[0];
}

// What the live region says now, without the no-break space that marks a repeat.
function said(page) {
  return page.$eval('#announcement', (a) => a.textContent.replace(/\u00a0$/, ''));
}

// A key that the page takes; resolves to what the live region says after it.
async function keyHeard(page, k, options) {
  assert.equal(await key(page, k, options), true, `the page takes ${k}`);
  return said(page);
}

function focusBoard(page) {
  return page.evaluate(() => document.getElementById('board').focus());
}

// Brings the cursor to a row of a half from wherever it stood (the board has the focus).
async function cursorTo(page, half, row) {
  const list = [];
  for (let i = 0; i < 8; i++) list.push(['ArrowDown']);
  for (let r = 1; r < row; r++) list.push(['ArrowUp']);
  list.push([half === 0 ? 'ArrowLeft' : 'ArrowRight']);
  assert.ok((await keys(page, list)).every((t) => t));
}

// An empty board, then counts laid by presses on free places (the layBoard of the harness needs
// an empty board to start from).
async function freshBoard(page, text) {
  await key(page, 'n', { alt: true });
  if (text !== '0,0,0,0,0,0,0 | 0,0,0,0,0,0,0') await h.layBoard(page, text);
  await focusBoard(page);
}

test('the buttons and the board are Tab stops in the page\'s order, the board one of them, the live region none', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    const stops = await page.evaluate(() => [...document.querySelectorAll('button, canvas, [tabindex]')]
      .filter((e) => e.tabIndex >= 0 && !e.disabled && getComputedStyle(e).display !== 'none' && !e.hidden)
      .map((e) => e.id));
    assert.deepEqual(stops, ['Button3', 'Button5', 'Button2', 'Button4', 'Button1', 'board']);
    const board = await page.$eval('#board', (c) => [c.getAttribute('role'), c.getAttribute('aria-label')]);
    assert.deepEqual(board, ['application', 'Rechenbrett']);
    const region = await page.$eval('#announcement', (a) => [a.getAttribute('role'), a.getAttribute('aria-live')]);
    assert.deepEqual(region, ['status', 'polite']);
    // Away from the board the arrows and Enter keep their usual actions.
    await page.evaluate(() => document.getElementById('Button2').focus());
    assert.equal(await key(page, 'ArrowUp'), false);
    assert.equal(await key(page, 'Enter'), false);
  });
});

// [key, options, the mouse button of the press it stands for, whether on the row's last counter]
const keyRows = [
  ['Enter', {}, 'left', false], ['Insert', {}, 'left', false], ['Delete', {}, 'left', true],
  ['Backspace', {}, 'left', true], ['F10', { shift: true }, 'right', true], ['ContextMenu', {}, 'right', true],
];
// [half, row, count, the board]: the right half's cases leave room in the left half's row.
const places = [];
for (const half of [0, 1])
  for (const row of [1, 2, 7])
    for (const count of row === 1 ? [0, 1, 5] : [0, row % 2 === 1 ? 5 : 2]) {
      const halves = [[0, 0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0, 0]];
      halves[half][row - 1] = count;
      if (half === 1) halves[0][row - 1] = (row % 2 === 1 ? 5 : 2) - 1;
      places.push([half, row, count, h.boardText(halves)]);
    }

test('each key at the cursor\'s row does what the mouse press it stands for does', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    const { W, H } = await h.boardSize(page);
    for (const [half, row, count, board] of places)
      for (const [k, options, button, onLast] of keyRows) {
        const name = `${k} on ${half ? 'right' : 'left'} row ${row} with ${count}`;
        await freshBoard(page, board);
        await cursorTo(page, half, row);
        await keyHeard(page, k, options);
        const byKey = await h.table(page);

        await freshBoard(page, board);
        if (onLast && count === 0) {
          assert.equal(byKey, board, `${name}: no counter to press on, nothing changes`);
          continue;
        }
        await h.press(page, h.slotX(half, row, onLast ? count : count + 1, W), h.rowY(row, H), button);
        await h.waitFor(page, () => window.RanvelPage.queueIdle());
        assert.equal(await h.table(page), byKey, name);
      }
  });
});

test('the cursor is drawn on the canvas while the keyboard is in use and goes at the next press', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    const { W, H } = await h.boardSize(page);
    // The left half's units line: its outline's left edge, dark outside and light inside.
    const x = 56, y = h.rowY(1, H);
    await h.settled(page);
    const plain = await h.canvasPixels(page, x, y, 4);
    await focusBoard(page);
    assert.equal(await keyHeard(page, 'ArrowUp'), 'Linke Hälfte, Einerlinie I: leer');
    await h.settled(page);
    assert.deepEqual(await h.canvasPixels(page, x, y, 4), [0x000000, 0x000000, 0xffffff, 0xffffff]);
    // The right half's thousands line.
    for (let i = 0; i < 6; i++) await keyHeard(page, 'ArrowUp');
    assert.equal(await keyHeard(page, 'ArrowRight'), 'Rechte Hälfte, Tausenderlinie M: leer');
    await h.settled(page);
    assert.deepEqual(await h.canvasPixels(page, x, y, 4), plain, 'the old place is the wood again');
    assert.deepEqual(await h.canvasPixels(page, Math.trunc(W / 2) + 6, h.rowY(7, H), 4),
                     [0x000000, 0x000000, 0xffffff, 0xffffff]);
    await h.press(page, h.slotX(0, 3, 6, W), h.rowY(3, H));
    await h.waitFor(page, () => document.getElementById('Label1').textContent === '10');
    await h.settled(page);
    assert.notDeepEqual(await h.canvasPixels(page, Math.trunc(W / 2) + 6, h.rowY(7, H), 4),
                        [0x000000, 0x000000, 0xffffff, 0xffffff], 'the cursor went with the press');
  });
});

test('the live region says every move and change; the focus stays on the board', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    await freshBoard(page, '0,0,4,0,0,0,0 | 0,0,2,0,0,0,0');
    const heard = [];
    for (const [k, options] of [['ArrowUp'], ['ArrowUp'], ['ArrowUp'], ['Enter'], ['Enter'], ['F10', { shift: true }],
                                ['ArrowRight'], ['Delete']])
      heard.push(await keyHeard(page, k, options));
    assert.deepEqual(heard, [
      'Linke Hälfte, Einerlinie I: leer',
      'Linke Hälfte, Fünferspatium V: leer',
      'Linke Hälfte, Zehnerlinie X: 4 Rechenpfennige',
      'Linke Hälfte, Zehnerlinie X: 5 Rechenpfennige; Summe 50.',
      'Linke Hälfte, Zehnerlinie X: 5 Rechenpfennige, unverändert.',
      'Linke Hälfte, Zehnerlinie X: leer, Fünfzigerspatium L: 1 Rechenpfennig; Summe 50.',
      'Rechte Hälfte, Zehnerlinie X: 2 Rechenpfennige',
      'Rechte Hälfte, Zehnerlinie X: 1 Rechenpfennig; Summe 10.',
    ]);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'board');
  });
});

test('Alt+letter clicks a shown button; Escape clicks "Stopp"; the run\'s start and end are heard', async () => {
  await withPage({ viewport: startViewport, query: 'rechts=11' }, async (page) => {
    // The classic page has no Duplation: its letter is no shortcut there, and does nothing.
    assert.equal(await key(page, 'd', { alt: true }), true);
    await h.settled(page);
    assert.deepEqual((await h.sums(page)).map((s) => s.text), ['0', '11']);
    assert.equal((await page.evaluate(() => {
      const e = new KeyboardEvent('keydown', { key: 'a', code: 'KeyA', altKey: true, bubbles: true, cancelable: true });
      document.body.dispatchEvent(e);
      return [e.defaultPrevented];
    }))[0], true);
    await h.waitFor(page, () => document.getElementById('Button2').textContent === 'Stopp');
    assert.equal(await said(page), 'Addition beginnt.');
    // "Neu" is hidden during the run: its shortcut clears nothing. Escape stops the run after the
    // units line.
    await page.evaluate(() => {
      for (const [k, code, alt] of [['n', 'KeyN', true], ['Escape', 'Escape', false]])
        document.body.dispatchEvent(new KeyboardEvent('keydown', { key: k, code, altKey: alt, bubbles: true, cancelable: true }));
    });
    await h.idle(page);
    assert.equal(await h.table(page), '1,0,0,0,0,0,0 | 0,0,1,0,0,0,0');
    assert.equal(await said(page), 'Addition angehalten: links 1, rechts 10.');
  });
});

test('a whole Addition from the keyboard alone: 23 and 19 laid, added, and the result read', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    await focusBoard(page);
    const steps = [['ArrowUp', 1], ['Enter', 3], ['ArrowUp', 2], ['Enter', 2], ['ArrowRight', 1], ['Enter', 1],
                   ['ArrowDown', 1], ['Insert', 1], ['ArrowDown', 1], ['Enter', 4]];
    let last = '';
    for (const [k, times] of steps)
      for (let i = 0; i < times; i++) last = await keyHeard(page, k);
    assert.equal(last, 'Rechte Hälfte, Einerlinie I: 4 Rechenpfennige; Summe 19.');
    assert.equal(await h.table(page), '3,0,2,0,0,0,0 | 4,1,1,0,0,0,0');
    await page.evaluate(() => document.activeElement.dispatchEvent(
      new KeyboardEvent('keydown', { key: 'a', code: 'KeyA', altKey: true, bubbles: true, cancelable: true })));
    await h.waitFor(page, () => document.getElementById('announcement').textContent.startsWith('Addition beendet'));
    await h.idle(page);
    assert.equal(await said(page), 'Addition beendet: links 42, rechts 0.');
    assert.deepEqual((await h.sums(page)).map((s) => [s.text, s.name]),
                     [['42', 'Linke Hälfte: 42'], ['0', 'Rechte Hälfte: 0']]);
    assert.equal(await keyHeard(page, 'ArrowLeft'), 'Linke Hälfte, Einerlinie I: 2 Rechenpfennige');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'board');
  });
});
