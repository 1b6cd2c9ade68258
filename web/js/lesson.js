// SPDX-License-Identifier: GPL-3.0-or-later
//
// The lesson in the page's address. The program reads the address's query as it stands and
// takes from it what it can (?links=1439&rechts=297&schritt ...; a parameter it cannot take it
// leaves out with a warning on the console); from the table's first change on, the address
// follows the board: links and rechts hold the halves' values, so that a copy of the address
// copies the task. The address is replaced, never added to the history: the browser's back
// button still leaves the page.

// The query of the address (with its "?") into size bytes at out, for the program; its length.
// A serialised address is ASCII through and through: anything else in it is percent-encoded.
function lessonQuery(out, size) {
  const query = location.search;
  for (let i = 0; i < query.length && i < size; i++) HEAPU8[out + i] = query.charCodeAt(i) & 0x7f;
  return Math.min(query.length, out ? size : query.length);
}

// Whether a parameter of the query (name or name=value, percent-encoded) is one of the task's.
function isTaskParameter(part) {
  const equals = part.indexOf('=');
  let name = equals < 0 ? part : part.slice(0, equals);
  try {
    name = decodeURIComponent(name.replace(/\+/g, ' '));
  } catch (e) {
    return false;
  }
  return name === 'links' || name === 'rechts';
}

// Puts links=L&rechts=R into the address where the first of them stood (else at its end), and
// keeps every other parameter as it was written. A run changes the table at every counter, and a
// replaced address costs Chromium about a millisecond of the run's frame, while browsers refuse
// more than 100 replacements in 30 s (Safari) or 200 in 10 s: so the address follows the table at
// most twice a second, and at once when the page is left or hidden.
const TASK_DELAY_MS = 500;
let task = null;         // [links, rechts] waiting to go into the address
let taskTimer = 0;
function followTask(links, rechts) {
  task = [links, rechts];
  if (!taskTimer) taskTimer = setTimeout(writeTask, TASK_DELAY_MS);
}

function writeTask() {
  clearTimeout(taskTimer);
  taskTimer = 0;
  if (!task) return;
  const [links, rechts] = task;
  task = null;
  const parts = location.search.replace(/^\?/, '').split('&').filter((p) => p !== '');
  const at = parts.findIndex(isTaskParameter);
  const others = parts.filter((p) => !isTaskParameter(p));
  const written = ['links=' + links, 'rechts=' + rechts];
  const position = at < 0 ? others.length : parts.slice(0, at).filter((p) => !isTaskParameter(p)).length;
  others.splice(position, 0, written[0], written[1]);
  const search = '?' + others.join('&');
  if (search === location.search) return;
  try {
    history.replaceState(history.state, '', location.pathname + search + location.hash);
  } catch (e) {
    // A browser's limit on replacements; the board goes on.
    console.warn('Die Adresse folgt dem Rechenbrett nicht: ' + e);
  }
}

onAttach(function () {
  addEventListener('pagehide', writeTask);
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) writeTask();
  });
});

Object.assign(page, { lessonQuery, followTask });
