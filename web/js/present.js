// SPDX-License-Identifier: GPL-3.0-or-later
//
// The presentation: the program's pictures on the board's canvas, at the display's refresh. The
// program reports the damaged rectangles of its screen buffer (converted to the canvas's byte
// order as it reports them); the next animation frame shows them.
//
// Putting each damaged rectangle on the board's canvas (putImageData with a dirty rectangle) is the
// plain way, but the engines copy the whole of a changed canvas at a refresh: WebKit and Firefox
// (150 ms and 6 ms a refresh for a 3840 x 1962 canvas on this machine), and Chromium in software
// compositing even every canvas shown, changed or not (2.7 ms for that one). So:
//  - Firefox shows the screen on tiles, a grid of small canvases over the board's canvas, each
//    damaged rectangle put on the tiles it touches, so that a refresh copies those tiles;
//  - WebKit and Chromium show small changes (a moving counter, a lifted or a laid counter) on
//    patches: small canvases laid over the board's canvas, each showing the screen's pixels in its
//    rectangle, so that a refresh copies the patches that changed. The board's canvas itself shows
//    a bitmap (which no refresh copies), made anew only where a large area changed, when the
//    patches grow many or large, and once the board has rested for a moment.
//
// A copy of what the board's canvas shows is kept, so that a patch covers exactly the pixels where
// the screen and the canvas differ: the screen only changes inside reported rectangles, each such
// rectangle's differing pixels are under a patch that is brought up to date, and a patch shrinks to
// its differing pixels (or goes) once the counter has moved on. What the pupil sees is therefore
// the screen, pixel for pixel, as the canvas's pixels were before. While the page is hidden no
// refresh comes; the damage waits, and when the page shows again the whole screen is put on the
// board's canvas (or its tiles) as it stands.

let canvas = null, context = null;
// Under patches, the board's canvas may show the resting screen as a bitmap (bitmaprenderer)
// instead of drawing it (context): boardBitmap, and boardStale once onCanvas has changed since.
let boardBitmap = null, boardStale = false;
// The program's screen in the canvas's byte order (R, G, B, A), kept up to date by the program.
let shown = { rgba: 0, width: 0, height: 0, logicalWidth: 0, logicalHeight: 0 };
let resizeCanvas = false;
let damage = [];         // [x, y, w, h] in device pixels
let frameRequested = false;
let onCanvas = null;     // what the board's canvas shows, as a Uint32Array of the screen's size
let patchLayer = null;   // the element holding the patches, over the board's canvas
let patches = [];        // {x, y, w, h, element, context}: the screen shown over the canvas
let quietRefreshes = 0;  // refreshes since the last damage
// How the screen is shown: 'put' on the board's canvas, 'patches' over it for small changes, or
// 'tiles' over it for all of it (see presentation() below).
let way = 'put';
let tiles = [];          // {x, y, w, h, element, context}: the screen in squares of tileSide
let tileSide = 0;        // device pixels, at most TILE
const TILE = 256;

// Limits beyond which the patches are put on the board's canvas: their number, their area as a
// share of the screen's, and the refreshes without damage after which the board counts as resting.
const MAX_PATCHES = 64, MAX_PATCH_SHARE = 1 / 8, REST_REFRESHES = 20;

function setScreen(rgba, width, height, logicalWidth, logicalHeight) {
  shown = { rgba, width, height, logicalWidth, logicalHeight };
  resizeCanvas = true;
  damage = [[0, 0, width, height]];
  requestPaint();
}

// Records a damaged rectangle; near or overlapping ones are merged where that copies little more.
function showRect(x, y, w, h) {
  const x0 = Math.max(0, x), y0 = Math.max(0, y);
  const x1 = Math.min(shown.width, x + w), y1 = Math.min(shown.height, y + h);
  if (x1 <= x0 || y1 <= y0) return;
  let r = [x0, y0, x1 - x0, y1 - y0];
  for (let i = 0; i < damage.length;) {
    const d = damage[i];
    const u = union(r, d);
    if (u[2] * u[3] <= 1.5 * (r[2] * r[3] + d[2] * d[3])) {
      r = u;
      damage.splice(i, 1);
      i = 0;
    } else {
      i++;
    }
  }
  damage.push(r);
  if (damage.length > 32) damage = [damage.reduce(union)];
  requestPaint();
}

