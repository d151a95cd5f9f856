// The pointer on the page: a finger plays on a canvas as touch.mjs has it, two zoom a window as
// zoom.mjs has it, a mouse plays as mouse.mjs has it.
import {forgetFingerOn, onFingerCancel, onFingerDown, onFingerMove, onFingerUp,
        onOtherFingerDown} from './touch.mjs';
import {forgetPinchOn, onZoomFingerDown, onZoomFingerMove, onZoomFingerUp} from './zoom.mjs';
import {forgetMousePressOn, onContextMenu, onMouseCancel, onMouseMove, onMousePress,
        onMouseRelease} from './mouse.mjs';

const isFinger = (event) => event.pointerType === 'touch';

// Where the pointer was on the screen at its last move, and whether that move took it there from
// elsewhere: a browser also tells a resting pointer what lies under it anew, as when a drop-down
// appears under it.
let pointerAt = null;
let pointerMoved = false;

function notePointerMotion(event) {
  const at = event.pointerId + ':' + event.screenX + ',' + event.screenY;
  pointerMoved = at !== pointerAt;
  pointerAt = at;
}

// Whether the pointer's move being dispatched took it anywhere.
export function pointerHasMoved() {
  return pointerMoved;
}

// A press on the canvas of the form named id.
export function onCanvasPress(id, canvas, event) {
  if (isFinger(event)) {
    onFingerDown(id, canvas, event);
  } else {
    onMousePress(id, canvas, event);
  }
}

// The moves and releases that follow, wherever they happen, and the context menu.
export function listenToPointers() {
  const byPointer = (finger, mouse) => (event) => (isFinger(event) ? finger : mouse)(event);
  window.addEventListener('pointermove', notePointerMotion, true);
  const both = (zoom, play) => (event) => {
    zoom(event);
    play(event);
  };
  window.addEventListener('pointerdown', (event) => {
    if (!isFinger(event)) return;
    onZoomFingerDown(event);
    onOtherFingerDown(event);
  }, true);
  window.addEventListener('pointermove',
                          byPointer(both(onZoomFingerMove, onFingerMove), onMouseMove), true);
  window.addEventListener('pointerup', byPointer(both(onZoomFingerUp, onFingerUp), onMouseRelease),
                          true);
  window.addEventListener('pointercancel',
                          byPointer(both(onZoomFingerUp, onFingerCancel), onMouseCancel), true);
  window.addEventListener('contextmenu', onContextMenu, true);
}

// The form's canvas is gone: nothing held on it plays any more.
export function forgetPointersOn(id) {
  forgetMousePressOn(id);
  forgetFingerOn(id);
  forgetPinchOn(id);
}
