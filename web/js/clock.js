// SPDX-License-Identifier: GPL-3.0-or-later
//
// The clock and the waits: the program's clock, and its sleeps until a deadline, which end early
// when an event arrives. While the page is hidden the browser throttles its timers (to a second
// or more); a sleep then waits in hops through the task queue alone, which are not throttled, and
// a run goes on while nothing is drawn.

// How long before its deadline a sleep asks its timer to end: timers end late by about this
// much, and the rest is waited out in hops through the task queue. In headless Chromium 156 a
// lead of 0.3 ms wakes about twice per 4 ms pause (the address's ?lead= sets another, to measure).
let timerLeadMs = 0.3;
// How close to its deadline a sleep waits it out in a loop on the clock instead. Where the clock
// reads in whole milliseconds (WebKit, Firefox), a deadline falls on a tick of it, and a wake a
// moment after the tick costs a whole millisecond; hops in WebKitGTK come up to a millisecond
// apart. There the last tick is waited for on the clock (an Elevation in WebKitGTK went from
// 1.26 x its floor to 1.12-1.19 x, in Firefox from 1.06 x to 1.02-1.03 x); where it reads finer,
// nothing is (?spin= sets it, to measure).
let spinMs = 0;
let endSleep = null;     // ends the current sleep early

// Monotonic nanoseconds since the page's time origin. The browser rounds the reading (to 0.1 ms
// in Chromium unless the page is cross-origin isolated, to 1 ms in WebKit and Firefox here); the
// program and the sleeps use this one reading.
function nowNs() {
  return Math.round(performance.now() * 1e6);
}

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
  if (document.hidden) stats.hiddenTimers++;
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
      if (document.hidden) stats.hiddenSteps++;
      const leftMs = (deadlineNs - nowNs()) / 1e6;
      if (leftMs <= 0) {
        stats.late[Math.min(stats.late.length - 1, Math.floor(-leftMs * 10))]++;
        finish();
      } else if (leftMs <= spinMs && !document.hidden) {
        stats.spins++;
        while (nowNs() < deadlineNs) { /* the last tick */ }
        step();
      } else if (document.hidden) {
        // A hidden page's timers are throttled: those of postTask and setTimeout everywhere, and
        // Atomics.waitAsync's in Firefox (a hidden run there never ended); hops are not.
        hop(wakeStep);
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

// The step of the clock's reading, in ms: the least of a few, read in a loop (at most a few ms).
function clockTick() {
  let least = Infinity, last = performance.now();
  const end = last + 5;
  for (let steps = 0; steps < 4;) {
    const t = performance.now();
    if (t > end) break;
    if (t === last) continue;
    least = Math.min(least, t - last);
    last = t;
    steps++;
  }
  return least === Infinity ? 0 : least;
}

onAttach(function () {
  stats.waitMode = chooseWaitMode(address.get('wait'));
  const lead = Number(address.get('lead'));
  const tick = clockTick();
  // A clock coarser still (a browser's guard against fingerprinting may round to 16 ms or more)
  // would keep the page in the loop for most of each pause, with no turn for events or refreshes.
  if (tick >= 0.5 && tick <= 2) timerLeadMs = spinMs = tick + 0.3;
  if (lead > 0) timerLeadMs = lead;
  const spin = Number(address.get('spin'));
  if (address.get('spin') !== null && spin >= 0) spinMs = spin;
});

Object.assign(page, { nowNs, sleepUntil });