function union(a, b) {
  const x0 = Math.min(a[0], b[0]), y0 = Math.min(a[1], b[1]);
  return [x0, y0, Math.max(a[0] + a[2], b[0] + b[2]) - x0, Math.max(a[1] + a[3], b[1] + b[3]) - y0];
}
function intersects(a, b) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}
// The part of the rectangle r within the canvas c (a tile or a patch) that it intersects.
function clip(r, c) {
  const x0 = Math.max(r[0], c.x), y0 = Math.max(r[1], c.y);
  return [x0, y0, Math.min(r[0] + r[2], c.x + c.w) - x0, Math.min(r[1] + r[3], c.y + c.h) - y0];
}
function contains(a, b) {
  return a[0] <= b[0] && a[1] <= b[1] && b[0] + b[2] <= a[0] + a[2] && b[1] + b[3] <= a[1] + a[3];
}

function requestPaint() {
  if (frameRequested || !canvas) return;
  frameRequested = true;
  requestAnimationFrame(paint);
}

// An ImageData over the program's copy of the screen, and its pixels as 32-bit words; made anew
// for a new screen, and when a growing memory replaces the buffer under them.
let views = null;
function screenViews() {
  if (views && views.buffer === HEAPU8.buffer && views.shown === shown) return views;
  const buffer = HEAPU8.buffer, size = shown.width * shown.height;
  return (views = { buffer, shown, words: new Uint32Array(buffer, shown.rgba, size),
                    image: new ImageData(new Uint8ClampedArray(buffer, shown.rgba, size * 4), shown.width, shown.height) });
}
function screenImage() {
  return screenViews().image;
}
function screenWords() {
  return screenViews().words;
}

// The smallest rectangle within r holding every pixel where the screen and the board's canvas
// differ, or null where they agree.
function differing(words, r) {
  const W = shown.width, canvasWords = onCanvas, left = r[0], right = r[0] + r[2], bottom = r[1] + r[3];
  let x0 = right, y0 = -1, x1 = -1, y1 = -1;
  for (let y = r[1], row = y * W; y < bottom; y++, row += W) {
    const end = row + right;
    let first = row + left;
    while (first < end && words[first] === canvasWords[first]) first++;
    if (first === end) continue;
    let last = end - 1;
    while (words[last] === canvasWords[last]) last--;
    if (y0 < 0) y0 = y;
    y1 = y;
    x0 = Math.min(x0, first - row);
    x1 = Math.max(x1, last - row);
  }
  return y0 < 0 ? null : [x0, y0, x1 - x0 + 1, y1 - y0 + 1];
}

// Lays the tiles over the whole screen (the board's canvas under them is never drawn on). A tile's
// side is at most TILE device pixels and a whole number of CSS pixels where the ratio allows (255
// at 1.25), so that every tile lies on whole device pixels as the board does.
function layTiles() {
  const sx = shown.logicalWidth / shown.width, sy = shown.logicalHeight / shown.height;
  const ratio = shown.width / shown.logicalWidth, step = Math.max(1, Math.round(grain(ratio) * ratio));
  const side = tileSide = Math.max(step, Math.floor(TILE / step) * step);
  patchLayer.replaceChildren();
  tiles = [];
  for (let y = 0; y < shown.height; y += side) {
    for (let x = 0; x < shown.width; x += side) {
      const t = { x, y, w: Math.min(side, shown.width - x), h: Math.min(side, shown.height - y) };
      t.element = document.createElement('canvas');
      t.element.width = t.w;
      t.element.height = t.h;
      t.element.style.width = t.w * sx + 'px';
      t.element.style.height = t.h * sy + 'px';
      t.element.style.transform = 'translate(' + x * sx + 'px, ' + y * sy + 'px)';
      t.context = t.element.getContext('2d', { alpha: false });
      patchLayer.appendChild(t.element);
      tiles.push(t);
    }
  }
}

// Puts r of the screen on each tile it touches.
function putOnTiles(image, r) {
  const side = tileSide, columns = Math.ceil(shown.width / side);
  const x0 = Math.floor(r[0] / side), x1 = Math.floor((r[0] + r[2] - 1) / side);
  for (let ty = Math.floor(r[1] / side); ty <= Math.floor((r[1] + r[3] - 1) / side); ty++) {
    for (let tx = x0; tx <= x1; tx++) {
      const t = tiles[ty * columns + tx];
      const c = clip(r, t);
      t.context.putImageData(image, -t.x, -t.y, c[0], c[1], c[2], c[3]);
    }
  }
}

// Puts r of the screen where the screen is shown at rest: on the board's canvas, or its tiles.
function putOnCanvas(image, words, r) {
  if (way === 'tiles') return putOnTiles(image, r);
  if (boardBitmap) boardStale = true;
  else context.putImageData(image, 0, 0, r[0], r[1], r[2], r[3]);
  if (way !== 'patches') return;
  const W = shown.width;
  for (let y = r[1]; y < r[1] + r[3]; y++)
    onCanvas.set(words.subarray(y * W + r[0], y * W + r[0] + r[2]), y * W + r[0]);
}

