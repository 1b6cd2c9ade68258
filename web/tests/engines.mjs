// SPDX-License-Identifier: GPL-3.0-or-later
//
// The browser engines that the page is tested and measured in, behind one small API:
//  - chromium: /usr/bin/chromium, headless, through puppeteer-core over the DevTools protocol;
//  - firefox:  /usr/bin/firefox-esr, headless, through puppeteer-core over WebDriver BiDi;
//  - webkit:   WebKitGTK's MiniBrowser through WebKitWebDriver (W3C WebDriver, a client of our
//              own below), in an Xvfb of its own, since WebKitGTK has no headless mode.
// puppeteer-core comes from the build tree (RANVEL_NPM_PREFIX) and never downloads a browser: each
// engine is started from its Debian package's executable.
//
// A page of every engine offers the same methods, named as puppeteer names them so that a test
// reads the same in each: goto, title, evaluate, $eval, $$eval, waitForFunction, click(selector),
// mouse.click/move/down/up, touchscreen.tap/touchStart/touchMove/touchEnd, setViewport, viewport,
// emulate(device), screenshot, setCacheEnabled, accessibility.snapshot, close; and two of our own:
// messages() (the console's messages so far, {type, text} each) and problems() (console errors,
// page errors, failed requests and error responses so far, as lines of text).
// Where an engine cannot do what a test asks (touch in WebKitGTK, a device pixel ratio there that
// is not a whole number, changes in a page or makes a window larger than the X screen; the
// accessibility tree outside Chromium), the call throws EngineCannot, which the harness turns into
// a skip of that test in that engine, with the reason printed.
//
// Environment (all optional): RANVEL_CHROMIUM, RANVEL_FIREFOX, RANVEL_WEBKIT_DRIVER,
// RANVEL_WEBKIT_BROWSER (MiniBrowser), RANVEL_XVFB: where each program lies.
// RANVEL_WEBKIT_COMPOSITING=off starts WebKitGTK without its compositor
// (WEBKIT_DISABLE_COMPOSITING_MODE), as on a machine whose GL it cannot use. With no GPU here the
// compositor draws in software (llvmpipe) on the cores the page runs on, so the figures give
// WebKitGTK both ways.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

export const engineNames = ['chromium', 'firefox', 'webkit'];

// What an engine cannot do; a test that meets it is skipped in that engine, not failed.
export class EngineCannot extends Error {
  constructor(engine, what) {
    super(`${engine} cannot ${what}`);
    this.name = 'EngineCannot';
    this.engine = engine;
  }
}

export const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

function loadPuppeteer() {
  const prefix = process.env.RANVEL_NPM_PREFIX && path.resolve(process.env.RANVEL_NPM_PREFIX);
  if (!prefix)
    throw new Error('RANVEL_NPM_PREFIX must name the folder that puppeteer-core is installed in');
  return createRequire(path.join(prefix, 'package.json'))('puppeteer-core');
}

// Phones and tablets as puppeteer knows them (viewport, ratio, touch, user agent), by name.
export function knownDevices() {
  return loadPuppeteer().KnownDevices;
}

// Starts the named engine. Resolves to { name, headScript, newPage({ viewport, server, fresh }),
// close() }: a page opens at the viewport's size, device scale factor and touch; server is the
// serveSite that its pages come from, which must put headScript (if the engine has one) into its
// pages. Pages share the browser's state (its cache, storage, service workers) as the tabs of one
// browser do, unless fresh asks for a page with nothing of the pages before it.
export async function launchEngine(name) {
  switch (name) {
  case 'chromium': return launchChromium();
  case 'firefox': return launchFirefox();
  case 'webkit': return launchWebKit();
  default: throw new Error(`no engine "${name}"; there are ${engineNames.join(', ')}`);
  }
}

// ---- the site, served over http on 127.0.0.1 -----------------------------------------------------

