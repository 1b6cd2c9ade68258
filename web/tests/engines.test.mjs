// SPDX-License-Identifier: GPL-3.0-or-later
//
// The engine layer itself, in the engine that RANVEL_ENGINE names: what the page tests rely on
// must hold alike in each engine, above all that a page's problems reach the tests (a probe that
// lost them would let every page test pass on a broken page). A small page of its own, served
// as the site is.

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchEngine, serveSite, EngineCannot } from './engines.mjs';

const engineName = process.env.RANVEL_ENGINE || 'chromium';
let engine, server, dir;

before(async () => {
  dir = mkdtempSync(path.join(os.tmpdir(), 'ranvel-engine-test-'));
  // Notes every press with its button and client point; on request, it logs, fails and asks for
  // a file that is not there.
  writeFileSync(path.join(dir, 'index.html'), `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Probe</title><link rel="icon" href="data:,"></head>
<body style="margin: 0; height: 2000px">
<script>
  window.presses = [];
  addEventListener('mousedown', (e) => presses.push([e.button, e.clientX, e.clientY]));
  addEventListener('contextmenu', (e) => e.preventDefault());
  if (location.search === '?fail') {
    console.log('plain words');
    console.warn('a warning');
    console.error('an error');
    setTimeout(() => { throw new Error('thrown later'); }, 0);
    const img = document.createElement('img');
    img.src = 'missing.png';
    document.body.appendChild(img);
  }
</script>
</body></html>`);
  engine = await launchEngine(engineName);
  server = await serveSite(dir, { headScript: engine.headScript });
});
after(async () => {
  if (engine) await engine.close();
  if (server) await server.stop();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

async function withPage(viewport, query, body) {
  const page = await engine.newPage({ viewport, server });
  try {
    await page.goto(server.url + query);
    await body(page);
  } finally {
    await page.close();
  }
}

test('a page\'s console messages, errors and failed requests reach the test; a quiet page has none', async () => {
  await withPage({ width: 800, height: 600, deviceScaleFactor: 1 }, '?fail', async (page) => {
    await page.waitForFunction(() => document.querySelector('img').complete);
    let problems;
    // The thrown error and the failed request arrive on their own time.
    for (let i = 0; i < 100; i++) {
      problems = await page.problems();
      if (problems.some((p) => /thrown later/.test(p)) && problems.some((p) => /missing\.png/.test(p))) break;
      await new Promise((r) => setTimeout(r, 50));
    }
    assert.ok(problems.some((p) => p === 'console: an error'), JSON.stringify(problems));
    assert.ok(problems.some((p) => /^page error: .*thrown later/.test(p)), JSON.stringify(problems));
    assert.ok(problems.some((p) => /missing\.png/.test(p)), JSON.stringify(problems));
    assert.ok(!problems.some((p) => /plain words|a warning/.test(p)), 'only errors are problems');
    const messages = await page.messages();
    for (const [type, text] of [['log', 'plain words'], ['warn', 'a warning'], ['error', 'an error']])
      assert.ok(messages.some((m) => m.type === type && m.text === text), `${type}: ${JSON.stringify(messages)}`);
  });
  await withPage({ width: 800, height: 600, deviceScaleFactor: 1 }, '', async (page) => {
    assert.equal(await page.title(), 'Probe');
    assert.deepEqual(await page.problems(), []);
  });
});

// [viewport, what the page then reports]
const viewports = [
  [{ width: 1008, height: 729, deviceScaleFactor: 1 }, [1008, 729, 1]],
  [{ width: 640, height: 480, deviceScaleFactor: 2 }, [640, 480, 2]],
];

test('a page opens at the viewport and device pixel ratio asked for; a screenshot has its device pixels', async () => {
  for (const [viewport, want] of viewports) {
    await withPage(viewport, '', async (page) => {
      assert.deepEqual(await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio]), want);
      assert.deepEqual(page.viewport(), viewport);
      const png = await page.screenshot();
      assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)],
                       [viewport.width * viewport.deviceScaleFactor, viewport.height * viewport.deviceScaleFactor]);
    });
  }
});

