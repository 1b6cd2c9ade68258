// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page's lessons and its safety: the address's parameters (each taken, or left out with one
// warning on the console and the board as if it were absent), the address following the board,
// the lesson's keys (S, T, <, >, space, Ctrl+C, Ctrl+S) and the browser's own action kept from
// those alone, hidden sums on the screen and for screen readers, the footer's taps and holds, the
// picture (its file name and its pixels against the canvas), gestures that never leave the page,
// and pages at the device-pixel budget and past it.

import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const { test, withPage } = h.session(before, after, assert);

const startViewport = { width: 1008, height: 729, deviceScaleFactor: 1 };
// The most device pixels a picture of the board may have (countingboard::maxDevicePixels).
const maxDevicePixels = 7680 * 4320;
// The program's memory may grow to 1 GiB (web/CMakeLists.txt), enough for pictures at that cap.
const memoryLimit = 2 ** 30;

// The page's warnings about its lesson (not those of the page's machinery, which name it).
function warnings(page) {
  return page.messages().then((m) => m.filter((x) => x.type === 'warn' && !x.text.startsWith('ranvel:')).map((x) => x.text));
}

// A key going down where the page has the focus, as the browser hands it to the page; true
// when the page kept the browser's own action from it.
function key(page, k, { ctrl = false, alt = false, shift = false, repeat = false } = {}) {
  return page.evaluate(([k, ctrl, alt, shift, repeat]) => {
    const e = new KeyboardEvent('keydown', { key: k, code: k === ' ' ? 'Space' : 'Key' + k.toUpperCase(), ctrlKey: ctrl,
                                             altKey: alt, shiftKey: shift, repeat, bubbles: true, cancelable: true });
    (document.activeElement || document.body).dispatchEvent(e);
    return e.defaultPrevented;
  }, [k, ctrl, alt, shift, repeat]);
}

function sumTexts(page) {
  return h.sums(page).then((s) => s.map((x) => x.text));
}

// Each parameter, valid and invalid: [query, sums shown, names the screen reader hears, the
// pieces the warnings name].
const parameters = [
  ['links=1439&rechts=297', ['1439', '297'], ['Linke Hälfte: 1439', 'Rechte Hälfte: 297'], []],
  ['links=5999', ['5999', '0'], null, []],
  ['links=7000', ['0', '0'], null, ['links=7000']],
  ['links=abc&rechts=12', ['0', '12'], null, ['links=abc']],
  ['rechts=-3', ['0', '0'], null, ['rechts=-3']],
  ['links=1.5e2', ['0', '0'], null, ['links=1.5e2']],
  ['ohne-summen&links=7', ['', ''], ['Linke Hälfte: verdeckt', 'Rechte Hälfte: verdeckt'], []],
  ['tempo=10&schritt', ['0', '0'], null, []],
  ['tempo=0', ['0', '0'], null, ['tempo=0']],
  ['tempo=11', ['0', '0'], null, ['tempo=11']],
  ['seed=4294967295', ['0', '0'], null, []],
  ['seed=4294967296', ['0', '0'], null, ['seed=4294967296']],
  ['farbe=rot&links=3', ['3', '0'], null, ['farbe=rot']],
];

for (const [query, shown, names, warned] of parameters) {
  test(`?${query}: the board and ${warned.length ? 'a warning for ' + warned.join(', ') : 'no warning'}`, async () => {
    await withPage({ viewport: startViewport, query }, async (page) => {
      assert.deepEqual(await sumTexts(page), shown);
      if (names) assert.deepEqual((await h.sums(page)).map((s) => s.name), names);
      const w = await warnings(page);
      assert.equal(w.length, warned.length, `warnings: ${JSON.stringify(w)}`);
      warned.forEach((piece, i) => assert.ok(w[i].includes(`'${piece}'`), `${w[i]} names ${piece}`));
      // The start leaves the address as it was given.
      assert.equal(await page.evaluate(() => location.search), '?' + query);
    });
  });
}