// Shows onCanvas on the board's canvas as a new bitmap, at the refresh that removes the patches it
// takes in.
function showBoardBitmap() {
  if (!boardStale) return;
  boardStale = false;
  const c = new OffscreenCanvas(shown.width, shown.height);
  c.getContext('2d', { alpha: false }).putImageData(
    new ImageData(new Uint8ClampedArray(onCanvas.buffer), shown.width, shown.height), 0, 0);
  boardBitmap.transferFromImageBitmap(c.transferToImageBitmap());
}

// A patch's rectangle for the differing rectangle d, within the screen:
//  - on a grid of 64 device pixels in Chromium, so that a moving counter's patch stays where it is,
//    only its pixels changing, for several frames: there moving a patch costs a new layout of the
//    page at that refresh (0.5 ms at ratio 2, more than the patch's pixels; a counter's step
//    1.07 ms against 0.61 ms on the grid). A patch on the grid shrinks only once it is over twice
//    the size its differing pixels need.
//  - elsewhere at d, its size rounded up to 32 device pixels, so that a moving counter's patch
//    keeps its size (and its canvas) as its differing pixels change a little from frame to frame
//    (on the grid WebKitGTK took 2 to 25 ms longer a refresh).
let patchGrid = 0;
function patchRect(d) {
  if (!patchGrid) {
    const w = Math.min(shown.width, Math.ceil(d[2] / 32) * 32), h = Math.min(shown.height, Math.ceil(d[3] / 32) * 32);
    return [Math.min(d[0], shown.width - w), Math.min(d[1], shown.height - h), w, h];
  }
  const g = patchGrid, x0 = Math.floor(d[0] / g) * g, y0 = Math.floor(d[1] / g) * g;
  const x1 = Math.min(shown.width, Math.ceil((d[0] + d[2]) / g) * g);
  const y1 = Math.min(shown.height, Math.ceil((d[1] + d[3]) / g) * g);
  return [x0, y0, x1 - x0, y1 - y0];
}
function patchFits(p, r) {
  if (patchGrid) return p.w * p.h <= 2 * r[2] * r[3];
  return r[0] === p.x && r[1] === p.y && r[2] === p.w && r[3] === p.h;
}

// Canvases of patches gone, kept hidden for patches of their size to come.
let spare = [];
// The patches placed during this refresh.
const placed = new Set();

// Places a patch over the screen's rectangle r (a canvas of another size only where its size
// changes), showing the screen there.
function placePatch(p, r, image) {
  const sx = shown.logicalWidth / shown.width, sy = shown.logicalHeight / shown.height;
  if (!p.element || p.w !== r[2] || p.h !== r[3]) {
    if (p.element) keepSpare(p.element);
    const i = spare.findIndex((e) => e.width === r[2] && e.height === r[3]);
    if (i >= 0) {
      p.element = spare[i];
      spare.splice(i, 1);
      p.element.style.visibility = '';
    } else {
      p.element = document.createElement('canvas');
      p.element.width = r[2];
      p.element.height = r[3];
      patchLayer.appendChild(p.element);
    }
    p.element.style.width = r[2] * sx + 'px';
    p.element.style.height = r[3] * sy + 'px';
    // A patch is only ever put on, so its pixels stay in memory (willReadFrequently) rather than
    // in the compositor's: in WebKitGTK at ratio 2, putting on a patch whose last picture the
    // compositor still held waited for it, up to 100 ms at a time (placing patches took 0.35 to
    // 0.63 s of an Elevation in three runs of five, 0.01 s in every run this way).
    p.context = p.element.getContext('2d', { alpha: false, willReadFrequently: true });
    p.x = p.y = -1;
  }
  if (p.x !== r[0] || p.y !== r[1])
    p.element.style.transform = 'translate(' + r[0] * sx + 'px, ' + r[1] * sy + 'px)';
  [p.x, p.y, p.w, p.h] = r;
  p.d = null;
  p.context.putImageData(image, -p.x, -p.y, p.x, p.y, p.w, p.h);
  placed.add(p);
}

function keepSpare(element) {
  element.style.visibility = 'hidden';
  spare.push(element);
  if (spare.length > 8) spare.shift().remove();
}

function removePatches(which) {
  for (const p of which) keepSpare(p.element);
  patches = patches.filter((p) => !which.includes(p));
}