test('evaluate, $eval, $$eval and waitForFunction pass their argument and return the result', async () => {
  await withPage({ width: 800, height: 600, deviceScaleFactor: 1 }, '', async (page) => {
    assert.deepEqual(await page.evaluate((a) => a.map((x) => x * 2), [1, 2, 3]), [2, 4, 6]);
    assert.equal(await page.evaluate(async () => new Promise((r) => setTimeout(() => r('later'), 10))), 'later');
    assert.equal(await page.$eval('body', (b, suffix) => b.tagName + suffix, '!'), 'BODY!');
    assert.equal(await page.$$eval('script, title', (all) => all.length), engine.headScript ? 3 : 2);
    await page.evaluate(() => setTimeout(() => { window.ready = 7; }, 30));
    assert.equal(await page.waitForFunction((n) => window.ready === n && window.ready, { polling: 'raf' }, 7), 7);
    await assert.rejects(page.waitForFunction(() => false, { timeout: 100 }));
  });
});

test('pages share the browser\'s storage as tabs do; a fresh page has nothing of the pages before it', async () => {
  await withPage({ width: 800, height: 600, deviceScaleFactor: 1 }, '', async (page) => {
    await page.evaluate(() => localStorage.setItem('mark', 'set'));
  });
  await withPage({ width: 640, height: 480, deviceScaleFactor: 1 }, '', async (page) => {
    assert.equal(await page.evaluate(() => localStorage.getItem('mark')), 'set');
  });
  const fresh = await engine.newPage({ viewport: { width: 800, height: 600, deviceScaleFactor: 1 }, server, fresh: true });
  try {
    await fresh.goto(server.url);
    assert.equal(await fresh.evaluate(() => localStorage.getItem('mark')), null);
    await fresh.setCacheEnabled(false);
  } finally {
    await fresh.close();
  }
});

test('mouse presses land at their point with their button', async () => {
  await withPage({ width: 800, height: 600, deviceScaleFactor: 1 }, '', async (page) => {
    await page.mouse.click(10, 20);
    await page.mouse.click(300, 200, { button: 'middle' });
    await page.mouse.click(799, 599, { button: 'right' });
    assert.deepEqual(await page.evaluate(() => presses), [[0, 10, 20], [1, 300, 200], [2, 799, 599]]);
  });
});

test('what an engine cannot do is said as EngineCannot, and what it can is done', async () => {
  const touch = { width: 800, height: 600, deviceScaleFactor: 1, hasTouch: true };
  if (engineName === 'webkit') {
    await assert.rejects(engine.newPage({ viewport: touch, server }), EngineCannot);
    await assert.rejects(engine.newPage({ viewport: { width: 800, height: 600, deviceScaleFactor: 1.5 }, server }),
                         EngineCannot);
    await withPage({ width: 800, height: 600, deviceScaleFactor: 1 }, '', async (page) => {
      await assert.rejects(page.setViewport({ width: 800, height: 600, deviceScaleFactor: 2 }), EngineCannot);
      assert.throws(() => page.touchscreen.tap(10, 10), EngineCannot);
      assert.throws(() => page.accessibility.snapshot(), EngineCannot);
    });
    return;
  }
  await withPage(touch, '', async (page) => {
    await page.evaluate(() => {
      window.touches = [];
      addEventListener('pointerdown', (e) => touches.push([e.pointerType, e.clientX, e.clientY]));
    });
    await page.touchscreen.tap(50, 60);
    assert.deepEqual(await page.waitForFunction(() => window.touches.length > 0 && window.touches), [['touch', 50, 60]]);
    if (engineName === 'chromium')
      assert.equal((await page.accessibility.snapshot()).name, 'Probe');
    else
      assert.throws(() => page.accessibility.snapshot(), EngineCannot);
  });
});