test('the same seed lays the same example, a seed of the address as before', async () => {
  const examples = [];
  for (let i = 0; i < 2; i++)
    await withPage({ viewport: startViewport, query: 'seed=77' }, async (page) => {
      await h.clickButton(page, h.Beispiel);
      await h.waitFor(page, () => document.getElementById('Label1').textContent !== '0');
      examples.push(await sumTexts(page));
    });
  assert.deepEqual(examples[0], examples[1]);
});

test('the address follows the board with links and rechts, keeps the other parameters and adds no history entry', async () => {
  await withPage({ viewport: startViewport, query: 'seed=5&links=12&tempo=3' }, async (page) => {
    const entries = await page.evaluate(() => history.length);
    const { W, H } = await h.boardSize(page);
    await h.press(page, h.slotX(0, 1, 6, W), h.rowY(1, H));
    await h.waitFor(page, () => location.search !== '?seed=5&links=12&tempo=3');
    assert.equal(await page.evaluate(() => location.search), '?seed=5&links=13&rechts=0&tempo=3');
    await h.press(page, h.slotX(1, 7, 6, W), h.rowY(7, H));
    await h.waitFor(page, () => location.search.includes('rechts=1000'));
    assert.equal(await page.evaluate(() => location.search), '?seed=5&links=13&rechts=1000&tempo=3');
    await h.clickButton(page, h.Neu);
    await h.waitFor(page, () => location.search.includes('links=0'));
    assert.equal(await page.evaluate(() => location.search), '?seed=5&links=0&rechts=0&tempo=3');
    assert.equal(await page.evaluate(() => history.length), entries);
  });
  // An address copied from the page brings its task back.
  await withPage({ viewport: startViewport, query: 'links=13&rechts=1000&tempo=3' }, async (page) => {
    assert.deepEqual(await sumTexts(page), ['13', '1000']);
    assert.deepEqual(await warnings(page), []);
  });
});

// A run changes the table at every counter; browsers refuse a page more than 100 replacements of
// its address in 30 s (Safari), so the address follows a run a few times a second and ends on the
// run's last table.
test('through a run the address follows the table at most twice a second and ends on its last table', async () => {
  await withPage({ viewport: startViewport, query: 'links=444&rechts=888' }, async (page) => {
    await page.evaluate(() => {
      window.replacements = 0;
      const replace = history.replaceState.bind(history);
      history.replaceState = (...a) => { window.replacements++; return replace(...a); };
    });
    await h.clickButton(page, h.Addition);
    await h.idle(page);
    await h.waitFor(page, () => location.search === '?links=1332&rechts=0');
    const { ms, frames } = await h.lastClick(page);
    const replaced = await page.evaluate(() => window.replacements);
    assert.ok(frames > 200, `a run of ${frames} frames`);
    assert.ok(replaced >= 1 && replaced <= ms / 500 + 2, `${replaced} replacements in a run of ${ms} ms`);
  });
});

// [key, modifiers, whether the program takes it]
const keys = [
  ['s', {}, true], ['S', { shift: true }, true], ['t', {}, true], ['<', {}, true], ['>', { shift: true }, true],
  [' ', {}, true], ['c', { ctrl: true }, true], ['s', { ctrl: true }, true],
  ['s', { alt: true }, false], ['x', {}, false], ['c', {}, false], ['a', { ctrl: true }, false], ['s', { repeat: true }, false],
];

test('the lesson\'s keys are taken, with the browser\'s action kept from them; every other key keeps it', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    // A download that a Ctrl+S starts stays in the page.
    await page.evaluate(() => document.addEventListener('click', (e) => { if (e.target.download) e.preventDefault(); }, true));
    for (const [k, modifiers, taken] of keys)
      assert.equal(await key(page, k, modifiers), taken, `${JSON.stringify(modifiers)} ${k}`);
    assert.equal(await page.evaluate(() => document.activeElement === document.body), true, 'the focus stays where it was');
  });
});