// Puts every patch on the board's canvas and takes the patches away.
function settlePatches(image, words) {
  for (const p of patches) putOnCanvas(image, words, [p.x, p.y, p.w, p.h]);
  removePatches(patches);
}

// Shows the damaged rectangles: large ones on the board's canvas, the others on patches.
//
// A patch keeps where it differed from the canvas at the end of the last refresh (p.d, or null
// where that is not known): outside the damage nothing changed since, so where one damaged
// rectangle reached the patch, lies within it and holds all of p.d, the patch now differs
// exactly where that rectangle does, and the patch need not be looked through again (a moving
// counter's patch on Chromium's grid, most refreshes).
function showDamage(rects, image, words) {
  const large = way === 'patches' ? shown.width * shown.height * MAX_PATCH_SHARE : 0;
  const touched = new Map();     // patch -> the one damaged rectangle that reached it, else null
  const reached = new Map();     // patch -> the parts of it the damage reached
  const found = new Map();       // damaged rectangle -> where it differs
  placed.clear();
  for (const r of rects) {
    if (r[2] * r[3] > large) {
      putOnCanvas(image, words, r);
      removePatches(patches.filter((p) => contains(r, [p.x, p.y, p.w, p.h])));
    }
    for (const p of patches) {
      if (!intersects(r, [p.x, p.y, p.w, p.h])) continue;
      const reach = clip(r, p);
      if (reached.has(p)) reached.get(p).push(reach); else reached.set(p, [reach]);
      touched.set(p, touched.has(p) ? null : r);
      if (r[2] * r[3] > large) p.d = null;
    }
    if (r[2] * r[3] > large) continue;
    const d = differing(words, r);
    found.set(r, d);
    if (!d || patches.some((p) => contains([p.x, p.y, p.w, p.h], d))) continue;
    // A patch over the differing pixels, taking in the patches it overlaps where that shows little
    // more; it keeps the canvas of one of those where the size allows (a moving counter's patch
    // moves along with it).
    const merged = patches.filter((p) => intersects(d, [p.x, p.y, p.w, p.h]));
    let cover = d, area = d[2] * d[3];
    for (const p of merged) {
      cover = union(cover, [p.x, p.y, p.w, p.h]);
      area += p.w * p.h;
    }
    let p = {};
    if (merged.length > 0 && cover[2] * cover[3] <= 1.5 * area) {
      const at = patchRect(differing(words, cover));
      p = merged.find((m) => m.w === at[2] && m.h === at[3]) || merged[0];
      removePatches(merged.filter((m) => m !== p));
      placePatch(p, at, image);
    } else {
      placePatch(p, patchRect(d), image);
      patches.push(p);
    }
    touched.set(p, null);
  }
  // A patch the damage reached goes where the screen no longer differs from the canvas, and
  // shrinks to where it still does.
  for (const [p, r] of touched) {
    if (!patches.includes(p)) continue;
    const rect = [p.x, p.y, p.w, p.h];
    const d = r && p.d && contains(rect, r) && contains(r, p.d) ? found.get(r) : differing(words, rect);
    if (!d) {
      removePatches([p]);
      continue;
    }
    const at = patchRect(d);
    if (!patchFits(p, at)) placePatch(p, at, image);
    // A patch that only shrank still holds every pixel where it differs.
    p.d = contains(rect, [p.x, p.y, p.w, p.h]) ? d : null;
  }
  // The damage is put on the patches it reached, but not on one placed anew (which showed the
  // screen as it is now): a moving counter's patch in WebKit, most refreshes.
  for (const [p, parts] of reached)
    if (!placed.has(p) && patches.includes(p))
      for (const r of parts) p.context.putImageData(image, -p.x, -p.y, r[0], r[1], r[2], r[3]);
  const patchArea = patches.reduce((a, p) => a + p.w * p.h, 0);
  if (patches.length > MAX_PATCHES || patchArea > large) settlePatches(image, words);
}

function paint() {
  const start = performance.now();
  present();
  stats.presentMs += performance.now() - start;
}

