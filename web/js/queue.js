// SPDX-License-Identifier: GPL-3.0-or-later
//
// The event queue. The program's code runs its animations as plain loops inside a click handler
// and pauses by yielding to the browser (Asyncify): while it sleeps, its stack is unwound and
// nothing may call into it. So every browser event goes through this one queue:
//  - while no call into the program is on the way, an event is dispatched at once (web_dispatch);
//    if the handler starts a run, the run goes on asynchronously and the queue waits for it;
//  - while a run sleeps, an event is queued and ends the sleep early; the run's own pumps then
//    take it from the queue (takeEvent) and dispatch it inside the run, on the program's stack.
// The kinds of the events are the program's: it hands them over when it attaches the page.

// Kinds of queued events, as the program names them (web::EventKind), from attach() on.
let kind = null;
const queue = [];        // [kind, a, b, c, d] each
let ready = false;       // the program has attached the page
let busy = false;        // a call into the program is on the way (running, or parked asleep)

function post(eventKind, a, b, c, d) {
  queue.push([eventKind, a || 0, b || 0, c || 0, d || 0]);
  if (endSleep) endSleep(); else drain();
}

// Takes every queued event of this kind out of the queue (a newer one replaces it, or it is void).
function dropQueued(eventKind) {
  for (let i = queue.length - 1; i >= 0; i--)
    if (queue[i][0] === eventKind) queue.splice(i, 1);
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

// kinds: the program's event kinds by name (CLICK, PRESS, RESIZE, TOUCH_BEGAN, TOUCH_MOVED,
// TOUCH_ENDED, TOUCH_CANCELLED, HOLD_ELAPSED). Each file's part of the page is hooked up in the
// order the files are linked; then the queue opens.
function attach(kinds) {
  kind = Object.freeze(Object.assign({}, kinds));
  for (const step of attachSteps) step(kind);
  ready = true;
  drain();
}

Object.assign(page, { takeEvent, attach });