test('S hides both sums: the footer stays black, screen readers hear "verdeckt"; S again shows them', async () => {
  await withPage({ viewport: startViewport, query: 'links=1439&rechts=297' }, async (page) => {
    assert.equal(await key(page, 's'), true);
    await h.waitFor(page, () => document.getElementById('Label1').textContent === '');
    const hidden = await h.sums(page);
    assert.deepEqual(hidden.map((s) => s.text), ['', '']);
    assert.deepEqual(hidden.map((s) => s.name), ['Linke Hälfte: verdeckt', 'Rechte Hälfte: verdeckt']);
    assert.equal(await page.$eval('#Panel5', (f) => getComputedStyle(f).backgroundColor), 'rgb(0, 0, 0)');
    assert.ok((await page.$eval('#board-description', (d) => d.textContent)).includes('verdeckt'));
    assert.ok(!(await page.$eval('#board-description', (d) => d.textContent)).includes('1439'));
    assert.equal(await key(page, 'S', { shift: true }), true);
    await h.waitFor(page, () => document.getElementById('Label1').textContent === '1439');
    assert.deepEqual((await h.sums(page)).map((s) => s.name), ['Linke Hälfte: 1439', 'Rechte Hälfte: 297']);
  });
});

// How many frames the program has drawn, once it has drawn none for a while (a run waiting for
// its next step, or none under way).
async function restingFrames(page) {
  for (;;) {
    const a = await h.frames(page);
    await new Promise((r) => setTimeout(r, 400));
    if ((await h.frames(page)) === a) return a;
  }
}

test('step by step: a run waits after each counter; space and a click on the footer go on; T ends the steps', async () => {
  await withPage({ viewport: startViewport, query: 'schritt&links=1&rechts=3' }, async (page) => {
    await h.clickButton(page, h.Addition);
    await h.waitFor(page, () => window.RanvelPage.stats.frames > 0);
    const first = await restingFrames(page);
    assert.equal((await h.button(page, h.Addition)).caption, 'Stopp', 'the run waits, not ended');
    assert.equal(await key(page, ' '), true);
    await h.waitFor(page, (n) => window.RanvelPage.stats.frames > n, first);
    const second = await restingFrames(page);
    assert.equal((await h.button(page, h.Addition)).caption, 'Stopp');
    const [x, y] = await page.$eval('#Panel5', (f) => { const r = f.getBoundingClientRect(); return [r.left + 20, r.top + 60]; });
    await page.mouse.click(x, y);
    await h.waitFor(page, (n) => window.RanvelPage.stats.frames > n, second);
    assert.equal(await key(page, 't'), true);
    await h.idle(page);
    assert.deepEqual(await sumTexts(page), ['4', '0']);
  });
});

test('a touch held half a second on the footer hides the sums, a tap there hides nothing', async () => {
  await withPage({ viewport: { ...startViewport, hasTouch: true }, query: 'links=8' }, async (page) => {
    const [x, y] = await page.$eval('#Panel5', (f) => { const r = f.getBoundingClientRect(); return [r.left + 30, r.top + 36]; });
    await page.touchscreen.tap(x, y);
    await h.settled(page);
    assert.deepEqual(await sumTexts(page), ['8', '0']);
    await page.touchscreen.touchStart(x, y);
    await new Promise((r) => setTimeout(r, 800));
    await page.touchscreen.touchEnd();
    await h.waitFor(page, () => document.getElementById('Label1').textContent === '');
    assert.deepEqual((await h.sums(page)).map((s) => s.name), ['Linke Hälfte: verdeckt', 'Rechte Hälfte: verdeckt']);
  });
});

// Presses Ctrl+S and returns the downloaded file's name and how its pixels compare with the
// canvas (the board, pixel for pixel) and the footer below it (black, with white sums or none).
async function savedPicture(page) {
  await h.settled(page);
  await page.evaluate(() => {
    window.savedPicture = new Promise((resolve) => {
      document.addEventListener('click', (e) => {
        const a = e.target;
        if (!(a instanceof HTMLAnchorElement) || !a.download) return;
        e.preventDefault();
        resolve(fetch(a.href).then((r) => r.blob()).then((blob) => ({ name: a.download, blob })));
      }, { capture: true, once: true });
    });
  });
  assert.equal(await key(page, 's', { ctrl: true }), true);
  return page.evaluate(async () => {
    const { name, blob } = await window.savedPicture;
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const png = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const board = document.getElementById('board');
    const shown = window.RanvelPage.shownImage(0, 0, board.width, board.height).data;
    let boardDiffers = 0, white = 0, coloured = 0;
    for (let i = 0; i < shown.length; i += 4)
      if (png[i] !== shown[i] || png[i + 1] !== shown[i + 1] || png[i + 2] !== shown[i + 2]) boardDiffers++;
    for (let i = shown.length; i < png.length; i += 4) {
      if (png[i] > 200 && png[i + 1] > 200 && png[i + 2] > 200) white++;
      if (png[i] !== png[i + 1] || png[i + 1] !== png[i + 2]) coloured++;
    }
    return { name, type: blob.type, width: bitmap.width, height: bitmap.height, boardWidth: board.width,
             boardHeight: board.height, boardDiffers, white, coloured, ratio: devicePixelRatio };
  });
}

