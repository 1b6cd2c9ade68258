// SPDX-License-Identifier: GPL-3.0-or-later
//
// The board on the page against the desktop: its pixels beside the desktop's pictures of the same
// boards (text left out, since it comes from each platform's fonts), presses on every row of both
// halves, the hit test's edges, "Neu" and "Beispiel". Every test also fails on any console error,
// page error, failed request or error response.

import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import * as h from './harness.mjs';

const { test, withPage } = h.session(before, after, assert);

// The desktop's board size at start: the page's window is 27 (header) + 630 + 72 (footer) high.
const startViewport = { width: 1008, height: 729, deviceScaleFactor: 1 };

async function assertLooksLikeDesktop(page, reference) {
  await h.settled(page);
  const { W, H } = await h.boardSize(page);
  const want = await h.decodePng(page, path.join(h.referenceDir, reference));
  const got = await h.canvasImage(page);
  const d = h.differences(got, want, h.textBoxes(W, H));
  assert.equal(d.count, 0, `${d.count} pixels differ from the desktop's ${reference} outside the text: ` +
                           JSON.stringify(d.first));
  return got;
}

test('the empty board is the desktop\'s to the pixel outside the text, and has its letters and values', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    assert.deepEqual(await h.boardSize(page), { W: 1008, H: 630, width: 1008, height: 630 });
    const got = await assertLooksLikeDesktop(page, 'empty-1008x630.png');
    // Every text box holds ink: a letter or a value, dark on the wood.
    for (const [bx, by, bw, bh] of h.textBoxes(1008, 630)) {
      let ink = 0;
      for (let y = by; y < by + bh; y++)
        for (let x = bx; x < bx + bw; x++) {
          const p = got.pixels[y * 1008 + x];
          if ((p >> 16) + ((p >> 8) & 255) + (p & 255) < 3 * 60) ink++;
        }
      assert.ok(ink >= 15, `the text box at (${bx}, ${by}) holds ${ink} dark pixels`);
    }
    assert.deepEqual((await h.sums(page)).map((s) => s.text), ['0', '0']);
  });
});

test('a left press on every row of both halves lays a counter there and adds the row\'s value; full rows draw as on the desktop', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    const counts = [[0, 0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0, 0]];
    for (let round = 0; round < 5; round++)
      for (let half = 0; half < 2; half++)
        for (let r = 1; r <= 7; r++) {
          const capacity = r % 2 === 1 ? 5 : 2;
          // On a free place right of the row's counters; on a full row that place adds nothing.
          await h.press(page, h.slotX(half, r, counts[half][r - 1] + 1, 1008) + 20, h.rowY(r, 630) + 25);
          if (counts[half][r - 1] < capacity) counts[half][r - 1]++;
          assert.equal(await h.table(page), h.boardText(counts), `round ${round + 1}, half ${half}, row ${r}`);
          const s = await h.sums(page);
          assert.deepEqual(s.map((x) => x.text), counts.map((c) => String(h.halfValue(c))));
          assert.deepEqual(s.map((x) => x.name),
                           [`Linke Hälfte: ${h.halfValue(counts[0])}`, `Rechte Hälfte: ${h.halfValue(counts[1])}`]);
        }
    assert.equal(await h.table(page), '5,2,5,2,5,2,5 | 5,2,5,2,5,2,5');
    await assertLooksLikeDesktop(page, 'full-1008x630.png');

    // A left or middle press on a counter takes the row's last one away, whichever was pressed.
    await h.press(page, h.slotX(0, 1, 2, 1008), h.rowY(1, 630), 'left');
    await h.press(page, h.slotX(1, 4, 1, 1008), h.rowY(4, 630), 'middle');
    assert.equal(await h.table(page), '4,2,5,2,5,2,5 | 5,2,5,1,5,2,5');
    await h.settled(page);
    const slot5 = await h.canvasPixels(page, h.slotX(0, 1, 5, 1008), h.rowY(1, 630));
    assert.notDeepEqual(slot5, await h.canvasPixels(page, h.slotX(0, 1, 4, 1008), h.rowY(1, 630)),
                        'the fifth counter of the I line is gone from the canvas');
  });
});

