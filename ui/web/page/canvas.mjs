// A form's client area is a canvas whose pixels are the device's, one to one, also where the form
// is shown scaled, and on which the program puts the image it draws in its memory.
import {queue} from './events.mjs';
import {PagePaint} from './page_names.mjs';
import {element} from './elements.mjs';
import {forms, isShown} from './registry.mjs';

// The page's device pixels to a page pixel.
export function pageRatio() {
  return window.devicePixelRatio || 1;
}

// The device pixels that a client pixel of the form covers on the screen: the page's ratio times
// the scale the form is shown at, which the program draws at.
export function formRatio(form) {
  return pageRatio() * form.scale;
}

// The canvas of the form named id, in its client area.
export function addCanvas(form, id) {
  form.canvas = element('canvas', 'sotomin-canvas', form.client);
  form.canvas.sotominCanvasOf = id;
  form.context = form.canvas.getContext('2d');
}

// A screen reader reads the canvas as an image of the name, described by the text of a hidden
// element of its own, which no one sees.
export function describeCanvas(formId, name, description) {
  const form = forms[formId];
  if (!form) return;
  if (!form.canvasDescription) {
    form.canvasDescription = element('span', '', form.client);
    form.canvasDescription.id = 'sotomin-canvas-description-' + formId;
    form.canvasDescription.hidden = true;
    form.canvas.setAttribute('role', 'img');
    form.canvas.setAttribute('aria-describedby', form.canvasDescription.id);
  }
  form.canvas.setAttribute('aria-label', name);
  form.canvasDescription.textContent = description;
}

// Until the program puts its image of a client area of that size on it, the canvas stands as large
// as the client area; the image brings its own size, in device pixels.
export function sizeCanvas(form, width, height) {
  form.canvas.style.width = width + 'px';
  form.canvas.style.height = height + 'px';
  form.aligned = null;
  form.imageRatio = null;
}

// What the canvas was last aligned for: its size, the ratio its image was drawn at and the ratio
// it is shown at.
function alignment(form, width, height, imageRatio) {
  return width + 'x' + height + '@' + imageRatio + '/' + pageRatio() + '*' + form.scale;
}

// Onto the nearest device pixel, from a page position: in the form's own pixels.
function shiftOnto(at, ratio, scale) {
  const device = at * ratio;
  return (Math.round(device) - device) / ratio / scale;
}

// The canvas stands on the device's grid and is as many device pixels large as it has: at a
// ratio such as 1.25, or scaled, a page pixel is not a whole number of them, and the canvas moves
// by less than one to the grid. An image drawn at another ratio than the form's, just before the
// paint that a change of it brings, keeps its page size. A canvas without its image keeps the
// client area's.
export function alignCanvas(form, imageRatio) {
  if (!imageRatio && !form.imageRatio) return;
  const ratio = pageRatio();
  const canvas = form.canvas;
  imageRatio = imageRatio || form.imageRatio;
  form.imageRatio = imageRatio;
  form.aligned = alignment(form, canvas.width, canvas.height, imageRatio);
  canvas.style.width = canvas.width / imageRatio + 'px';
  canvas.style.height = canvas.height / imageRatio + 'px';
  canvas.style.transform = '';
  // Page pixels are device pixels: the canvas stands on the grid, and no layout is asked for.
  if (formRatio(form) === 1 && imageRatio === 1) return;
  const rect = canvas.getBoundingClientRect();
  const x = shiftOnto(rect.left, ratio, form.scale);
  const y = shiftOnto(rect.top, ratio, form.scale);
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
  if (form.aligned !== alignment(form, width, height, ratio)) alignCanvas(form, ratio);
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

let watchedRatio = null;  // the ratio the forms last painted at, as far as the page knows

// A zoom or another screen changes the device pixel ratio: every form paints anew at it. The
// browser tells of it by the change of a media query of the ratio, by a resize, or, as Chromium
// back at 1 with the page's size unchanged, by nothing: the page looks again as the pointer moves.
export function watchRatio() {
  watchedRatio = pageRatio();
  const query = window.matchMedia('(resolution: ' + watchedRatio + 'dppx)');
  query.addEventListener('change', repaintAtNewRatio, {once: true});
}

export function repaintAtNewRatio() {
  if (pageRatio() === watchedRatio) return;
  for (const id in forms) queue(PagePaint, Number(id));
  watchRatio();
}