for (const ratio of [1, 2]) {
  test(`Ctrl+S downloads ranvel-L-R.png: the canvas's pixels and the footer below them at ratio ${ratio}`, async () => {
    await withPage({ viewport: { ...startViewport, deviceScaleFactor: ratio }, query: 'links=1439&rechts=297' }, async (page) => {
      const shown = await savedPicture(page);
      assert.equal(shown.name, 'ranvel-1439-297.png');
      assert.equal(shown.type, 'image/png');
      assert.equal(shown.width, shown.boardWidth);
      assert.equal(shown.height, shown.boardHeight + 72 * ratio);
      assert.equal(shown.boardDiffers, 0, 'the board is the canvas\'s pixels');
      assert.ok(shown.white > 100 * ratio * ratio, `the sums stand white on the footer (${shown.white} pixels)`);
      assert.equal(shown.coloured, 0);
      await key(page, 's');
      await h.waitFor(page, () => document.getElementById('Label1').textContent === '');
      const hidden = await savedPicture(page);
      assert.equal(hidden.boardDiffers, 0);
      assert.equal(hidden.white, 0, 'hidden sums leave the footer black');
    });
  });
}

test('Ctrl+C puts the picture on the clipboard as image/png, and a refusal is a warning', async () => {
  await withPage({ viewport: startViewport, query: 'links=20&rechts=5' }, async (page) => {
    const canWrite = await page.evaluate(() => typeof ClipboardItem === 'function' && !!navigator.clipboard &&
                                                typeof navigator.clipboard.write === 'function');
    if (!canWrite) {
      assert.equal(await key(page, 'c', { ctrl: true }), true);
      await h.waitFor(page, () => true);
      assert.equal((await warnings(page)).filter((w) => w.includes('Zwischenablage')).length, 1);
      return;
    }
    await page.evaluate(() => {
      window.clipboardItems = new Promise((resolve) => {
        navigator.clipboard.write = (items) => { resolve(items); return Promise.resolve(); };
      });
    });
    assert.equal(await key(page, 'c', { ctrl: true }), true);
    const got = await page.evaluate(async () => {
      const items = await window.clipboardItems;
      const blob = await items[0].getType('image/png');
      const bitmap = await createImageBitmap(blob);
      const board = document.getElementById('board');
      return { count: items.length, types: items[0].types, width: bitmap.width, height: bitmap.height,
               boardWidth: board.width, boardHeight: board.height };
    });
    assert.deepEqual([got.count, [...got.types]], [1, ['image/png']]);
    assert.deepEqual([got.width, got.height], [got.boardWidth, got.boardHeight + 72]);
    await page.evaluate(() => { navigator.clipboard.write = () => Promise.reject(new Error('nicht erlaubt')); });
    assert.equal(await key(page, 'c', { ctrl: true }), true);
    await h.waitFor(page, () => true);
    for (let i = 0; i < 50 && !(await warnings(page)).some((w) => w.includes('nicht erlaubt')); i++)
      await new Promise((r) => setTimeout(r, 20));
    assert.ok((await warnings(page)).some((w) => w.includes('Zwischenablage') && w.includes('nicht erlaubt')));
  });
});

