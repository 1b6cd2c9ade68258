// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page as a site: installable (its manifest and icons), kept by its service worker so that a
// reload with the server gone still shows a working page, replaced by a new version on the next
// visit; and a run in a tab that is hidden goes on at its pace instead of stalling on the
// browser's throttled timers, the board showing the table as it stands when the tab shows again.

import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as h from './harness.mjs';
import { EngineCannot } from './engines.mjs';

const session = h.session(before, after, assert);
const { test, withPage } = session;
const startViewport = { width: 1008, height: 729, deviceScaleFactor: 1 };

test('installable: the manifest names the program, its colours and icons of 192 and 512 pixels, one maskable; an apple-touch-icon of 180', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    const found = await page.evaluate(async () => {
      const href = (sel) => { const l = document.querySelector(sel); return l && l.href; };
      const manifestUrl = href('link[rel="manifest"]');
      const manifest = await (await fetch(manifestUrl)).json();
      const size = async (url) => {
        const r = await fetch(new URL(url, manifestUrl));
        const b = await createImageBitmap(await r.blob());
        return [r.status, r.headers.get('content-type'), b.width, b.height];
      };
      const icons = [];
      for (const i of manifest.icons) icons.push({ ...i, got: i.type === 'image/png' ? await size(i.src) : null });
      return { manifest, icons, apple: await size(href('link[rel="apple-touch-icon"]')),
               theme: document.querySelector('meta[name="theme-color"]').content };
    });
    const m = found.manifest;
    assert.equal(m.name, 'Rechnung auf den Ranvel');
    assert.ok(m.short_name && m.short_name.length <= 12, 'a short name for the home screen');
    assert.deepEqual([m.start_url, m.display], ['.', 'standalone']);
    assert.match(m.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(m.background_color, /^#[0-9a-f]{6}$/);
    assert.equal(found.theme, m.theme_color);
    for (const i of found.icons.filter((x) => x.got)) {
      const [w, hgt] = i.sizes.split('x').map(Number);
      assert.deepEqual(i.got, [200, 'image/png', w, hgt], `icon ${i.src}`);
    }
    const pngs = found.icons.filter((x) => x.got);
    assert.ok(pngs.some((i) => i.sizes === '192x192' && i.purpose.split(' ').includes('any')));
    assert.ok(pngs.some((i) => i.sizes === '512x512' && i.purpose.split(' ').includes('any')));
    assert.ok(pngs.some((i) => i.sizes === '512x512' && i.purpose.split(' ').includes('maskable')));
    assert.deepEqual(found.apple, [200, 'image/png', 180, 180]);
  });
});

// The page, controlled by its service worker once it has taken over.
async function controlled(page) {
  const supported = await page.evaluate(() => 'serviceWorker' in navigator && window.isSecureContext);
  if (!supported) throw new EngineCannot(session.engine.name, 'run service workers for this page');
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000, polling: 100 });
}
// The registration's workers by state and the kept caches, for a failure's message.
function workers(page) {
  return page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    const w = (x) => x && x.state;
    return { caches: await caches.keys(), controller: !!navigator.serviceWorker.controller,
             installing: r && w(r.installing), waiting: r && w(r.waiting), active: r && w(r.active) };
  });
}
async function visit(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.RanvelPage && window.RanvelPage.stats.firstFrameAt !== null,
                             { timeout: 30000, polling: 100 });
}

