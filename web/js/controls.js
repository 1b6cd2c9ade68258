// SPDX-License-Identifier: GPL-3.0-or-later
//
// The header's buttons, the sums in the footer and the words for screen readers: elements of the
// page that the program sets. A click on a button is queued with its data-control id.

function control(id) {
  return document.querySelector('button[data-control="' + id + '"]');
}
function setCaption(id, text) {
  const b = control(id);
  if (b) b.textContent = text;
}
function setVisible(id, visible) {
  const b = control(id);
  if (b) b.style.visibility = visible ? 'visible' : 'hidden';
}
function setDescription(id, text) {
  const b = control(id);
  if (b) b.setAttribute('aria-description', text);
}

function sumLabel(index) {
  return document.getElementById(index === 0 ? 'Label1' : 'Label2');
}
// The label's left edge in logical pixels, and its text unless text is null. The program sets
// them at every frame; the page touches the label only where they change.
const sumsSet = [{}, {}];
function setSum(index, left, text) {
  const set = sumsSet[index ? 1 : 0];
  if (set.left === left && (text === null || set.text === text)) return;
  const l = sumLabel(index);
  if (!l) return;
  if (set.left !== left) l.style.left = left + 'px';
  if (text !== null && l.textContent !== text) l.textContent = text;
  set.left = left;
  if (text !== null) set.text = text;
}
function setSumName(index, text) {
  const l = sumLabel(index);
  if (l) l.setAttribute('aria-label', text);
}
function setBoardDescription(text) {
  const d = document.getElementById('board-description');
  if (d && d.textContent !== text) d.textContent = text;
}

onAttach(function () {
  for (const button of document.querySelectorAll('button[data-control]')) {
    const id = Number(button.dataset.control);
    button.addEventListener('click', function () { post(kind.CLICK, id); });
  }
});

Object.assign(page, { setCaption, setVisible, setDescription, setSum, setSumName, setBoardDescription });
