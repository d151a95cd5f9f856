// The pointer on the page: a finger plays on a canvas as touch.mjs has it, a mouse as mouse.mjs
// has it.
import {forgetFingerOn, onFingerCancel, onFingerDown, onFingerMove, onFingerUp} from './touch.mjs';
import {forgetMousePressOn, onContextMenu, onMouseCancel, onMouseMove, onMousePress,
        onMouseRelease} from './mouse.mjs';

const isFinger = (event) => event.pointerType === 'touch';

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
  window.addEventListener('pointermove', byPointer(onFingerMove, onMouseMove), true);
  window.addEventListener('pointerup', byPointer(onFingerUp, onMouseRelease), true);
  window.addEventListener('pointercancel', byPointer(onFingerCancel, onMouseCancel), true);
  window.addEventListener('contextmenu', onContextMenu, true);
}

// The form's canvas is gone: nothing held on it plays any more.
export function forgetPointersOn(id) {
  forgetMousePressOn(id);
  forgetFingerOn(id);
}
