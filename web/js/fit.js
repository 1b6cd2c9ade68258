// SPDX-License-Identifier: GPL-3.0-or-later
//
// The board's room on the screen: the width of the window and the height between the header and
// the black footer, in logical (CSS) pixels, with the device pixel ratio. The program lays the
// board out in that room, and below the least working board it scales the whole board down to
// it, so that the board, the header's buttons and both sums are on the screen without scrolling,
// on a phone as on a classroom display. The room is read from the visual viewport at the page's
// own scale (so that a pinch zoom does not shrink the board), and read anew whenever it can have
// changed: a new window size, a turned device, the browser's bars coming or going, a new ratio.

// The black footer with the sums below the board, as on the desktop.
const FOOTER_PX = 72;

// The layout viewport's size in CSS pixels as the visual viewport reports it: its size times its
// scale is the room at the page's own scale, also while the user has zoomed in.
function viewportSize() {
  const vv = window.visualViewport;
  if (vv && vv.width > 0 && vv.height > 0)
    return [vv.width * vv.scale, vv.height * vv.scale];
  return [document.documentElement.clientWidth, window.innerHeight];
}

// The fewest CSS pixels that make whole device pixels at ratio r: 1 at a whole ratio, 2 at 1.5,
// 4 at 1.25 or 1.75; 1 where that would take more than 8 (the board then lies where it falls).
function grain(r) {
  for (let q = 1; q <= 8; q++)
    if (Math.abs(q * r - Math.round(q * r)) < 1e-6) return q;
  return 1;
}

// The room as one queued event; a newer one replaces one still waiting. At a ratio such as 1.25
// the board's top, width and height are made whole device pixels (the header grows by up to a
// few pixels, the width and height shrink by as much), so that the browser shows the canvas's
// pixels one to one instead of resampling them.
function postResize() {
  const [vw, vh] = viewportSize();
  const ratio = window.devicePixelRatio || 1;
  const q = grain(ratio);
  const header = document.getElementById('Panel1');
  header.style.minHeight = '';
  const natural = header.getBoundingClientRect().height;
  const below = canvas.getBoundingClientRect().top + window.scrollY;
  const pad = Math.ceil(below / q - 1e-6) * q - below;
  if (pad > 1e-6) header.style.minHeight = natural + pad + 'px';
  const top = below + pad;
  const width = Math.max(1, Math.floor(Math.floor(vw) / q) * q);
  const height = Math.max(1, Math.floor(Math.floor(vh - top - FOOTER_PX) / q) * q);
  dropQueued(kind.RESIZE);
  post(kind.RESIZE, 0, width, height, ratio);
}

// Several of these events come together (a rotation brings a resize of the window and one of the
// visual viewport, and the header may wrap anew): the room is read once, at the next refresh.
let fitRequested = false;
function refit() {
  if (fitRequested) return;
  fitRequested = true;
  requestAnimationFrame(function () {
    fitRequested = false;
    postResize();
  });
}

function watchRatio() {
  const m = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
  m.addEventListener('change', function () { refit(); watchRatio(); }, { once: true });
}

onAttach(function () {
  window.addEventListener('resize', refit);
  window.addEventListener('orientationchange', refit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', refit);
  const orientation = window.screen && window.screen.orientation;
  if (orientation && orientation.addEventListener) orientation.addEventListener('change', refit);
  // The header's height decides the board's room; it changes when the header wraps anew.
  if (typeof ResizeObserver === 'function')
    new ResizeObserver(refit).observe(document.getElementById('Panel1'));
  watchRatio();
  postResize();
});