const contentTypes = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.ico': 'image/vnd.microsoft.icon', '.txt': 'text/plain; charset=utf-8',
};

// Serves the files of dir on a free port of 127.0.0.1, as a plain static server does (with
// Last-Modified, an ETag and 304 answers; the ETag holds the size and the modification time to
// the nanosecond, since Last-Modified counts whole seconds and a file the tests rewrite within
// the second of its copy would otherwise count as unchanged). headScript, when given, is served
// as headScriptPath and loaded at the start of every HTML page's head, before anything of the page
// runs (a script of the page's own origin, which a content security policy of 'self' lets run).
// Every answer is logged in server.log as { status, url }. Resolves to { url, log, stop() } once
// it listens.
const headScriptPath = '/.ranvel-tests-probe.js';
export function serveSite(dir, { headScript = null } = {}) {
  const root = path.resolve(dir);
  const log = [];
  const server = http.createServer((req, res) => {
    const answer = (status, headers = {}, body = null) => {
      log.push({ status, url: req.url });
      res.writeHead(status, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return answer(405);
    if (headScript && new URL(req.url, 'http://localhost').pathname === headScriptPath)
      return answer(200, { 'Content-Type': contentTypes['.js'], 'Cache-Control': 'no-store' }, headScript);
    let file;
    try {
      let p = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      if (p.endsWith('/')) p += 'index.html';
      file = path.resolve(root, '.' + p);
    } catch (e) {
      return answer(400);
    }
    if (file !== root && !file.startsWith(root + path.sep)) return answer(403);
    let stat;
    try { stat = statSync(file, { bigint: true }); } catch (e) { return answer(404); }
    if (!stat.isFile()) return answer(404);
    const modified = new Date(Number(stat.mtimeMs / 1000n) * 1000);
    const tag = `"${stat.size.toString(16)}-${stat.mtimeNs.toString(16)}"`;
    const since = Date.parse(req.headers['if-modified-since'] || '');
    const match = req.headers['if-none-match'];
    if (match !== undefined ? match === tag : !Number.isNaN(since) && modified.getTime() <= since)
      return answer(304, { 'Last-Modified': modified.toUTCString(), ETag: tag });
    const type = contentTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
    let body = readFileSync(file);
    if (headScript && type.startsWith('text/html'))
      body = Buffer.from(body.toString('utf8').replace(/<head>/i, (h) => `${h}<script src="${headScriptPath}"></script>`));
    answer(200, { 'Content-Type': type, 'Content-Length': body.length, 'Last-Modified': modified.toUTCString(), ETag: tag },
           body);
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        log,
        stop: () => new Promise((r) => { server.closeAllConnections(); server.close(() => r()); }),
      });
    });
  });
}

// ---- Chromium and Firefox through puppeteer-core ---------------------------------------------------

async function launchChromium() {
  const puppeteer = loadPuppeteer();
  const profile = mkdtempSync(path.join(os.tmpdir(), 'ranvel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.RANVEL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: chromiumFlags,
  });
  return puppeteerEngine('chromium', browser, async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  });
}

async function launchFirefox() {
  const puppeteer = loadPuppeteer();
  // puppeteer makes a fresh profile with its automation preferences (no updates, no telemetry, no
  // first-run pages) and removes it when the browser closes.
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.RANVEL_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
  });
  return puppeteerEngine('firefox', browser, () => browser.close());
}

function puppeteerEngine(name, browser, close) {
  return {
    name,
    browser,
    headScript: null,
    async newPage({ viewport, fresh = false } = {}) {
      const context = fresh ? await browser.createBrowserContext() : null;
      const page = new PuppeteerPage(name, await (context || browser).newPage());
      if (context) page.onClose = () => context.close();
      if (viewport) await page.setViewport(viewport);
      return page;
    },
    close,
  };
}

const puppeteerConsoleTypes = { warning: 'warn' };