test('offline: a new version replaces the old on the next visit, and with the server gone a reload still shows a working page', async () => {
  // A copy of the site of its own, on a server of its own, so that both can change and go.
  const dir = mkdtempSync(path.join(os.tmpdir(), 'ranvel-site-'));
  cpSync(h.site, dir, { recursive: true });
  let server = await h.startServer(session.engine, dir);
  const page = await session.engine.newPage({ viewport: startViewport, server });
  try {
    await visit(page, server.url);
    await controlled(page);

    // A new version: another page and, as the build writes it, another version of the worker.
    const url = server.url;
    const index = path.join(dir, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="ranvel-test" content="new">'));
    const sw = path.join(dir, 'sw.js');
    writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const version = '([^']*)'/, "const version = '$1-new'"));
    const marker = () => page.evaluate(() => document.querySelector('meta[name="ranvel-test"]') !== null);
    await visit(page, url);
    assert.equal(await marker(), false, 'the visit that finds the new version is still served the kept one');
    await page.waitForFunction(() => caches.keys().then((k) => k.length === 1 && k[0].endsWith('-new')),
                               { timeout: 30000, polling: 100 }).catch(async (e) => {
      e.message += '; the workers: ' + JSON.stringify(await workers(page).catch((f) => f.message));
      throw e;
    });
    await visit(page, url);
    assert.equal(await marker(), true, 'the next visit shows the new version');

    await server.stop();
    server = null;
    await visit(page, (await page.evaluate(() => location.href)));
    await h.layBoard(page, '5,0,0,0,0,0,0');
    await h.clickButton(page, h.Elevation);
    await h.idle(page);
    assert.equal(await h.table(page), '0,1,0,0,0,0,0 | 0,0,0,0,0,0,0', 'the page works offline');
    assert.deepEqual((await h.sums(page)).map((s) => s.text), ['5', '0']);
    // Only the browser's own look for a newer worker may fail, with the server gone. (WebKit's
    // console probe, which the tests' server puts into the page, is not in the page that the
    // worker kept in WebKitGTK: there the problems cannot be read after the reload.)
    const problems = (await page.problems()).filter((p) => !/\/sw\.js\b/.test(p));
    if (h.engineName === 'webkit' && problems.length === 1 && /no console probe/.test(problems[0]))
      console.log('# webkit: the kept page has no console probe; its problems are not read');
    else
      assert.deepEqual(problems, []);
  } finally {
    await page.close();
    if (server) await server.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a run in a hidden tab goes on without throttled timers and shows the table as it stands when the tab shows again', async () => {
  await withPage({ viewport: startViewport }, async (page) => {
    if (!page.page || typeof page.page.bringToFront !== 'function')
      throw new EngineCannot(session.engine.name, 'hide a tab behind another');
    await h.layBoard(page, '5,2,5,2,5,2,5');
    const before = await h.pageStats(page);
    await h.clickButton(page, h.Elevation);
    await h.waitFor(page, (n) => window.RanvelPage.stats.frames > n + 50, before.frames);

    const other = await session.engine.newPage({ viewport: startViewport, server: session.server });
    try {
      await other.goto('about:blank');
      await other.page.bringToFront();
      assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
      // Polled by an interval: a hidden page has no refreshes.
      await page.waitForFunction((n) => window.RanvelPage.stats.clicks.length > n, { timeout: 120000, polling: 200 },
                                 before.clicks.length);
      const hidden = await page.evaluate(() => ({ state: document.visibilityState, stats: { ...window.RanvelPage.stats } }));
      assert.equal(hidden.state, 'hidden', 'the run ended while the tab was hidden');
      assert.equal(hidden.stats.clicks.at(-1).frames, 870);
      console.log(`# the run took ${hidden.stats.clicks.at(-1).ms.toFixed(0)} ms for 870 frames, hidden for most of it`);
      assert.ok(hidden.stats.hiddenSteps - before.hiddenSteps > 0, 'the run slept while the tab was hidden');
      assert.equal(hidden.stats.hiddenTimers, 0, 'no sleep waited for a timer that the browser throttles');
    } finally {
      await other.close();
    }
    await page.page.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'visible', { polling: 100 });
    await h.settled(page);
    assert.deepEqual((await h.sums(page)).map((s) => s.text), ['6665', '0']);
    // What the canvas shows is the board drawn anew: no moving counter, no stale part.
    const shown = await h.canvasImage(page);
    await page.setViewport({ ...startViewport, width: startViewport.width + 40 });
    await h.waitFor(page, (w) => parseFloat(document.getElementById('board').style.width) === w, startViewport.width + 40);
    await page.setViewport(startViewport);
    await h.waitFor(page, (w) => parseFloat(document.getElementById('board').style.width) === w, startViewport.width);
    await h.settled(page);
    const d = h.differences(await h.canvasImage(page), shown);
    assert.equal(d.count, 0, `the canvas after the hidden run differs from the board drawn anew: ${JSON.stringify(d.first)}`);
  });
});
