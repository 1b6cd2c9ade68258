// SPDX-License-Identifier: GPL-3.0-or-later
//
// The board by keyboard. The canvas is one Tab stop; while it has the focus, the arrows, Enter,
// Insert, Delete, Backspace, Shift+F10 and the context-menu key go to the program (their names
// and numbers come from the program, setBoardKeyNames), queued as KEY events with minus the key's
// number; Escape goes to it wherever the focus is. Alt+letter, a character, goes the way of the
// lesson's keys (keys.js). What the program says comes back to the live region (announce),
// which screen readers read out without the focus moving.

// The browser's key names of the board's keys, with their numbers.
const boardKeyCodes = new Map();
function setBoardKeyNames(list) {
  boardKeyCodes.clear();
  for (const pair of list.split(' ')) {
    const at = pair.lastIndexOf('=');
    boardKeyCodes.set(pair.slice(0, at), Number(pair.slice(at + 1)));
  }
}

function onBoardKeyDown(e) {
  if (e.isComposing || e.defaultPrevented || keyCharacter(e) !== 0) return;
  const code = boardKeyCodes.get(e.key);
  if (code === undefined) return;
  // Only Escape means something away from the board: elsewhere Enter clicks the focused button
  // and the arrows scroll, as on any page.
  if (e.key !== 'Escape' && document.activeElement !== canvas) return;
  const flags = keyFlags(e);
  if (!_web_key_used(-code, flags)) return;
  e.preventDefault();
  pageKeysTaken.add(e.code);
  post(kind.KEY, -code, flags);
}

// Says text in the live region; the same text again is changed by a no-break space, so that it
// is read again.
function announce(text) {
  const region = document.getElementById('announcement');
  if (!region) return;
  region.textContent = region.textContent === text ? text + '\u00a0' : text;
}

// For tests: no event waits in the queue and no call into the program is on the way, so every
// key given so far has been handled.
function queueIdle() {
  return ready && !busy && queue.length === 0;
}

onAttach(function () {
  document.addEventListener('keydown', onBoardKeyDown);
});

Object.assign(page, { setBoardKeyNames, announce, queueIdle });