// Points at the edges of the hit test at the start size, each on an empty board.
const edges = [
  // [what, x, y, button, table after]
  ['x = W div 2 belongs to the right half', 504, 531, 'left', '0,0,0,0,0,0,0 | 1,0,0,0,0,0,0'],
  ['x = W div 2 - 1 is the left half\'s seventh slot', 503, 531, 'left', '1,0,0,0,0,0,0 | 0,0,0,0,0,0,0'],
  ['y = 63 is on the M line', 110, 63, 'left', '0,0,0,0,0,0,1 | 0,0,0,0,0,0,0'],
  ['y = 62 is above every row', 110, 62, 'left', '0,0,0,0,0,0,0 | 0,0,0,0,0,0,0'],
  ['y = 573 is on the I line', 110, 573, 'middle', '1,0,0,0,0,0,0 | 0,0,0,0,0,0,0'],
  ['y = 574 is below every row', 110, 574, 'left', '0,0,0,0,0,0,0 | 0,0,0,0,0,0,0'],
  ['the margin beside an empty D space takes nothing', 25, 166, 'left', '0,0,0,0,0,0,0 | 0,0,0,0,0,0,0'],
  ['a right press on a free place moves nothing', 600, 458, 'right', '0,0,0,0,0,0,0 | 0,0,0,0,0,0,0'],
];

test('presses at the edges of the rows and halves land where the desktop\'s do', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    for (const [what, x, y, button, after] of edges) {
      await h.clickButton(page, h.Neu);
      assert.equal(await h.table(page), '0,0,0,0,0,0,0 | 0,0,0,0,0,0,0');
      await h.press(page, x, y, button);
      assert.equal(await h.table(page), after, what);
    }
  });
});

test('right presses carry a full row of the left half and move a counter across from the right half', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    await h.layBoard(page, '5,1,0,0,0,0,4 | 0,2,0,0,0,0,1');
    await h.press(page, h.slotX(0, 1, 3, 1008), h.rowY(1, 630), 'right');     // I full: one V more
    assert.equal(await h.table(page), '0,2,0,0,0,0,4 | 0,2,0,0,0,0,1');
    await h.press(page, h.slotX(1, 2, 1, 1008), h.rowY(2, 630), 'right');     // left V full: no room
    assert.equal(await h.table(page), '0,2,0,0,0,0,4 | 0,2,0,0,0,0,1');
    await h.press(page, h.slotX(1, 7, 1, 1008), h.rowY(7, 630), 'right');     // M across
    assert.equal(await h.table(page), '0,2,0,0,0,0,5 | 0,2,0,0,0,0,0');
    assert.deepEqual((await h.sums(page)).map((s) => s.text), ['5010', '10']);
  });
});

// The examples come from the page's random source, seeded from RANVEL_TEST_SEED when it is set;
// the seed is printed, and the page given the same seed lays out the same examples.
const seed = Number(process.env.RANVEL_TEST_SEED || Math.floor(Math.random() * 2 ** 32));

async function examples(page, n) {
  const laid = [];
  for (let i = 0; i < n; i++) {
    await h.clickButton(page, h.Beispiel);
    laid.push(await h.table(page));
  }
  return laid;
}

test('"Neu" clears the board to the desktop\'s empty one; "Beispiel" lays out an exercise', async (t) => {
  t.diagnostic(`examples from seed ${seed} (RANVEL_TEST_SEED=${seed} replays them)`);
  console.log(`RANVEL_TEST_SEED=${seed}`);
  let laid;
  await withPage({ viewport: startViewport, query: `seed=${seed}` }, async (page) => {
    await h.layBoard(page, '5,2,5,2,5,2,5 | 1,1,1,1,1,1,1');
    await h.clickButton(page, h.Neu);
    assert.equal(await h.table(page), '0,0,0,0,0,0,0 | 0,0,0,0,0,0,0');
    assert.deepEqual((await h.sums(page)).map((s) => s.text), ['0', '0']);
    await assertLooksLikeDesktop(page, 'empty-1008x630.png');

    const empty = await h.canvasImage(page);
    laid = [];
    for (let i = 0; i < 8; i++) {
      await h.clickButton(page, h.Beispiel);
      const table = await h.table(page);
      laid.push(table);
      const [left, right] = h.parseBoard(table);
      const a = h.halfValue(left), b = h.halfValue(right);
      assert.ok(a < 2000 && b < 1000 && a >= b, `example ${a} | ${b}`);
      // Each digit as d mod 5 on its line and d div 5 in the space above: never a full row.
      for (const half of [left, right])
        half.forEach((c, i) => assert.ok(c >= 0 && c < (i % 2 === 0 ? 5 : 2), `row ${i + 1} holds ${c}`));
      assert.deepEqual((await h.sums(page)).map((s) => s.text), [String(a), String(b)]);
      await h.settled(page);
      if (a + b > 0)
        assert.ok(h.differences(await h.canvasImage(page), empty).count > 0, 'the example is drawn');
    }
    assert.ok(new Set(laid).size > 1, 'the examples differ from one another');
  });
  await withPage({ viewport: startViewport, query: `seed=${seed}` }, async (page) => {
    assert.deepEqual(await examples(page, laid.length), laid, 'the same seed lays out the same examples');
  });
});
