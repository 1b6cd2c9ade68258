// SPDX-License-Identifier: GPL-3.0-or-later
//
// Presses on the board. Mouse presses go to the program as presses at their logical point; touch
// points go to the program as they come, and so does the end of the hold timer that it starts:
// the program decides what is a tap and what a hold. (Keys have a file of their own.)

// The logical point under a point of the window: the canvas's CSS size is the board's logical
// size, whatever its device size.
function logicalPoint(clientX, clientY) {
  const r = canvas.getBoundingClientRect();
  const sx = r.width > 0 ? shown.logicalWidth / r.width : 1;
  const sy = r.height > 0 ? shown.logicalHeight / r.height : 1;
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

// A timer for a touch's hold: once it has run out, the queue takes an event of the named kind.
// Started again or stopped, it forgets its earlier start, also an end of it still in the queue.
function holdTimer(kindName) {
  let timer = null;
  function stop() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    dropQueued(kind[kindName]);
  }
  function start(ms) {
    stop();
    timer = setTimeout(function () {
      timer = null;
      post(kind[kindName]);
    }, ms);
  }
  return { start, stop };
}

// The program's timer for a touch's hold on the board.
const boardHold = holdTimer('HOLD_ELAPSED');
function startHoldTimer(ms) { boardHold.start(ms); }
function stopHoldTimer() { boardHold.stop(); }

onAttach(function () {
  canvas.addEventListener('mousedown', onMouseDown);
  canvas.addEventListener('pointerdown', onTouchPointer(kind.TOUCH_BEGAN));
  canvas.addEventListener('pointermove', onTouchPointer(kind.TOUCH_MOVED));
  canvas.addEventListener('pointerup', onTouchPointer(kind.TOUCH_ENDED));
  canvas.addEventListener('pointercancel', onTouchPointer(kind.TOUCH_CANCELLED));
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
});

Object.assign(page, { startHoldTimer, stopHoldTimer });
