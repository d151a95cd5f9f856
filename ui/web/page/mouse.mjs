// The mouse's buttons on a form's canvas, queued as the program's mouse events at client pixels.
// A press is taken on a canvas alone; the releases that follow reach its form wherever the
// pointer is by then. A button pressed or released while another is held comes as a move.
import {queue} from './events.mjs';
import {PageMouseDown, PageMouseUp, PageRightButton} from './page_names.mjs';
import {forms} from './registry.mjs';

let pressed = null;  // the form whose canvas took the press of a button still held
let rightPressed = false;  // the context menu that follows a right press on a canvas is the board's

// A mouse event of the form's at a point of the page, in the client pixels of its canvas
// wherever the point is, also where the page shows the window scaled down.
export function queueMouse(id, kind, button, clientX, clientY) {
  const form = forms[id];
  if (!form) return;
  const rect = form.canvas.getBoundingClientRect();
  const scale = rect.width > 0 ? form.width / rect.width : 1;
  queue(kind, id, button, Math.floor((clientX - rect.left) * scale),
        Math.floor((clientY - rect.top) * scale));
}

function queueMouseAt(id, kind, event) {
  queueMouse(id, kind, event.button, event.clientX, event.clientY);
}

// The canvas takes the pointer's later events, wherever they happen.
export function capturePointer(canvas, event) {
  try {
    canvas.setPointerCapture(event.pointerId);
  } catch (error) {
    // A pointer the browser does not know (a page's own event) cannot be captured.
  }
}

// The buttons the page knows: the left, the middle and the right.
function isButton(button) {
  return button >= 0 && button <= 2;
}

// The button's bit in `buttons`, which numbers them otherwise.
function buttonBit(button) {
  return [1, 4, 2][button] || 0;
}

function formOfCanvas(element) {
  return element && element.sotominCanvasOf !== undefined ? element.sotominCanvasOf : null;
}

export function onMousePress(id, canvas, event) {
  if (!isButton(event.button)) return;
  // No selection, no scrolling with the middle button, and the releases come here.
  event.preventDefault();
  capturePointer(canvas, event);
  pressed = id;
  if (event.button === PageRightButton) rightPressed = true;
  queueMouseAt(id, PageMouseDown, event);
}

export function onMouseMove(event) {
  if (!isButton(event.button)) return;
  const form = pressed !== null ? pressed : formOfCanvas(event.target);
  if (form === null) return;
  const down = (event.buttons & buttonBit(event.button)) !== 0;
  if (down) pressed = form;
  queueMouseAt(form, down ? PageMouseDown : PageMouseUp, event);
}

export function onMouseRelease(event) {
  const form = pressed !== null ? pressed : formOfCanvas(event.target);
  if (event.buttons === 0) pressed = null;
  if (form !== null && isButton(event.button)) queueMouseAt(form, PageMouseUp, event);
}

export function onMouseCancel() {
  pressed = null;
}

// The board has no context menu, also when the right button goes up off it.
export function onContextMenu(event) {
  if (rightPressed || event.target.closest('.sotomin-client')) event.preventDefault();
  rightPressed = false;
}

// The form's canvas is gone: a button held on it is pressed on none.
export function forgetMousePressOn(id) {
  if (pressed === id) pressed = null;
}
