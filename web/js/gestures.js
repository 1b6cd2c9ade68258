// SPDX-License-Identifier: GPL-3.0-or-later
//
// No gesture leaves the page. Swipes over the board, the header and the footer are the
// program's (touch-action: none in page.css), and the page does not overscroll (overscroll-
// behavior: none), so a swipe never scrolls the page away nor goes back or forward in the
// history. A sideways turn of a wheel or a touchpad that the page cannot scroll any further is
// kept from the browser, which would take it for "back" or "forward"; the browser's own back
// button still works.

function onWheel(e) {
  if (e.ctrlKey || e.deltaX === 0) return;   // Ctrl+wheel zooms, as the browser does it
  const s = document.scrollingElement || document.documentElement;
  const scrolls = s.scrollWidth > s.clientWidth && getComputedStyle(document.documentElement).overflowX !== 'hidden' &&
                  getComputedStyle(document.body).overflowX !== 'hidden';
  if (!scrolls || (e.deltaX < 0 && s.scrollLeft <= 0) || (e.deltaX > 0 && s.scrollLeft >= s.scrollWidth - s.clientWidth))
    e.preventDefault();
}

onAttach(function () {
  window.addEventListener('wheel', onWheel, { passive: false });
});
