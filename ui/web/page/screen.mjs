// Where the windows stand on the screen: wholly in the part of the page that it shows, scaled
// down as a whole where one is larger than that part, and fitted again when the screen turns or
// changes its size.
import {alignCanvas} from './canvas.mjs';
import {forms, isShown} from './registry.mjs';

// How long a size must stand before the windows are fitted to it.
const SettleMilliseconds = 100;
let refitTimer = null;  // the fit to a new size, waiting for it to settle

// The part of the page that the screen shows, in page pixels at the page's own scale: a
// browser that zoomed out to show a layout wider than the screen (as a window reaching past
// an edge may make it) reports that layout's size, of which the screen shows the share that
// the zoom tells. The root element's client size leaves out the scroll bars.
export function visibleArea() {
  const root = document.documentElement;
  let width = root.clientWidth;
  let height = root.clientHeight;
  const viewport = window.visualViewport;
  if (viewport && width > 0) {
    const shown = viewport.width * viewport.scale;
    if (shown < width - 0.5) {
      height = height * shown / width;
      width = shown;
    }
  }
  return {left: Math.round(window.scrollX), top: Math.round(window.scrollY),
          width: Math.floor(width + 0.01), height: Math.floor(height + 0.01)};
}

export function place(form, left, top) {
  form.left = left;
  form.top = top;
  form.root.style.left = left + 'px';
  form.root.style.top = top + 'px';
  if (isShown(form)) alignCanvas(form);
}

// A window larger than the visible area is shown scaled down as a whole to fit it; the
// program's sizes, client coordinates and places stay its own. Returns the area and the
// window's size as shown.
export function fitScale(form) {
  const area = visibleArea();
  const width = form.root.offsetWidth;
  const height = form.root.offsetHeight;
  const scale = Math.min(1, width > 0 ? area.width / width : 1,
                         height > 0 ? area.height / height : 1);
  const shown = {area, width: width * scale, height: height * scale};
  if (form.scale === scale) return shown;
  form.scale = scale;
  form.root.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
  // At another scale the canvas stands elsewhere on the device's grid.
  if (isShown(form)) alignCanvas(form);
  return shown;
}

// A window shown comes wholly into the visible area, as a desktop keeps a window it opens on
// the screen.
export function fitOnScreen(form) {
  const shown = fitScale(form);
  const area = shown.area;
  const left = Math.max(area.left, Math.min(form.left,
                                            Math.floor(area.left + area.width - shown.width)));
  const top = Math.max(area.top, Math.min(form.top,
                                          Math.floor(area.top + area.height - shown.height)));
  if (left !== form.left || top !== form.top) place(form, left, top);
}

function fitAllOnScreen() {
  for (const form of Object.values(forms)) {
    if (isShown(form)) fitOnScreen(form);
  }
}

// A turned or resized screen: every window shown fits it again once the size has settled. A
// browser may pass through sizes on the way, down to 1 x 1 as headless Chromium does while it
// takes a screenshot, which would move the windows for nothing. (Scroll bars that come and go as
// a window is dragged change nothing.)
export function refitWhenSettled() {
  clearTimeout(refitTimer);
  refitTimer = setTimeout(fitAllOnScreen, SettleMilliseconds);
}