class PuppeteerPage {
  constructor(engine, page) {
    this.engine = engine;
    this.page = page;
    this.consoleMessages = [];
    this.problemList = [];
    page.on('console', (m) => {
      const type = puppeteerConsoleTypes[m.type()] || m.type();
      this.consoleMessages.push({ type, text: m.text() });
      if (type === 'error') this.problemList.push('console: ' + m.text());
    });
    page.on('pageerror', (e) => this.problemList.push('page error: ' + (e && e.message)));
    page.on('requestfailed', (r) => this.problemList.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    page.on('response', (r) => { if (r.status() >= 400) this.problemList.push(`HTTP ${r.status()}: ${r.url()}`); });
    this.mouse = page.mouse;
    this.touchscreen = page.touchscreen;
    this.accessibility = {
      snapshot: (options) => {
        if (engine !== 'chromium')
          throw new EngineCannot(engine, 'give the accessibility tree: puppeteer reads it over Chromium\'s DevTools protocol only');
        return page.accessibility.snapshot(options);
      },
    };
  }
  goto(url) { return this.page.goto(url, { waitUntil: 'load' }); }
  title() { return this.page.title(); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  $eval(selector, fn, arg) { return this.page.$eval(selector, fn, arg); }
  $$eval(selector, fn, arg) { return this.page.$$eval(selector, fn, arg); }
  // Resolves to fn's true result, as the WebKit page does (puppeteer gives a handle to it); to
  // true where the result has no JSON form.
  async waitForFunction(fn, options, arg) {
    const handle = await this.page.waitForFunction(fn, options, arg);
    try {
      return await handle.jsonValue();
    } catch (e) {
      return true;
    } finally {
      await handle.dispose();
    }
  }
  click(selector) { return this.page.click(selector); }
  setViewport(viewport) { return this.page.setViewport(viewport); }
  viewport() { return this.page.viewport(); }
  async emulate(device) {
    await this.page.setUserAgent(device.userAgent);
    await this.setViewport(device.viewport);
  }
  screenshot() { return this.page.screenshot(); }
  setCacheEnabled(enabled) { return this.page.setCacheEnabled(enabled); }
  async messages() { return [...this.consoleMessages]; }
  async problems() { return [...this.problemList]; }
  async close() {
    await this.page.close();
    if (this.onClose) await this.onClose();
  }
}

// ---- WebKitGTK through WebKitWebDriver --------------------------------------------------------

// Collects what the page writes to its console and the errors it meets, from before its first
// script on: classic WebDriver has no channel for them, so the site's pages load this script at
// the start of their head (serveSite's headScript) when the engine is WebKit.
const webkitProbe = `(function () {
  var messages = [], problems = [];
  window.__ranvelProbe = { messages: messages, problems: problems };
  ['log', 'info', 'warn', 'error', 'debug'].forEach(function (type) {
    var original = console[type];
    console[type] = function () {
      var text = Array.prototype.map.call(arguments, String).join(' ');
      messages.push({ type: type, text: text });
      if (type === 'error') problems.push('console: ' + text);
      return original.apply(console, arguments);
    };
  });
  addEventListener('error', function (e) {
    var t = e.target;
    if (t && t !== window && t.tagName) problems.push('request failed: ' + (t.src || t.href));
    else problems.push('page error: ' + e.message);
  }, true);
  addEventListener('unhandledrejection', function (e) {
    problems.push('page error: ' + (e.reason && e.reason.message ? e.reason.message : e.reason));
  });
})();`;

// Processes this run started; killed if the run ends without closing them.
const children = new Set();
process.on('exit', () => { for (const c of children) if (c.exitCode === null) c.kill('SIGKILL'); });
function track(child) {
  children.add(child);
  child.on('exit', () => children.delete(child));
  return child;
}
function stopChild(child, ms = 5000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(() => child.kill('SIGKILL'), ms);
    child.once('exit', () => { clearTimeout(timer); resolve(); });
    child.kill('SIGTERM');
  });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findMiniBrowser() {
  if (process.env.RANVEL_WEBKIT_BROWSER) return process.env.RANVEL_WEBKIT_BROWSER;
  for (const dir of readdirSync('/usr/lib')) {
    const candidate = path.join('/usr/lib', dir, 'webkit2gtk-4.1', 'MiniBrowser');
    if (existsSync(candidate)) return candidate;
  }
  throw new Error('no WebKitGTK MiniBrowser under /usr/lib/*/webkit2gtk-4.1 (Debian\'s libwebkit2gtk-4.1-0)');
}

// The X server's screen in device pixels: room for a window of 3840 x 2160 and more at ratio 2
// (the page's largest picture) with the browser's tool bar. A window larger than the screen is
// not shown: a page of WebKitGTK at GDK_SCALE 8 under Xvfb did not get through one test in ten
// minutes here.
const xScreen = [7680, 4800];
// The height of MiniBrowser's tool bar above the viewport, about, before a window has told it.
const toolBarHeight = 40;

// An X server of our own, on the first free display.
async function startXvfb() {
  const child = track(spawn(process.env.RANVEL_XVFB || 'Xvfb',
                            ['-displayfd', '3', '-screen', '0', `${xScreen[0]}x${xScreen[1]}x24`, '-nolisten', 'tcp'],
                            { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] }));
  let errors = '';
  child.stderr.on('data', (d) => { errors += d; });
  const display = await new Promise((resolve, reject) => {
    let out = '';
    child.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve(':' + out.trim());
    });
    child.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${errors}`)));
    child.on('error', reject);
  });
  return { child, display };
}

async function startWebKitDriver(display) {
  for (let attempt = 0; attempt < 5; attempt++) {
    const port = await freePort();
    const env = { ...process.env, DISPLAY: display, GDK_BACKEND: 'x11' };
    delete env.WAYLAND_DISPLAY;
    const child = track(spawn(process.env.RANVEL_WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`],
                              { env, stdio: ['ignore', 'ignore', 'pipe'] }));
    let errors = '';
    child.stderr.on('data', (d) => { errors += d; });
    const base = `http://127.0.0.1:${port}`;
    for (let i = 0; i < 100 && child.exitCode === null; i++) {
      try {
        const r = await fetch(base + '/status');
        if ((await r.json()).value?.ready) return { child, base };
      } catch (e) { /* not listening yet */ }
      await sleep(100);
    }
    await stopChild(child);
    if (attempt === 4) throw new Error('WebKitWebDriver did not come up: ' + errors);
  }
}