function present() {
  frameRequested = false;
  if (!shown.rgba) return;
  const image = screenImage(), words = screenWords();
  if (resizeCanvas) {
    resizeCanvas = false;
    canvas.width = shown.width;
    canvas.height = shown.height;
    canvas.style.width = shown.logicalWidth + 'px';
    canvas.style.height = shown.logicalHeight + 'px';
    if (context) context.imageSmoothingEnabled = false;
    removePatches(patches);
    for (const e of spare) e.remove();
    spare = [];
    onCanvas = way === 'patches' ? new Uint32Array(shown.width * shown.height) : null;
    if (way === 'tiles') layTiles();
  }
  const rects = damage;
  damage = [];
  if (rects.length === 0) {
    // Resting: the patches go onto the canvas, and no refresh is asked for after that.
    if (patches.length > 0 && ++quietRefreshes >= REST_REFRESHES) settlePatches(image, words);
    else if (patches.length > 0) requestPaint();
    showBoardBitmap();
    return;
  }
  quietRefreshes = 0;
  showDamage(rects, image, words);
  showBoardBitmap();
  if (patches.length > 0) requestPaint();
  stats.presents++;
  if (stats.firstFrameAt === null) stats.firstFrameAt = performance.now();
  if (page.onPresented) page.onPresented();
}

// The way to show the screen in this engine, as measured here at ratio 2 (3840 x 1962 device
// pixels): how much longer a refresh presenting a moving counter's box holds the page up than one
// presenting nothing.
//  - WebKit (Safari, every browser on an iPad, WebKitGTK): patches (2.2 ms against 5.7 ms on
//    tiles);
//  - Firefox takes many canvases in its stride: tiles (0.3 ms against 2.2 ms with puts; an
//    Elevation of 870 frames 1.07 x its floor against 1.16 x);
//  - Chromium copies each canvas shown at every refresh that changes anything (in software
//    compositing; 25 us for each tile): patches over a bitmap (0.9 ms against 2.9 ms with puts or
//    tiles; an Elevation 1.14 x against 1.19 x). Puts cost in proportion to the board's canvas,
//    patches a little for each: where neither the screen nor the window (as the page opens) holds
//    3 million device pixels (1008 x 729 at ratio 1: 0.7 million, an Elevation 1.06 x with puts
//    and 1.15 x on patches), puts.
// ?present=put, ?present=patches or ?present=tiles chooses by hand, and ?board=canvas draws the
// board's canvas under patches instead of showing it a bitmap (to test and to measure).
function presentation() {
  if (/Firefox\//.test(navigator.userAgent)) return 'tiles';
  const small = Math.max(screen.width * screen.height, innerWidth * innerHeight) * devicePixelRatio ** 2 < 3e6;
  return chromium() && small ? 'put' : 'patches';
}
function chromium() {
  return /(Chrome|Chromium|Edg)\//.test(navigator.userAgent);
}

// What the screen shows of the board in device pixels, the patches or tiles over the canvas
// included, as an ImageData.
function shownImage(x, y, w, h) {
  const c = new OffscreenCanvas(w, h);
  const ctx = c.getContext('2d');
  ctx.drawImage(canvas, x, y, w, h, 0, 0, w, h);
  for (const p of patches.concat(tiles)) ctx.drawImage(p.element, p.x - x, p.y - y);
  return ctx.getImageData(0, 0, w, h);
}

// The program's screen as it stands (which the next refresh shows), as an ImageData.
function screenNow(x, y, w, h) {
  const c = new OffscreenCanvas(w, h);
  const ctx = c.getContext('2d');
  ctx.putImageData(screenImage(), -x, -y, x, y, w, h);
  return ctx.getImageData(0, 0, w, h);
}

onAttach(function () {
  canvas = document.getElementById('board');
  const mode = address.get('present');
  way = ['put', 'patches', 'tiles'].includes(mode) ? mode : presentation();
  patchGrid = chromium() ? 64 : 0;
  if (way === 'patches' && address.get('board') !== 'canvas' && typeof OffscreenCanvas === 'function' &&
      typeof OffscreenCanvas.prototype.transferToImageBitmap === 'function')
    boardBitmap = canvas.getContext('bitmaprenderer');
  if (!boardBitmap) context = canvas.getContext('2d', { alpha: false });
  // Under tiles the board's canvas only takes the presses; shown (undrawn), Chromium would copy
  // the whole of it at every refresh that changes anything.
  if (way === 'tiles') canvas.style.opacity = '0';
  patchLayer = document.createElement('div');
  patchLayer.id = 'board-patches';
  patchLayer.setAttribute('aria-hidden', 'true');
  canvas.after(patchLayer);
  document.addEventListener('visibilitychange', function () {
    if (document.hidden || !shown.rgba) return;
    damage = [[0, 0, shown.width, shown.height]];
    requestPaint();
  });
});

// For the tests and the figures: patches() and tiles() count those shown; onPresented, when set,
// is called at the end of each refresh that showed damage; screenBytes are the program's screen in
// the canvas's byte order.
Object.assign(page, { setScreen, showRect, shownImage, screenNow, patches: () => patches.length,
                      tiles: () => tiles.length, onPresented: null,
                      screenBytes: () => screenImage().data });
