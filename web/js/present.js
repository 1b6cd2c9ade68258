// SPDX-License-Identifier: GPL-3.0-or-later
//
// The presentation: the program's pictures on the board's canvas, at the display's refresh. The
// program reports the damaged rectangles of its screen buffer (converted to the canvas's byte
// order as it reports them), and the next animation frame puts those on the canvas, each as last
// reported, with putImageData and a dirty rectangle. Measured in headless Chromium 156 (software
// compositing) against a small staging canvas drawn with drawImage (?present=draw): the script's
// own copy of a counter's box took 5-7 us by putImageData and 60-580 us through the staging
// canvas at ratio 1 and 2, and the refresh after it held the page up alike in both, since the
// compositor copies the whole changed canvas either way. Pixels are copied as they are in both.
// While the page is hidden no refresh comes; the damage waits, and when the page shows again the
// whole screen is put on the canvas as it stands.

let canvas = null, context = null;
// The program's screen in the canvas's byte order (R, G, B, A), kept up to date by the program.
let shown = { rgba: 0, width: 0, height: 0, logicalWidth: 0, logicalHeight: 0 };
let resizeCanvas = false;
let damage = [];         // [x, y, w, h] in device pixels
let frameRequested = false;
let presentMode = 'put';
let staging = null, stagingContext = null;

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
    const ux0 = Math.min(r[0], d[0]), uy0 = Math.min(r[1], d[1]);
    const ux1 = Math.max(r[0] + r[2], d[0] + d[2]), uy1 = Math.max(r[1] + r[3], d[1] + d[3]);
    const union = (ux1 - ux0) * (uy1 - uy0);
    if (union <= 1.5 * (r[2] * r[3] + d[2] * d[3])) {
      r = [ux0, uy0, ux1 - ux0, uy1 - uy0];
      damage.splice(i, 1);
      i = 0;
    } else {
      i++;
    }
  }
  damage.push(r);
  if (damage.length > 32) {
    const all = damage.reduce((u, d) => [Math.min(u[0], d[0]), Math.min(u[1], d[1]),
                                        Math.max(u[2], d[0] + d[2]), Math.max(u[3], d[1] + d[3])],
                              [Infinity, Infinity, 0, 0]);
    damage = [[all[0], all[1], all[2] - all[0], all[3] - all[1]]];
  }
  requestPaint();
}

function requestPaint() {
  if (frameRequested || !canvas) return;
  frameRequested = true;
  requestAnimationFrame(paint);
}

// An ImageData over the program's copy of the screen; made anew for each refresh, since a
// growing memory replaces the buffer under it.
function screenImage() {
  return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, shown.rgba, shown.width * shown.height * 4),
                       shown.width, shown.height);
}

// A staging canvas of at least w x h device pixels; it only grows.
function stagingFor(w, h) {
  if (!staging || staging.width < w || staging.height < h) {
    const sw = Math.max(w, staging ? staging.width : 0), sh = Math.max(h, staging ? staging.height : 0);
    staging = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(sw, sh) : document.createElement('canvas');
    staging.width = sw;
    staging.height = sh;
    stagingContext = staging.getContext('2d');
  }
  return stagingContext;
}

// Puts rectangles of the screen on the canvas, each pixel as it is in the screen.
function copyRects(rects) {
  const image = screenImage();
  for (const r of rects) {
    const x = r[0], y = r[1], w = r[2], h = r[3];
    if (presentMode !== 'draw' || (w === shown.width && h === shown.height)) {
      context.putImageData(image, 0, 0, x, y, w, h);
    } else {
      stagingFor(w, h).putImageData(image, -x, -y, x, y, w, h);
      context.drawImage(staging, 0, 0, w, h, x, y, w, h);
    }
  }
}

function paint() {
  frameRequested = false;
  if (!shown.rgba) return;
  if (resizeCanvas) {
    resizeCanvas = false;
    canvas.width = shown.width;
    canvas.height = shown.height;
    canvas.style.width = shown.logicalWidth + 'px';
    canvas.style.height = shown.logicalHeight + 'px';
    context.imageSmoothingEnabled = false;
  }
  const rects = damage;
  damage = [];
  copyRects(rects);
  if (rects.length > 0) {
    stats.presents++;
    if (stats.firstFrameAt === null) stats.firstFrameAt = performance.now();
  }
}

onAttach(function () {
  canvas = document.getElementById('board');
  context = canvas.getContext('2d', { alpha: false });
  if (address.get('present') === 'draw') presentMode = 'draw';
  document.addEventListener('visibilitychange', function () {
    if (document.hidden || !shown.rgba) return;
    damage = [[0, 0, shown.width, shown.height]];
    requestPaint();
  });
});

Object.assign(page, { setScreen, showRect, copyRects });
