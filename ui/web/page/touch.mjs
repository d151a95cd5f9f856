// A finger on a form's canvas plays as the left button: a tap is a left click where the finger
// lifts. Held still for LongPress, it is the right button pressed and then the left and the
// right released at the point, while the finger is still down: as the game reads its buttons,
// that flags or unflags a covered cell (a chord on it does nothing, then the right release alone
// flags) and chords on an opened one (the left release with the right held; the right release
// after it does nothing there). The page knows no game: the one translation serves both.
import {capturePointer, queueMouse, queueMouseAt} from './mouse.mjs';
import {PageLeftButton, PageMouseDown, PageMouseUp, PageRightButton} from './page_names.mjs';

const LongPress = 500;
// Farther than this from where it went down, in page pixels, the finger is no long press.
const TouchSlop = 8;
let finger = null;  // the finger on a canvas that plays, while it is down

// The right button pressed and the left and the right released where the finger went down.
function holdFinger(held) {
  held.timer = null;
  held.held = true;
  queueMouse(held.form, PageMouseDown, PageRightButton, held.x, held.y);
  queueMouse(held.form, PageMouseUp, PageLeftButton, held.x, held.y);
  queueMouse(held.form, PageMouseUp, PageRightButton, held.x, held.y);
}

// One finger plays at a time; the others do nothing on the board.
export function onFingerDown(id, canvas, event) {
  event.preventDefault();
  if (finger) return;
  capturePointer(canvas, event);
  const down = {form: id, pointerId: event.pointerId, x: event.clientX, y: event.clientY,
                timer: null, held: false};
  down.timer = setTimeout(() => holdFinger(down), LongPress);
  finger = down;
  queueMouseAt(id, PageMouseDown, event);
}

export function onFingerMove(event) {
  if (!finger || finger.pointerId !== event.pointerId || finger.timer === null) return;
  if (Math.hypot(event.clientX - finger.x, event.clientY - finger.y) > TouchSlop) {
    clearTimeout(finger.timer);
    finger.timer = null;
  }
}

function liftFinger(event, released) {
  const up = finger;
  if (!up || up.pointerId !== event.pointerId) return;
  if (up.timer !== null) clearTimeout(up.timer);
  finger = null;
  if (released && !up.held) queueMouseAt(up.form, PageMouseUp, event);
}

export function onFingerUp(event) {
  liftFinger(event, true);
}

// A finger the browser took away releases nothing, as a release that the window does not
// receive.
export function onFingerCancel(event) {
  liftFinger(event, false);
}

// The form's canvas is gone: the finger on it plays no more.
export function forgetFingerOn(id) {
  if (finger && finger.form === id) {
    clearTimeout(finger.timer);
    finger = null;
  }
}
