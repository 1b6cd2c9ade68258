// SPDX-License-Identifier: GPL-3.0-or-later
//
// The board as a picture (Ctrl+C and Ctrl+S): the program hands over the board with its footer
// in device pixels; the page makes a PNG of it and puts it on the clipboard, or offers it as a
// download named after the task.

// The program's picture (0xFFRRGGBB at ptr, stride pixels a row) in a canvas of its own. The
// pixels are copied at once: the program's memory may change as soon as this returns.
function pictureCanvas(ptr, width, height, stride) {
  const image = new ImageData(width, height);
  const out = new Uint32Array(image.data.buffer);
  const base = ptr >> 2;
  for (let y = 0; y < height; y++) {
    const row = HEAPU32.subarray(base + y * stride, base + y * stride + width);
    for (let x = 0, i = y * width; x < width; x++, i++) {
      const c = row[x];
      // 0xAARRGGBB to the canvas's bytes R, G, B, A (0xAABBGGRR as a little-endian word).
      out[i] = (c & 0xff00ff00) | ((c >>> 16) & 0xff) | ((c & 0xff) << 16);
    }
  }
  const c = document.createElement('canvas');
  c.width = width;
  c.height = height;
  c.getContext('2d').putImageData(image, 0, 0);
  return c;
}

function pngOf(c) {
  return new Promise(function (resolve, reject) {
    c.toBlob(function (blob) {
      if (blob) resolve(blob); else reject(new Error('the picture could not be made a PNG'));
    }, 'image/png');
  });
}

// Ctrl+C: the picture to the clipboard as image/png, where the browser lets the page write it.
function copyPicture(ptr, width, height, stride) {
  const png = pngOf(pictureCanvas(ptr, width, height, stride));
  const refused = function (why) {
    console.warn('Das Bild des Rechenbretts konnte nicht in die Zwischenablage: ' + why);
  };
  if (!navigator.clipboard || typeof navigator.clipboard.write !== 'function' || typeof ClipboardItem !== 'function') {
    png.catch(function () {});
    refused('dieser Browser erlaubt es der Seite nicht.');
    return;
  }
  try {
    navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]).catch(function (e) {
      refused(e && e.message ? e.message : e);
    });
  } catch (e) {
    refused(e && e.message ? e.message : e);
  }
}

// Ctrl+S: the picture as a download of a PNG file named fileName.
function downloadPicture(ptr, width, height, stride, fileName) {
  pngOf(pictureCanvas(ptr, width, height, stride)).then(function (blob) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement('a');
    a.href = url;
    a.download = fileName;
    a.hidden = true;
    document.body.appendChild(a);
    a.click();
    a.remove();
    // The download has taken the file by then.
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }, function (e) {
    console.warn('Das Bild des Rechenbretts konnte nicht gespeichert werden: ' + e.message);
  });
}

Object.assign(page, { copyPicture, downloadPicture });

// The size of the program's memory in bytes, for the tests of huge surfaces.
function memoryBytes() {
  return HEAPU8.buffer.byteLength;
}

Object.assign(page, { memoryBytes });