test('no gesture leaves the page: swipes over the board and the header, and a diagonal wheel turn', async () => {
  await withPage({ viewport: { ...startViewport, hasTouch: true }, query: 'links=5' }, async (page) => {
    const styles = await page.evaluate(() => ({
      html: getComputedStyle(document.documentElement).overscrollBehaviorX,
      body: getComputedStyle(document.body).overscrollBehaviorX,
      board: getComputedStyle(document.getElementById('board')).touchAction,
      header: getComputedStyle(document.getElementById('Panel1')).touchAction,
      button: getComputedStyle(document.getElementById('Button2')).touchAction,
    }));
    assert.deepEqual(styles, { html: 'none', body: 'none', board: 'none', header: 'none', button: 'none' });
    const where = () => page.evaluate(() => [location.href, history.length, scrollX, scrollY]);
    const before = await where();
    for (const [x0, y0, x1, y1] of [[100, 300, 900, 320], [900, 300, 50, 280], [300, 12, 900, 14], [800, 12, 10, 500]]) {
      await page.touchscreen.touchStart(x0, y0);
      for (let i = 1; i <= 8; i++) await page.touchscreen.touchMove(x0 + ((x1 - x0) * i) / 8, y0 + ((y1 - y0) * i) / 8);
      await page.touchscreen.touchEnd();
    }
    await h.settled(page);
    assert.deepEqual(await where(), before);
    assert.deepEqual(await sumTexts(page), ['5', '0'], 'a swipe presses nothing');
    const kept = await page.evaluate(() => ['board', 'Panel1'].map((id) => {
      const e = new WheelEvent('wheel', { deltaX: -240, deltaY: 80, bubbles: true, cancelable: true });
      document.getElementById(id).dispatchEvent(e);
      return e.defaultPrevented;
    }));
    assert.deepEqual(kept, [true, true], 'a sideways wheel turn is kept from the browser');
    const upright = await page.evaluate(() => {
      const e = new WheelEvent('wheel', { deltaY: 80, bubbles: true, cancelable: true });
      document.getElementById('board').dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.equal(upright, false, 'an upright wheel turn keeps its action');
    assert.deepEqual(await where(), before);
  });
});

// [what, viewport]: the page at the device-pixel budget (the board 3840 x 2160 at ratio 2) and
// far past it (1600 x 1000 at ratio 8).
const hugeSurfaces = [
  ['at the budget', { width: 3840, height: 2160 + 27 + 72, deviceScaleFactor: 2 }],
  ['past the budget', { width: 1600, height: 1000, deviceScaleFactor: 8 }],
];
for (const [what, viewport] of hugeSurfaces) {
  test(`a page ${what} comes up, takes presses and saves its picture, within the budget and its memory`, async () => {
    await withPage({ viewport, query: 'links=1439&rechts=297' }, async (page) => {
      const size = await h.boardSize(page);
      assert.ok(size.width * size.height <= maxDevicePixels, `${size.width} x ${size.height} device pixels`);
      if (what === 'at the budget') assert.deepEqual([size.width, size.height], [7680, 4320]);
      else assert.ok(size.width > 1600 * 4, `drawn at a ratio above 4: ${size.width} across`);
      await h.press(page, h.slotX(1, 1, 6, size.W), h.rowY(1, size.H));
      await h.waitFor(page, () => document.getElementById('Label2').textContent === '298');
      const shown = await savedPicture(page);
      assert.equal(shown.name, 'ranvel-1439-298.png');
      assert.equal(shown.boardDiffers, 0);
      // A new size at the same ratio replaces every picture while the old ones are still held.
      await page.setViewport({ ...viewport, width: viewport.width - 7 });
      await h.waitFor(page, (w) => parseFloat(document.getElementById('board').style.width) === w, viewport.width - 7);
      const again = await savedPicture(page);
      assert.equal(again.boardDiffers, 0);
      assert.equal(again.width, (await h.boardSize(page)).width);
      const bytes = await page.evaluate(() => window.RanvelPage.memoryBytes());
      console.log(`# ${what}: ${size.width} x ${size.height} device pixels, memory ${bytes / 2 ** 20} MiB`);
      assert.ok(bytes <= memoryLimit, `${bytes} bytes of memory`);
    });
  });
}