async function launchWebKit() {
  const xvfb = await startXvfb();
  const miniBrowser = findMiniBrowser();
  const compositing = process.env.RANVEL_WEBKIT_COMPOSITING === 'off' ? ['WEBKIT_DISABLE_COMPOSITING_MODE=1'] : [];
  // A browser (a WebDriver session) takes its device pixel ratio from GDK_SCALE as it starts (env
  // sets it for the browser alone), so there is one browser per ratio, and a page is a window of
  // it: a new window takes about a second, a new browser several. The browser's first window
  // stays open and empty, since closing a session's last window ends the session. WebKitWebDriver
  // keeps one session at a time, so each browser has a driver of its own.
  const drivers = new Set();
  const startBrowser = async (ratio) => {
    const driver = await startWebKitDriver(xvfb.display);
    drivers.add(driver);
    const end = async () => { await stopChild(driver.child); drivers.delete(driver); };
    try {
      const session = await WebDriverSession.create(driver.base, {
        'webkitgtk:browserOptions': { binary: '/usr/bin/env', args: [`GDK_SCALE=${ratio}`, ...compositing, miniBrowser, '--automation'] },
      });
      session.end = async () => { await session.command('DELETE', '').catch(() => {}); await end(); };
      // As long as puppeteer waits for a command by default.
      await session.command('POST', '/timeouts', { script: 180000, pageLoad: 120000 });
      session.current = session.home = await session.command('GET', '/window');
      return session;
    } catch (e) {
      await end();
      throw e;
    }
  };
  const browsers = new Map();        // ratio -> promise of its session
  const browserFor = (ratio) => {
    if (!browsers.has(ratio)) {
      const started = startBrowser(ratio);
      started.catch(() => browsers.delete(ratio));
      browsers.set(ratio, started);
    }
    return browsers.get(ratio);
  };
  const pages = new Set();
  return {
    name: 'webkit',
    headScript: webkitProbe,
    async newPage({ viewport, server, fresh = false } = {}) {
      const ratio = (viewport && viewport.deviceScaleFactor) || 1;
      checkWebKitViewport(viewport);
      let window;
      if (fresh) {
        const session = await startBrowser(ratio);
        window = new WebDriverWindow(session, session.current, () => session.end());
      } else {
        const session = await browserFor(ratio);
        const { handle } = await session.exclusive(() => session.command('POST', '/window/new', { type: 'window' }));
        window = new WebDriverWindow(session, handle, null);
      }
      const page = new WebKitPage(window, ratio, server);
      pages.add(page);
      page.onClose = () => pages.delete(page);
      try {
        if (viewport) await page.setViewport(viewport);
      } catch (e) {
        await page.close();
        throw e;
      }
      return page;
    },
    async close() {
      for (const page of [...pages]) await page.close().catch(() => {});
      for (const started of browsers.values()) {
        const session = await started.catch(() => null);
        if (session) await session.end();
      }
      for (const driver of [...drivers]) await stopChild(driver.child);
      await stopChild(xvfb.child);
    },
  };
}

