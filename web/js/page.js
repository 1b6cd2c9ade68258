// SPDX-License-Identifier: GPL-3.0-or-later
//
// The page side of the program, linked in front of the compiled code (emcc --pre-js), so that it
// shares the module's scope (HEAPU8, HEAPU32, HEAPF64, UTF8ToString, Module).
//
// The program's code runs its animations as plain loops inside a click handler and pauses by
// yielding to the browser (Asyncify): while it sleeps, its stack is unwound and nothing may call
// into it. So every browser event goes through one queue:
//  - while no call into the program is on the way, an event is dispatched at once (web_dispatch);
//    if the handler starts a run, the run goes on asynchronously and the queue waits for it;
//  - while a run sleeps, an event is queued and ends the sleep early; the run's own pumps then
//    take it from the queue (takeEvent) and dispatch it inside the run, on the program's stack.
// The kinds of the events are the program's: it hands them over when it attaches the page. Touch
// points go to the program as they come, and so does the end of the hold timer that it starts;
// the program decides what is a tap and what a hold.
// The program's pictures are shown at the display's refresh: the program reports the damaged
// rectangles of its screen buffer (converted to the canvas's byte order as it reports them), and
// the next animation frame copies those to the canvas, each as last reported. The header's
// buttons, the sums in the footer and the words for screen readers are elements of the page that
// the program sets.

