// A form's client area is a canvas whose pixels are the device's, one to one, and on which the
// program puts the image it draws in its memory.
import {queue} from './events.mjs';
import {PagePaint} from './page_names.mjs';
import {element} from './elements.mjs';
import {forms, isShown} from './registry.mjs';

// The page's device pixels to a page pixel.
export function pageRatio() {
  return window.devicePixelRatio || 1;
}

// The canvas of the form named id, in its client area.
export function addCanvas(form, id) {
  form.canvas = element('canvas', 'sotomin-canvas', form.client);
  form.canvas.sotominCanvasOf = id;
  form.context = form.canvas.getContext('2d');
}

// Until the program puts its image of a client area of that size on it, the canvas stands as large
// as the client area; the image brings its own size, in device pixels.
export function sizeCanvas(form, width, height) {
  form.canvas.style.width = width + 'px';
  form.canvas.style.height = height + 'px';
  form.aligned = null;
  form.imageRatio = null;
}

// The canvas stands on the device's grid and is as many device pixels large as it has: at a
// ratio such as 1.25 a page pixel is not a whole number of them, and the canvas moves by less
// than one to the grid. An image drawn at another ratio than the page's, just before the paint
// that a change of it brings, keeps its page size. A canvas without its image keeps the client
// area's.
export function alignCanvas(form, imageRatio) {
  if (!imageRatio && !form.imageRatio) return;
  const ratio = pageRatio();
  const canvas = form.canvas;
  imageRatio = imageRatio || form.imageRatio || ratio;
  form.imageRatio = imageRatio;
  form.aligned = canvas.width + 'x' + canvas.height + '@' + imageRatio + '/' + ratio;
  canvas.style.width = canvas.width / imageRatio + 'px';
  canvas.style.height = canvas.height / imageRatio + 'px';
  canvas.style.transform = '';
  // Page pixels are device pixels: the canvas stands on the grid, and no layout is asked for.
  if (ratio === 1 && imageRatio === 1) return;
  const rect = canvas.getBoundingClientRect();
  const shift = (at) => (Math.round(at * ratio) - at * ratio) / ratio;
  const x = shift(rect.left);
  const y = shift(rect.top);
  if (x !== 0 || y !== 0) canvas.style.transform = 'translate(' + x + 'px, ' + y + 'px)';
}

// Puts the changed part (x, y, dirtyWidth x dirtyHeight) of the client area's image on the
// canvas: the image is width x height device pixels at the ratio given, at the address pixels of
// the program's memory heap, which the image views and must view anew once the memory has grown.
// The canvas takes the image's size, which the program works out: a new size comes with a whole
// image.
export function putImage(formId, heap, pixels, width, height, ratio, x, y, dirtyWidth,
                         dirtyHeight) {
  const form = forms[formId];
  if (!form || width <= 0 || height <= 0) return;
  if (form.canvas.width !== width || form.canvas.height !== height) {
    form.canvas.width = width;
    form.canvas.height = height;
  }
  if (form.aligned !== width + 'x' + height + '@' + ratio + '/' + pageRatio()) {
    alignCanvas(form, ratio);
  }
  if (!form.image || form.image.data.buffer !== heap.buffer || form.imageAt !== pixels ||
      form.image.width !== width || form.image.height !== height) {
    form.image = new ImageData(new Uint8ClampedArray(heap.buffer, pixels, width * height * 4),
                               width, height);
    form.imageAt = pixels;
  }
  form.context.putImageData(form.image, 0, 0, x, y, dirtyWidth, dirtyHeight);
  if (form.isMain && !form.painted && isShown(form)) markFirstPaint(form);
}

// When the program first drew its board, and when the browser has shown it.
function markFirstPaint(form) {
  form.painted = true;
  performance.mark('sotomin-first-paint');
  requestAnimationFrame(() => setTimeout(() => performance.mark('sotomin-first-frame'), 0));
}

// A zoom or another screen changes the device pixel ratio: every form paints anew at it.
export function watchRatio() {
  const query = window.matchMedia('(resolution: ' + pageRatio() + 'dppx)');
  query.addEventListener('change', () => {
    for (const id in forms) queue(PagePaint, Number(id));
    watchRatio();
  }, {once: true});
}