function checkWebKitViewport(viewport, ratio = null) {
  if (!viewport) return;
  const r = viewport.deviceScaleFactor || 1;
  if (!Number.isInteger(r))
    throw new EngineCannot('webkit', `show a device pixel ratio of ${r}: WebKitGTK takes a whole-number ratio from GDK_SCALE`);
  if (ratio !== null && r !== ratio)
    throw new EngineCannot('webkit', `change a page's device pixel ratio (${ratio} to ${r}): WebKitGTK takes it from GDK_SCALE as the browser starts`);
  if (viewport.hasTouch)
    throw new EngineCannot('webkit', 'emulate touch: WebKitGTK\'s WebDriver turns touch actions into mouse events');
  if (viewport.isMobile)
    throw new EngineCannot('webkit', 'emulate a mobile device\'s viewport');
  const device = [viewport.width * r, (viewport.height + toolBarHeight) * r];
  if (device[0] > xScreen[0] || device[1] > xScreen[1])
    throw new EngineCannot('webkit', `show a window of ${device[0]} x ${device[1]} device pixels: the tests' X screen ` +
                                     `is ${xScreen[0]} x ${xScreen[1]}`);
}

// A minimal W3C WebDriver client over fetch: one session, its commands in turn.
class WebDriverSession {
  static async create(base, capabilities) {
    const r = await fetch(base + '/session', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ capabilities: { alwaysMatch: capabilities } }),
    });
    const body = await r.json();
    if (!r.ok) throw new Error(`WebDriver new session: ${body.value?.error}: ${body.value?.message}`);
    return new WebDriverSession(base, body.value.sessionId);
  }
  constructor(base, id) {
    this.base = `${base}/session/${id}`;
    this.current = null;       // the window that commands go to
    this.home = null;          // the first window, kept open
    this.turn = Promise.resolve();
  }
  // Runs f once every f before it has ended: the windows of a session take turns.
  exclusive(f) {
    const result = this.turn.then(f, f);
    this.turn = result.catch(() => {});
    return result;
  }
  async command(method, what, body) {
    const r = await fetch(this.base + what, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await r.json();
    if (!r.ok) {
      const e = new Error(`${answer.value?.error}: ${answer.value?.message}`);
      e.webdriverError = answer.value?.error;
      throw e;
    }
    return answer.value;
  }
}

