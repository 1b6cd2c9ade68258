// SPDX-License-Identifier: GPL-3.0-or-later
//
// The reckoning master's edition on the page (index.html?rechenmeister): three more buttons left of
// the five with the same size and gaps, the title left of them, a button the board does not allow
// disabled with its reason, and a Duplation run to its end: "Stopp" on its button and the seven
// others hidden meanwhile, 2878 from 1439, every button back. Without the parameter the page has
// none of them. Every test also fails on any console error, page error or failed request.

import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const { test, withPage } = h.session(before, after, assert);
const startViewport = { width: 1008, height: 729, deviceScaleFactor: 1 };
const Duplation = 6, Mediation = 7, Multiplikation = 8;
// The eight buttons left to right, by their ids.
const displayOrder = [Duplation, Mediation, Multiplikation, h.Neu, h.Beispiel, h.Addition, h.Subtraktion, h.Elevation];
const captions = { ...h.captions, 6: 'Duplation', 7: 'Mediation', 8: 'Multiplikation' };

// [caption, shown, left, top, width, height] of each button by id, in the page's pixels.
function buttons(page) {
  return page.evaluate(() => Object.fromEntries([...document.querySelectorAll('button[data-control]')].map((b) => {
    const r = b.getBoundingClientRect();
    const shown = getComputedStyle(b).visibility === 'visible';
    return [b.dataset.control, [b.textContent, shown, r.left, r.top, r.width, r.height]];
  })));
}

test('the edition shows eight buttons of 86 x 25, two pixels apart, and the title left of them', async () => {
  await withPage({ viewport: startViewport, query: 'rechenmeister' }, async (page) => {
    const b = await buttons(page);
    const first = b[Duplation];
    displayOrder.forEach((id, i) => {
      const [caption, shown, left, top, width, height] = b[id];
      assert.equal(caption, captions[id]);
      assert.ok(shown, `${caption} shows`);
      assert.deepEqual([left - first[2], top, width, height], [88 * i, first[3], 86, 25], `${caption}'s place`);
    });
    // The strip ends where the classic page's does: Elevation at 552 + 358, 86 wide.
    assert.equal(b[h.Elevation][2] + 86, 996, 'the strip ends where the classic one does');
    const title = await page.$eval('#title', (t) => {
      const range = document.createRange();
      range.selectNodeContents(t);
      const r = range.getBoundingClientRect();
      return [r.left, r.right];
    });
    assert.ok(title[0] >= 0 && title[1] <= first[2], `the title (${title}) ends left of the buttons (${first[2]})`);
  });
});

// Desktop windows about as wide as the eight buttons' strip: a Chromebook's half screen, and one
// pixel over the width below which the header wraps.
test('in a window about as wide as its strip every button is whole on the screen', async () => {
  for (const viewport of [{ width: 683, height: 768, deviceScaleFactor: 1 }, { width: 741, height: 600, deviceScaleFactor: 1 }]) {
    await withPage({ viewport, query: 'rechenmeister' }, async (page) => {
      for (const [caption, shown, left, top, width, height] of Object.values(await buttons(page))) {
        assert.ok(shown, `${caption} shows at ${viewport.width} px`);
        assert.ok(left >= 0 && top >= 0 && left + width <= viewport.width && height >= 25,
                  `${caption} at ${viewport.width} px: ${[left, top, width, height]}`);
      }
    });
  }
});

test('without the parameter the page has the classic five alone', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    const b = await buttons(page);
    assert.deepEqual(Object.keys(b).map(Number).sort(), [1, 2, 3, 4, 5]);
  });
});

test('a button the board does not allow is disabled, with its reason as tooltip and description', async () => {
  await withPage({ viewport: startViewport, query: 'rechenmeister&links=12&rechts=3' }, async (page) => {
    const state = () => page.$eval(`button[data-control="${Mediation}"]`,
                                   (b) => [b.disabled, b.title, b.getAttribute('aria-description')]);
    const reason = 'Die rechte Hälfte muss leer sein';
    assert.deepEqual(await state(), [true, reason, reason]);
    // The right half emptied by a click on "Neu" and laid again on the left: Mediation is enabled.
    await h.clickButton(page, h.Neu);
    await h.waitFor(page, (id) => !document.querySelector(`button[data-control="${id}"]`).disabled, Mediation);
    const [disabled, title, description] = await state();
    assert.deepEqual([disabled, title], [false, '']);
    assert.match(description, /^Halbiert die linke Hälfte/);
  });
});

test('Duplation of 1439: Stopp on its button, the seven others hidden, 2878 at the end', async () => {
  await withPage({ viewport: startViewport, query: 'rechenmeister&links=1439' }, async (page) => {
    assert.equal(await h.table(page), '4,1,3,0,4,0,1 | 0,0,0,0,0,0,0');
    const before = await h.frames(page);
    await h.clickButton(page, Duplation);
    await h.waitFor(page, (n) => window.RanvelPage.stats.frames > n, before);
    const during = await buttons(page);
    for (const id of displayOrder) {
      if (id === Duplation) assert.deepEqual(during[id].slice(0, 2), ['Stopp', true], 'the running button reads Stopp');
      else assert.equal(during[id][1], false, `button ${id} is hidden during the run`);
    }
    await h.waitFor(page, (caps) => Object.entries(caps).every(([id, caption]) => {
      const b = document.querySelector(`button[data-control="${id}"]`);
      return b.textContent === caption && getComputedStyle(b).visibility === 'visible';
    }), captions, 120000);
    assert.equal(await h.table(page), '3,1,2,1,3,1,2 | 0,0,0,0,0,0,0');
    assert.deepEqual((await h.sums(page)).map((s) => s.text), ['2878', '0']);
    const click = await h.lastClick(page);
    assert.equal(click.control, Duplation);
    assert.ok(click.frames > 0);
  });
});
