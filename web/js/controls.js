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
// The label's left edge in logical pixels, and its text unless text is null.
function setSum(index, left, text) {
  const l = sumLabel(index);
  if (!l) return;
  l.style.left = left + 'px';
  if (text !== null && l.textContent !== text) l.textContent = text;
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