// A window of a session: its commands go to it, in turn with the session's other windows.
// closeSession, when given, ends the session as the window closes (a browser of its own).
class WebDriverWindow {
  constructor(session, handle, closeSession) {
    this.session = session;
    this.handle = handle;
    this.closeSession = closeSession;
  }
  command(method, what, body) {
    return this.session.exclusive(async () => {
      if (this.session.current !== this.handle) {
        await this.session.command('POST', '/window', { handle: this.handle });
        this.session.current = this.handle;
      }
      return this.session.command(method, what, body);
    });
  }
  close() {
    if (this.closeSession) return this.closeSession();
    return this.session.exclusive(async () => {
      await this.session.command('POST', '/window', { handle: this.handle });
      this.session.current = this.handle;
      await this.session.command('DELETE', '/window');
      // New windows are opened from an open one.
      await this.session.command('POST', '/window', { handle: this.session.home });
      this.session.current = this.session.home;
    });
  }
}

const elementKey = 'element-6066-11e4-a52e-4f735466cecf';
const webdriverButtons = { left: 0, middle: 1, right: 2 };

// The text of a script that calls the function fn (its source) with the command's arguments and
// returns what it returns; WebDriver waits for a promise.
function callScript(fn) {
  return `return (${fn.toString()}).apply(null, arguments);`;
}