var RanvelPage = (function () {
  'use strict';

  // Kinds of queued events, as the program names them (web::EventKind), from attach() on.
  let kind = null;

  // How long before its deadline a sleep asks its timer to end: timers end late by about this
  // much, and the rest is waited out in hops through the task queue. In headless Chromium 156 a
  // lead of 0.3 ms wakes about twice per 4 ms pause (the page's ?lead= sets another, to measure).
  let timerLeadMs = 0.3;
  // The black footer with the sums below the board, as on the desktop.
  const FOOTER_PX = 72;

  const queue = [];        // [kind, a, b, c, d] each
  let ready = false;       // the program has attached the page
  let busy = false;        // a call into the program is on the way (running, or parked asleep)
  let endSleep = null;     // ends the current sleep early

  const stats = {
    waitMode: '',          // how a sleep waits: 'atomics', 'posttask' or 'timeout'
    sleeps: 0,             // sleeps begun by the program (each one a resume of its stack)
    wakes: 0,              // timer and hop callbacks taken during sleeps
    dispatches: 0,         // calls into the program from the page's queue
    presents: 0,           // animation frames that copied something to the canvas
    firstFrameAt: null,    // performance.now() of the first picture on the canvas
    frames: 0,             // animation frames the program has drawn
    framePoints: null,     // where each frame's moving counter stood, once set to an array
    clicks: [],            // the latest clicks on the buttons: {control, ms, frames} each
    late: new Array(21).fill(0),  // sleeps that ended on the clock, by 0.1 ms of lateness (the last: 2 ms or more)
  };

  // ---- the clock -------------------------------------------------------------------------------

  // Monotonic nanoseconds since the page's time origin. The browser rounds the reading (to 0.1 ms
  // unless the page is cross-origin isolated); the program and the sleeps use this one reading.
  function nowNs() {
    return Math.round(performance.now() * 1e6);
  }

  // ---- waking up near a deadline ---------------------------------------------------------------

  // A hop through a message channel: the next turn of the event loop, with no clamp and no
  // timer nesting behind it.
  const channel = new MessageChannel();
  let hopCallback = null;
  channel.port1.onmessage = function () {
    const f = hopCallback;
    hopCallback = null;
    if (f) f();
  };
  function hop(f) {
    hopCallback = f;
    channel.port2.postMessage(null);
  }

  // Atomics.waitAsync takes a fractional timeout and ends within a few tenths of a millisecond;
  // it needs a shared memory, and a one-page shared WebAssembly memory serves without
  // cross-origin isolation. Elsewhere the timers of postTask or setTimeout round the delay down
  // to whole milliseconds, and the rest is hopped.
  let waitCell = null;
  function chooseWaitMode(wanted) {
    const can = {
      atomics: (function () {
        try {
          if (typeof Atomics.waitAsync !== 'function') return false;
          const memory = new WebAssembly.Memory({ initial: 1, maximum: 1, shared: true });
          waitCell = new Int32Array(memory.buffer, 0, 1);
          Atomics.waitAsync(waitCell, 0, 1, 0);  // throws where waiting is not allowed
          return true;
        } catch (e) {
          waitCell = null;
          return false;
        }
      })(),
      posttask: typeof scheduler === 'object' && typeof scheduler.postTask === 'function',
      timeout: true,
    };
    for (const mode of [wanted, 'atomics', 'posttask', 'timeout'])
      if (mode && can[mode]) return mode;
    return 'timeout';
  }

  function armTimer(ms, f) {
    switch (stats.waitMode) {
    case 'atomics': {
      const r = Atomics.waitAsync(waitCell, 0, 0, ms);
      if (r.async) r.value.then(f); else hop(f);
      break;
    }
    case 'posttask':
      scheduler.postTask(f, { delay: Math.floor(ms) });
      break;
    default:
      // A timer armed inside a timer's callback counts as nested and is clamped to 4 ms after a
      // few levels; a hop first arms it from a fresh task.
      hop(function () { setTimeout(f, Math.floor(ms)); });
    }
  }

  // Resolves once the clock has reached deadlineNs, or earlier when an event arrives.
  function sleepUntil(deadlineNs) {
    stats.sleeps++;
    return new Promise(function (resolve) {
      let done = false;
      function finish() {
        if (done) return;
        done = true;
        endSleep = null;
        if (waitCell) Atomics.notify(waitCell, 0);
        resolve();
      }
      function step() {
        if (done) return;
        const leftMs = (deadlineNs - nowNs()) / 1e6;
        if (leftMs <= 0) {
          stats.late[Math.min(stats.late.length - 1, Math.floor(-leftMs * 10))]++;
          finish();
        } else if (leftMs > timerLeadMs && (stats.waitMode === 'atomics' || leftMs - timerLeadMs >= 1)) {
          armTimer(leftMs - timerLeadMs, wakeStep);
        } else {
          hop(wakeStep);
        }
      }
      function wakeStep() {
        if (done) return;
        stats.wakes++;
        step();
      }
      endSleep = finish;
      if (queue.length > 0) finish(); else step();
    });
  }

  // ---- the event queue -------------------------------------------------------------------------

  function post(eventKind, a, b, c, d) {
    queue.push([eventKind, a || 0, b || 0, c || 0, d || 0]);
    if (endSleep) endSleep(); else drain();
  }

  // Dispatches the queue through the program, unless a call into it is already on the way.
  function drain() {
    if (!ready || busy || queue.length === 0) return;
    busy = true;
    stats.dispatches++;
    let result;
    try {
      result = Module.ccall('web_dispatch', null, [], [], { async: true });
    } catch (e) {
      busy = false;
      throw e;
    }
    Promise.resolve(result).then(function () {
      busy = false;
      drain();
    }, function (e) {
      busy = false;
      console.error('ranvel: ' + (e && e.stack ? e.stack : e));
    });
  }

  // Moves the oldest event into five doubles at ptr; 0 when the queue is empty.
  function takeEvent(ptr) {
    const e = queue.shift();
    if (!e) return 0;
    HEAPF64.set(e, ptr >> 3);
    return 1;
  }

  // ---- the board canvas ------------------------------------------------------------------------

  let canvas = null, context = null;
  // The screen in the canvas's byte order (R, G, B, A), kept up to date by the program.
  let screen = { rgba: 0, width: 0, height: 0, logicalWidth: 0, logicalHeight: 0 };
  let resizeCanvas = false;
  let damage = [];         // [x, y, w, h] in device pixels
  let frameRequested = false;

  function setScreen(rgba, width, height, logicalWidth, logicalHeight) {
    screen = { rgba, width, height, logicalWidth, logicalHeight };
    resizeCanvas = true;
    damage = [[0, 0, width, height]];
    requestPaint();
  }

  // Records a damaged rectangle; near or overlapping ones are merged where that copies little more.
  function showRect(x, y, w, h) {
    const x0 = Math.max(0, x), y0 = Math.max(0, y);
    const x1 = Math.min(screen.width, x + w), y1 = Math.min(screen.height, y + h);
    if (x1 <= x0 || y1 <= y0) return;
    let r = [x0, y0, x1 - x0, y1 - y0];
    for (let i = 0; i < damage.length;) {
      const d = damage[i];
      const ux0 = Math.min(r[0], d[0]), uy0 = Math.min(r[1], d[1]);
      const ux1 = Math.max(r[0] + r[2], d[0] + d[2]), uy1 = Math.max(r[1] + r[3], d[1] + d[3]);
      const union = (ux1 - ux0) * (uy1 - uy0);
      if (union <= 1.5 * (r[2] * r[3] + d[2] * d[3])) {
        r = [ux0, uy0, ux1 - ux0, uy1 - uy0];
        damage.splice(i, 1);
        i = 0;
      } else {
        i++;
      }
    }
    damage.push(r);
    if (damage.length > 32) {
      const all = damage.reduce((u, d) => [Math.min(u[0], d[0]), Math.min(u[1], d[1]),
                                          Math.max(u[2], d[0] + d[2]), Math.max(u[3], d[1] + d[3])],
                                [Infinity, Infinity, 0, 0]);
      damage = [[all[0], all[1], all[2] - all[0], all[3] - all[1]]];
    }
    requestPaint();
  }

  function requestPaint() {
    if (frameRequested || !canvas) return;
    frameRequested = true;
    requestAnimationFrame(paint);
  }

  // An ImageData over the program's copy of the screen; made anew for each refresh, since a
  // growing memory replaces the buffer under it.
  function screenImage() {
    return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, screen.rgba, screen.width * screen.height * 4),
                         screen.width, screen.height);
  }

  // Puts rectangles of the screen on the canvas.
  function copyRects(rects) {
    const image = screenImage();
    for (const r of rects) context.putImageData(image, 0, 0, r[0], r[1], r[2], r[3]);
  }

  function paint() {
    frameRequested = false;
    if (!screen.rgba) return;
    if (resizeCanvas) {
      resizeCanvas = false;
      canvas.width = screen.width;
      canvas.height = screen.height;
      canvas.style.width = screen.logicalWidth + 'px';
      canvas.style.height = screen.logicalHeight + 'px';
    }
    const rects = damage;
    damage = [];
    copyRects(rects);
    if (rects.length > 0) {
      stats.presents++;
      if (stats.firstFrameAt === null) stats.firstFrameAt = performance.now();
    }
  }

  // ---- input -----------------------------------------------------------------------------------

  function logicalPoint(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    const sx = r.width > 0 ? screen.logicalWidth / r.width : 1;
    const sy = r.height > 0 ? screen.logicalHeight / r.height : 1;
    return [(clientX - r.left) * sx, (clientY - r.top) * sy];
  }

  // Every finger on the board goes to the program as it comes down, moves, lifts or is taken over
  // by the browser (a pan), with its pointer id and its logical point; the program makes presses
  // of them. Mouse pointers are left to mousedown.
  function onTouchPointer(touchKind) {
    return function (e) {
      if (e.pointerType !== 'touch') return;
      if (e.type === 'pointerdown') e.preventDefault();   // no emulated mouse events after it
      const p = logicalPoint(e.clientX, e.clientY);
      post(touchKind, e.pointerId, p[0], p[1]);
    };
  }
  function onMouseDown(e) {
    if (e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents) return;
    e.preventDefault();        // no selection, no middle-button scrolling
    if (e.button < 0 || e.button > 2) return;
    const p = logicalPoint(e.clientX, e.clientY);
    post(kind.PRESS, e.button, p[0], p[1]);
  }

  // The program's timer for a touch's hold: once it has run out, the queue takes a HOLD_ELAPSED.
  // Started again or stopped, it forgets its earlier start, also an end of it still in the queue.
  let holdTimer = null;
  function startHoldTimer(ms) {
    stopHoldTimer();
    holdTimer = setTimeout(function () {
      holdTimer = null;
      post(kind.HOLD_ELAPSED);
    }, ms);
  }
  function stopHoldTimer() {
    if (holdTimer !== null) clearTimeout(holdTimer);
    holdTimer = null;
    for (let i = queue.length - 1; i >= 0; i--)
      if (queue[i][0] === kind.HOLD_ELAPSED) queue.splice(i, 1);
  }

  // The logical size available to the board (the window below the header and above the footer)
  // and the device pixel ratio, as one queued event; a newer one replaces one still waiting.
  function postResize() {
    const top = canvas.getBoundingClientRect().top + window.scrollY;
    const width = Math.floor(document.documentElement.clientWidth);
    const height = Math.floor(window.innerHeight - top - FOOTER_PX);
    const ratio = window.devicePixelRatio || 1;
    for (let i = queue.length - 1; i >= 0; i--)
      if (queue[i][0] === kind.RESIZE) queue.splice(i, 1);
    post(kind.RESIZE, 0, width, height, ratio);
  }
  function watchRatio() {
    const m = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    m.addEventListener('change', function () { postResize(); watchRatio(); }, { once: true });
  }

  // kinds: the program's event kinds by name (CLICK, PRESS, RESIZE, TOUCH_BEGAN, TOUCH_MOVED,
  // TOUCH_ENDED, TOUCH_CANCELLED, HOLD_ELAPSED).
  function attach(kinds) {
    kind = Object.freeze(Object.assign({}, kinds));
    canvas = document.getElementById('board');
    context = canvas.getContext('2d', { alpha: false });
    canvas.addEventListener('mousedown', onMouseDown);
    canvas.addEventListener('pointerdown', onTouchPointer(kind.TOUCH_BEGAN));
    canvas.addEventListener('pointermove', onTouchPointer(kind.TOUCH_MOVED));
    canvas.addEventListener('pointerup', onTouchPointer(kind.TOUCH_ENDED));
    canvas.addEventListener('pointercancel', onTouchPointer(kind.TOUCH_CANCELLED));
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    for (const button of document.querySelectorAll('button[data-control]')) {
      const id = Number(button.dataset.control);
      button.addEventListener('click', function () { post(kind.CLICK, id); });
    }
    window.addEventListener('resize', postResize);
    watchRatio();
    const wanted = new URLSearchParams(location.search).get('wait');
    stats.waitMode = chooseWaitMode(wanted);
    const lead = Number(new URLSearchParams(location.search).get('lead'));
    if (lead > 0) timerLeadMs = lead;
    ready = true;
    postResize();
  }

  // ---- header buttons --------------------------------------------------------------------------

  function control(id) {
    return document.querySelector('button[data-control="' + id + '"]');
  }
  function setCaption(id, text) {
    const b = control(id);
    if (b) b.textContent = text;
  }
  function setVisible(id, visible) {
    const b = control(id);
    if (b) b.style.visibility = visible ? 'visible' : 'hidden';
  }
  function setDescription(id, text) {
    const b = control(id);
    if (b) b.setAttribute('aria-description', text);
  }

  // ---- the sums and the words for screen readers ---------------------------------------------

  function sumLabel(index) {
    return document.getElementById(index === 0 ? 'Label1' : 'Label2');
  }
  // The label's left edge in logical pixels, and its text unless text is null.
  function setSum(index, left, text) {
    const l = sumLabel(index);
    if (!l) return;
    l.style.left = left + 'px';
    if (text !== null && l.textContent !== text) l.textContent = text;
  }
  function setSumName(index, text) {
    const l = sumLabel(index);
    if (l) l.setAttribute('aria-label', text);
  }
  function setBoardDescription(text) {
    const d = document.getElementById('board-description');
    if (d && d.textContent !== text) d.textContent = text;
  }

  // ---- what the program reports of its runs ----------------------------------------------------

  function noteFrame(x, y) {
    stats.frames++;
    if (stats.framePoints) stats.framePoints.push([x, y]);
  }
  function noteClick(id, startNs, endNs, frames) {
    stats.clicks.push({ control: id, ms: (endNs - startNs) / 1e6, frames });
    if (stats.clicks.length > 100) stats.clicks.shift();
  }

  // ---- text ------------------------------------------------------------------------------------

  let textCanvas = null, textContext = null;
  const glyphCache = new Map();

  function fontString(family, px, bold, italic) {
    return (italic ? 'italic ' : '') + (bold ? 'bold ' : '') + px + 'px "' + family + '", "DejaVu Sans", sans-serif';
  }
  function textSurface(w, h) {
    if (!textCanvas) {
      textCanvas = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(w, h)
                                                         : document.createElement('canvas');
      textCanvas.width = w;
      textCanvas.height = h;
      textContext = textCanvas.getContext('2d', { willReadFrequently: true });
    }
    if (textCanvas.width < w || textCanvas.height < h) {
      textCanvas.width = Math.max(textCanvas.width, w);
      textCanvas.height = Math.max(textCanvas.height, h);
    }
    return textContext;
  }
  function metrics(text, font) {
    const ctx = textSurface(1, 1);
    ctx.font = font;
    return ctx.measureText(text);
  }
  // The font's ascent and descent in whole pixels, each rounded up as a hinted font reports them.
  function ascent(m) { return Math.ceil(m.fontBoundingBoxAscent); }
  function descent(m) { return Math.ceil(m.fontBoundingBoxDescent); }

  // Width (advance, to the nearest pixel) and height (ascent plus descent of the font).
  function measureText(text, family, px, bold, italic, out) {
    const m = metrics(text, fontString(family, px, bold, italic));
    HEAP32[out >> 2] = Math.round(m.width);
    HEAP32[(out >> 2) + 1] = ascent(m) + descent(m);
  }

  // Glyph coverage of a text: alpha values of a box and where the top left of the text cell lies
  // in it.
  function glyphs(text, family, px, bold, italic) {
    const key = (italic ? 'i' : '') + (bold ? 'b' : 'r') + px + '|' + family + '|' + text;
    let g = glyphCache.get(key);
    if (g) return g;
    const font = fontString(family, px, bold, italic);
    const m = metrics(text, font);
    const left = Math.ceil(m.actualBoundingBoxLeft) + 1;
    const top = Math.ceil(m.actualBoundingBoxAscent) + 1;
    const w = Math.max(1, left + Math.ceil(m.actualBoundingBoxRight) + 1);
    const h = Math.max(1, top + Math.ceil(m.actualBoundingBoxDescent) + 1);
    const ctx = textSurface(w, h);
    ctx.clearRect(0, 0, w, h);
    ctx.font = font;
    ctx.fillStyle = '#000';
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(text, left, top);
    const rgba = ctx.getImageData(0, 0, w, h).data;
    const alpha = new Uint8Array(w * h);
    for (let i = 0; i < alpha.length; i++) alpha[i] = rgba[i * 4 + 3];
    g = { alpha, w, h, originX: left, originY: top - ascent(m) };
    if (glyphCache.size >= 512) glyphCache.clear();
    glyphCache.set(key, g);
    return g;
  }

  // Blends a text into a 0xFFRRGGBB buffer: colour over what is there, coverage as alpha.
  // (x, y) is the top left of the text cell.
  function drawText(ptr, width, height, stride, x, y, text, family, px, bold, italic, color) {
    const g = glyphs(text, family, px, bold, italic);
    const bx = x - g.originX;
    const by = y - g.originY;
    const cr = (color >>> 16) & 0xff, cg = (color >>> 8) & 0xff, cb = color & 0xff;
    const buf = HEAPU32;
    const base = ptr >> 2;
    for (let j = 0; j < g.h; j++) {
      const py = by + j;
      if (py < 0 || py >= height) continue;
      for (let i = 0; i < g.w; i++) {
        const a = g.alpha[j * g.w + i];
        const pxx = bx + i;
        if (a === 0 || pxx < 0 || pxx >= width) continue;
        const at = base + py * stride + pxx;
        const p = buf[at];
        const na = 255 - a;
        const r = ((((p >>> 16) & 0xff) * na + cr * a + 127) / 255) | 0;
        const gg = ((((p >>> 8) & 0xff) * na + cg * a + 127) / 255) | 0;
        const b = (((p & 0xff) * na + cb * a + 127) / 255) | 0;
        buf[at] = (0xff000000 | (r << 16) | (gg << 8) | b) >>> 0;
      }
    }
  }

  return {
    stats, nowNs, sleepUntil, takeEvent, attach, startHoldTimer, stopHoldTimer,
    setScreen, showRect, copyRects, setCaption, setVisible, setDescription,
    setSum, setSumName, setBoardDescription, noteFrame, noteClick,
    measureText, drawText,
  };
})();
