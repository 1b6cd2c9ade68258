// SPDX-License-Identifier: GPL-3.0-or-later
//
// Taps and holds on the black footer below the board: a click of the left mouse button goes to
// the program as a FOOTER_CLICK; fingers go to it as they come, as touch points of the footer,
// and so does the end of the footer's hold timer: the program tells a tap (going on after a step)
// from a hold (hiding or showing the sums) by the rule it has for the board.

let footerElement = null;

function footerPoint(e) {
  const r = footerElement.getBoundingClientRect();
  return [e.clientX - r.left, e.clientY - r.top];
}

function onFooterPointer(touchKind) {
  return function (e) {
    if (e.pointerType !== 'touch') return;
    if (e.type === 'pointerdown') e.preventDefault();   // no emulated mouse events after it
    const p = footerPoint(e);
    post(touchKind, e.pointerId, p[0], p[1], kind.FOOTER_AREA);
  };
}

function onFooterMouseDown(e) {
  if (e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents) return;
  e.preventDefault();        // no selection of the sums
  if (e.button === 0) post(kind.FOOTER_CLICK);
}

// The program's timer for a touch's hold on the footer (input.js).
const footerHold = holdTimer('FOOTER_HOLD_ELAPSED');
function startFooterHoldTimer(ms) { footerHold.start(ms); }
function stopFooterHoldTimer() { footerHold.stop(); }

onAttach(function () {
  footerElement = document.getElementById('Panel5');
  footerElement.addEventListener('mousedown', onFooterMouseDown);
  footerElement.addEventListener('pointerdown', onFooterPointer(kind.TOUCH_BEGAN));
  footerElement.addEventListener('pointermove', onFooterPointer(kind.TOUCH_MOVED));
  footerElement.addEventListener('pointerup', onFooterPointer(kind.TOUCH_ENDED));
  footerElement.addEventListener('pointercancel', onFooterPointer(kind.TOUCH_CANCELLED));
  footerElement.addEventListener('contextmenu', function (e) { e.preventDefault(); });
});

Object.assign(page, { startFooterHoldTimer, stopFooterHoldTimer });