class WebKitPage {
  constructor(window, ratio, server) {
    this.engine = 'webkit';
    this.window = window;      // a WebDriverWindow
    this.ratio = ratio;
    this.currentViewport = null;
    this.chrome = null;        // the window's size beyond its viewport: [width, height]
    // The log of the server that the page is loaded from: its error answers are the page's.
    this.server = server || null;
    this.serverLogStart = server ? server.log.length : 0;
    const pointer = (actions) => this.window.command('POST', '/actions', {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
    });
    const move = (x, y) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 });
    const button = (options) => webdriverButtons[(options && options.button) || 'left'];
    this.mouse = {
      click: (x, y, options) => pointer([move(x, y), { type: 'pointerDown', button: button(options) },
                                         { type: 'pointerUp', button: button(options) }]),
      move: (x, y) => pointer([move(x, y)]),
      down: (options) => pointer([{ type: 'pointerDown', button: button(options) }]),
      up: (options) => pointer([{ type: 'pointerUp', button: button(options) }]),
    };
    const cannotTouch = () => { throw new EngineCannot('webkit', 'touch: WebKitGTK\'s WebDriver turns touch actions into mouse events'); };
    this.touchscreen = { tap: cannotTouch, touchStart: cannotTouch, touchMove: cannotTouch, touchEnd: cannotTouch };
    this.accessibility = {
      snapshot: () => { throw new EngineCannot('webkit', 'give the accessibility tree: WebDriver has no command for it'); },
    };
  }

  async goto(url) {
    if (this.server) this.serverLogStart = this.server.log.length;
    await this.window.command('POST', '/url', { url });
  }
  title() { return this.window.command('GET', '/title'); }
  evaluate(fn, arg) {
    return this.window.command('POST', '/execute/sync',
                                { script: callScript(fn), args: arg === undefined ? [] : [arg] });
  }
  $eval(selector, fn, arg) {
    return this.window.command('POST', '/execute/sync', {
      script: `const [selector, ...rest] = arguments;
               const e = document.querySelector(selector);
               if (!e) throw new Error('no element matches ' + selector);
               return (${fn.toString()})(e, ...rest);`,
      args: arg === undefined ? [selector] : [selector, arg],
    });
  }
  $$eval(selector, fn, arg) {
    return this.window.command('POST', '/execute/sync', {
      script: `const [selector, ...rest] = arguments;
               return (${fn.toString()})(Array.from(document.querySelectorAll(selector)), ...rest);`,
      args: arg === undefined ? [selector] : [selector, arg],
    });
  }
  // Polls fn(arg) in the page at every refresh of the display (or every `polling` ms) until it
  // returns something true, and resolves to that.
  waitForFunction(fn, { timeout = 30000, polling = 'raf' } = {}, arg) {
    return this.window.command('POST', '/execute/sync', {
      script: `const [timeout, polling, ...rest] = arguments;
               const f = (${fn.toString()});
               const end = performance.now() + timeout;
               const next = (g) => (polling === 'raf' ? requestAnimationFrame(() => g()) : setTimeout(g, polling));
               return new Promise((resolve, reject) => {
                 const check = () => {
                   Promise.resolve().then(() => f(...rest)).then((v) => {
                     if (v) resolve(v);
                     else if (timeout > 0 && performance.now() > end) reject(new Error('waiting failed: ' + timeout + ' ms exceeded'));
                     else next(check);
                   }, reject);
                 };
                 check();
               });`,
      args: arg === undefined ? [timeout, polling] : [timeout, polling, arg],
    });
  }
  async click(selector) {
    const found = await this.window.command('POST', '/element', { using: 'css selector', value: selector });
    await this.window.command('POST', `/element/${found[elementKey]}/click`, {});
  }

  // Sizes the window so that its viewport is width x height.
  async setViewport(viewport) {
    checkWebKitViewport(viewport, this.ratio);
    const { width, height } = viewport;
    const inner = () => this.window.command('POST', '/execute/sync',
                                             { script: 'return [innerWidth, innerHeight]', args: [] });
    let got;
    for (let attempt = 0; attempt < 3; attempt++) {
      const [cw, ch] = this.chrome || [0, 0];
      await this.window.command('POST', '/window/rect', { x: 0, y: 0, width: width + cw, height: height + ch });
      // The new size reaches the page with its next layout.
      for (let i = 0; i < 20; i++) {
        got = await inner();
        if (got[0] === width && got[1] === height) break;
        await sleep(25);
      }
      if (got[0] === width && got[1] === height) break;
      const rect = await this.window.command('GET', '/window/rect');
      this.chrome = [rect.width - got[0], rect.height - got[1]];
    }
    if (got[0] !== width || got[1] !== height)
      throw new EngineCannot('webkit', `show a ${width} x ${height} viewport: its window gives ${got[0]} x ${got[1]}`);
    this.currentViewport = { ...viewport };
  }
  viewport() { return this.currentViewport && { ...this.currentViewport }; }
  async emulate(device) {
    if (device.userAgent)
      throw new EngineCannot('webkit', 'take another user agent over WebDriver');
    await this.setViewport(device.viewport);
  }
  async screenshot() {
    return Buffer.from(await this.window.command('GET', '/screenshot'), 'base64');
  }
  // A fresh page is a browser of its own with an ephemeral store: nothing is cached for it.
  async setCacheEnabled(enabled) {
    if (!enabled && !this.window.closeSession)
      throw new EngineCannot('webkit', 'turn off the cache of a page in a shared browser over WebDriver (a fresh page has none)');
  }

  async probe() {
    return this.evaluate(() => {
      const p = window.__ranvelProbe;
      return p ? { messages: p.messages, problems: p.problems } : null;
    });
  }
  async messages() {
    const p = await this.probe();
    if (!p) throw new Error('the page has no console probe: load it from serveSite with the engine\'s headScript');
    return p.messages;
  }
  async problems() {
    const p = await this.probe();
    const list = p ? [...p.problems] : ['the page has no console probe'];
    if (this.server)
      for (const { status, url } of this.server.log.slice(this.serverLogStart))
        if (status >= 400) list.push(`HTTP ${status}: ${new URL(url, this.server.url)}`);
    return list;
  }
  async close() {
    if (this.closed) return;
    this.closed = true;
    if (this.onClose) this.onClose();
    await this.window.close().catch(() => {});
  }
}
