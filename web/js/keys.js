// SPDX-License-Identifier: GPL-3.0-or-later
//
// Keys, wherever the page has the keyboard focus: every key that goes down is asked of the
// program (web_key_used) and, if it means something there, goes into the queue as a KEY event
// with the character it stands for and its modifiers, and the browser's own action for it is
// left out (space scrolling the page, Ctrl+S saving it). Every other key keeps its usual action.
// The focus stays where it is.

// The character a key stands for, as a code point; 0 for a key that stands for none (Enter,
// the arrows, F10 ...).
function keyCharacter(e) {
  const k = e.key;
  if (typeof k !== 'string' || k.length === 0) return 0;
  const c = k.codePointAt(0);
  return String.fromCodePoint(c).length === k.length ? c : 0;
}

// The modifiers of a key as the program's KEY_* bits.
function keyFlags(e) {
  return (e.ctrlKey ? kind.KEY_CONTROL : 0) | (e.altKey ? kind.KEY_ALT : 0) | (e.metaKey ? kind.KEY_META : 0) |
         (e.shiftKey ? kind.KEY_SHIFT : 0) | (e.repeat ? kind.KEY_REPEAT : 0);
}

// The keys the program took as they went down: their release has no action of its own either
// (a space released over a button that has the focus would click it).
const pageKeysTaken = new Set();

function onPageKeyDown(e) {
  if (e.isComposing || e.defaultPrevented) return;
  const character = keyCharacter(e);
  if (character === 0) return;
  const flags = keyFlags(e);
  if (!_web_key_used(character, flags)) return;
  e.preventDefault();
  pageKeysTaken.add(e.code);
  post(kind.KEY, character, flags);
}

function onPageKeyUp(e) {
  if (!pageKeysTaken.delete(e.code)) return;
  e.preventDefault();
}

onAttach(function () {
  document.addEventListener('keydown', onPageKeyDown);
  document.addEventListener('keyup', onPageKeyUp);
});
