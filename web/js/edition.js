// SPDX-License-Identifier: GPL-3.0-or-later
//
// The reckoning master's edition: the further species' buttons, made only in the edition so that
// the classic page stays as it is, stand left of the five; a button that cannot work on the board
// as it stands is disabled, with its reason as its tooltip.

// Ids and captions of Button6 to Button8, left to right.
const SPECIES_BUTTONS = [[6, 'Duplation'], [7, 'Mediation'], [8, 'Multiplikation']];

// Called as the program starts, before the page is attached: the buttons' clicks are then bound
// with the five's (controls.js).
function showEdition() {
  document.body.classList.add('rechenmeister');
  const strip = document.getElementById('Panel6');
  const first = strip.firstElementChild;
  // No destructuring in the loop's head: the build's minifier does not keep it.
  for (const entry of SPECIES_BUTTONS) {
    const id = entry[0], caption = entry[1];
    const b = document.createElement('button');
    b.type = 'button';
    b.id = 'Button' + id;
    b.dataset.control = String(id);
    b.textContent = caption;
    strip.insertBefore(b, first);
  }
}
// reason: why the button cannot work now, or null when it can.
function setUnavailable(id, reason) {
  const b = control(id);
  if (!b) return;
  b.disabled = reason !== null;
  if (reason !== null) b.title = reason;
  else b.removeAttribute('title');
}

Object.assign(RanvelPage, { showEdition, setUnavailable });
