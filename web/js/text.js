// SPDX-License-Identifier: GPL-3.0-or-later
//
// Text through the browser's fonts: measured, and drawn into the program's pictures as glyph
// coverage blended over its pixels, so that letters and values stand where the desktop's do.

let textCanvas = null, textContext = null;
const glyphCache = new Map();

function fontString(family, px, bold, italic) {
  return (italic ? 'italic ' : '') + (bold ? 'bold ' : '') + px + 'px "' + family + '", "DejaVu Sans", sans-serif';
}
function textSurface(w, h) {
  if (!textCanvas) {
    textCanvas = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(w, h)
                                                       : document.createElement('canvas');
    textCanvas.width = w;
    textCanvas.height = h;
    textContext = textCanvas.getContext('2d', { willReadFrequently: true });
  }
  if (textCanvas.width < w || textCanvas.height < h) {
    textCanvas.width = Math.max(textCanvas.width, w);
    textCanvas.height = Math.max(textCanvas.height, h);
  }
  return textContext;
}
function metrics(text, font) {
  const ctx = textSurface(1, 1);
  ctx.font = font;
  return ctx.measureText(text);
}
// The font's ascent and descent in whole pixels, each rounded up as a hinted font reports them.
function ascent(m) { return Math.ceil(m.fontBoundingBoxAscent); }
function descent(m) { return Math.ceil(m.fontBoundingBoxDescent); }

// Width (advance, to the nearest pixel) and height (ascent plus descent of the font).
function measureText(text, family, px, bold, italic, out) {
  const m = metrics(text, fontString(family, px, bold, italic));
  HEAP32[out >> 2] = Math.round(m.width);
  HEAP32[(out >> 2) + 1] = ascent(m) + descent(m);
}

// Glyph coverage of a text: alpha values of a box and where the top left of the text cell lies
// in it.
function glyphs(text, family, px, bold, italic) {
  const key = (italic ? 'i' : '') + (bold ? 'b' : 'r') + px + '|' + family + '|' + text;
  let g = glyphCache.get(key);
  if (g) return g;
  const font = fontString(family, px, bold, italic);
  const m = metrics(text, font);
  const left = Math.ceil(m.actualBoundingBoxLeft) + 1;
  const top = Math.ceil(m.actualBoundingBoxAscent) + 1;
  const w = Math.max(1, left + Math.ceil(m.actualBoundingBoxRight) + 1);
  const h = Math.max(1, top + Math.ceil(m.actualBoundingBoxDescent) + 1);
  const ctx = textSurface(w, h);
  ctx.clearRect(0, 0, w, h);
  ctx.font = font;
  ctx.fillStyle = '#000';
  ctx.textBaseline = 'alphabetic';
  ctx.fillText(text, left, top);
  const rgba = ctx.getImageData(0, 0, w, h).data;
  const alpha = new Uint8Array(w * h);
  for (let i = 0; i < alpha.length; i++) alpha[i] = rgba[i * 4 + 3];
  g = { alpha, w, h, originX: left, originY: top - ascent(m) };
  if (glyphCache.size >= 512) glyphCache.clear();
  glyphCache.set(key, g);
  return g;
}

// Blends a text into a 0xFFRRGGBB buffer: colour over what is there, coverage as alpha.
// (x, y) is the top left of the text cell.
function drawText(ptr, width, height, stride, x, y, text, family, px, bold, italic, color) {
  const g = glyphs(text, family, px, bold, italic);
  const bx = x - g.originX;
  const by = y - g.originY;
  const cr = (color >>> 16) & 0xff, cg = (color >>> 8) & 0xff, cb = color & 0xff;
  const buf = HEAPU32;
  const base = ptr >> 2;
  for (let j = 0; j < g.h; j++) {
    const py = by + j;
    if (py < 0 || py >= height) continue;
    for (let i = 0; i < g.w; i++) {
      const a = g.alpha[j * g.w + i];
      const pxx = bx + i;
      if (a === 0 || pxx < 0 || pxx >= width) continue;
      const at = base + py * stride + pxx;
      const p = buf[at];
      const na = 255 - a;
      const r = ((((p >>> 16) & 0xff) * na + cr * a + 127) / 255) | 0;
      const gg = ((((p >>> 8) & 0xff) * na + cg * a + 127) / 255) | 0;
      const b = (((p & 0xff) * na + cb * a + 127) / 255) | 0;
      buf[at] = (0xff000000 | (r << 16) | (gg << 8) | b) >>> 0;
    }
  }
}

Object.assign(page, { measureText, drawText });
