// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the page counts for its tests and figures: a few counters that cost nothing a frame, and
// what only a test switches on (setting stats.framePoints to an array records every frame's
// point). The program reports its frames and its clicks here; tests may also replace
// startHoldTimer/stopHoldTimer on RanvelPage, which the program calls through it.

const stats = {
  waitMode: '',          // how a sleep waits: 'atomics', 'posttask' or 'timeout'
  sleeps: 0,             // sleeps begun by the program (each one a resume of its stack)
  wakes: 0,              // timer and hop callbacks taken during sleeps
  spins: 0,              // sleeps that waited out their last tick in a loop on the clock
  hiddenSteps: 0,        // looks at the clock during sleeps while the page was hidden
  hiddenTimers: 0,       // timers armed while the page was hidden (which the browser throttles)
  dispatches: 0,         // calls into the program from the page's queue
  presents: 0,           // animation frames that showed damage
  presentMs: 0,          // time the page's script spent presenting, in ms
  firstFrameAt: null,    // performance.now() of the first picture on the canvas
  frames: 0,             // animation frames the program has drawn
  framePoints: null,     // where each frame's moving counter stood, once set to an array
  clicks: [],            // the latest clicks on the buttons: {control, ms, frames} each
  late: new Array(21).fill(0),  // sleeps that ended on the clock, by 0.1 ms of lateness (the last: 2 ms or more)
};

function noteFrame(x, y) {
  stats.frames++;
  if (stats.framePoints) stats.framePoints.push([x, y]);
}
function noteClick(id, startNs, endNs, frames) {
  stats.clicks.push({ control: id, ms: (endNs - startNs) / 1e6, frames });
  if (stats.clicks.length > 100) stats.clicks.shift();
}

Object.assign(page, { stats, noteFrame, noteClick });
