// A finger on a form's canvas plays as the left button, once it is plainly a tap or a press held
// still; till then it gives the program nothing. A tap is the left button pressed where the finger
// went down and released where it lifts. Held still for LongPress, it is the left and the right
// buttons pressed and then released at the point, while the finger is still down: as the game
// reads its buttons, that flags or unflags a covered cell (a chord on it does nothing, then the
// right release alone flags) and chords on an opened one (the left release with the right held;
// the right release after it does nothing there). A finger that moves past its slop, as one that
// scrolls, or that another finger joins, as in a pinch, is no tap: it gives nothing at all. The
// page knows no game: the one translation serves both.
import {capturePointer, queueMouse} from './mouse.mjs';
import {PageLeftButton, PageMouseDown, PageMouseUp, PageRightButton} from './page_names.mjs';

const LongPress = 500;
// Farther than this from where it went down, in page pixels, the finger is no tap.
const TouchSlop = 10;
let finger = null;  // the finger on a canvas that may play, while it is down

function stopTimer(down) {
  if (down.timer !== null) clearTimeout(down.timer);
  down.timer = null;
}

// The left and the right buttons pressed and released where the finger went down.
function holdFinger(held) {
  held.timer = null;
  held.done = true;
  queueMouse(held.form, PageMouseDown, PageLeftButton, held.x, held.y);
  queueMouse(held.form, PageMouseDown, PageRightButton, held.x, held.y);
  queueMouse(held.form, PageMouseUp, PageLeftButton, held.x, held.y);
  queueMouse(held.form, PageMouseUp, PageRightButton, held.x, held.y);
}

// The finger down gives nothing more.
function cancelFinger() {
  if (!finger) return;
  stopTimer(finger);
  finger.done = true;
}

// One finger plays at a time; the others do nothing on the board.
export function onFingerDown(id, canvas, event) {
  event.preventDefault();
  if (finger) return;
  capturePointer(canvas, event);
  const down = {form: id, pointerId: event.pointerId, x: event.clientX, y: event.clientY,
                timer: null, done: false};
  down.timer = setTimeout(() => holdFinger(down), LongPress);
  finger = down;
}

// Any finger that goes down beside the one on a canvas, wherever it does.
export function onOtherFingerDown(event) {
  if (finger && finger.pointerId !== event.pointerId) cancelFinger();
}

export function onFingerMove(event) {
  if (!finger || finger.pointerId !== event.pointerId || finger.done) return;
  if (Math.hypot(event.clientX - finger.x, event.clientY - finger.y) > TouchSlop) cancelFinger();
}

function liftFinger(event, released) {
  const up = finger;
  if (!up || up.pointerId !== event.pointerId) return;
  stopTimer(up);
  finger = null;
  if (!released || up.done) return;
  queueMouse(up.form, PageMouseDown, PageLeftButton, up.x, up.y);
  queueMouse(up.form, PageMouseUp, PageLeftButton, event.clientX, event.clientY);
}

export function onFingerUp(event) {
  liftFinger(event, true);
}

// A finger the browser took away gives nothing.
export function onFingerCancel(event) {
  liftFinger(event, false);
}

// The form's canvas is gone: the finger on it plays no more.
export function forgetFingerOn(id) {
  if (finger && finger.form === id) {
    stopTimer(finger);
    finger = null;
  }
}
