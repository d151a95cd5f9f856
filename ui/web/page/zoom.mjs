// Two fingers on a window zoom it about the point between them, from the scale at which it fits
// the screen up to MaxZoomedScale times its own size, and move it as they move together: a
// phone's screen shows a window's cells too small for a finger. The program's sizes and places
// stay its own; the window is drawn anew at its zoom once a finger lifts (screen.mjs). Back at
// the scale that fits, the window stands at its place again.
import {formOf} from './registry.mjs';
import {MaxZoomedScale, showScaled, transformScaled, visibleArea} from './screen.mjs';

const fingers = new Map();  // the fingers on the page: pointer id to {x, y, form}, page pixels
let pinch = null;  // the two fingers that zoom a form, and where they began

export function fingersDown() {
  return fingers.size;
}

// The point between two fingers, and how far apart they are.
function between(one, other) {
  return {x: (one.x + other.x) / 2, y: (one.y + other.y) / 2,
          apart: Math.max(1, Math.hypot(one.x - other.x, one.y - other.y))};
}

// The second finger down begins a pinch of the window under the first, or under itself.
export function onZoomFingerDown(event) {
  fingers.set(event.pointerId, {x: event.pageX, y: event.pageY, form: formOf(event.target)});
  if (pinch || fingers.size !== 2) return;
  const [first, second] = Array.from(fingers.values());
  const form = first.form || second.form;
  if (!form) return;
  const centre = between(first, second);
  pinch = {form, ids: Array.from(fingers.keys()), apart: centre.apart, scale: form.scale,
           // the point of the window between the fingers, in its own pixels
           at: {x: (centre.x - form.left - form.pan.x) / form.scale,
                y: (centre.y - form.top - form.pan.y) / form.scale}};
}

// Along one axis: a window larger than the visible part of the page covers it, a smaller one
// stays in it; returns the pan that puts it there.
function keptPan(place, pan, size, areaStart, areaSize) {
  const lowest = size > areaSize ? areaStart + areaSize - size : areaStart;
  const highest = size > areaSize ? areaStart : areaStart + areaSize - size;
  return Math.min(highest, Math.max(lowest, place + pan)) - place;
}

export function onZoomFingerMove(event) {
  const finger = fingers.get(event.pointerId);
  if (!finger) return;
  finger.x = event.pageX;
  finger.y = event.pageY;
  if (!pinch || !pinch.ids.includes(event.pointerId)) return;
  const form = pinch.form;
  const centre = between(...pinch.ids.map((id) => fingers.get(id)));
  const scale = Math.min(Math.max(form.fit, MaxZoomedScale),
                         Math.max(form.fit, pinch.scale * centre.apart / pinch.apart));
  const area = visibleArea();
  form.zoom = scale / form.fit;
  form.pan = {
    x: keptPan(form.left, centre.x - form.left - pinch.at.x * scale,
               form.root.offsetWidth * scale, area.left, area.width),
    y: keptPan(form.top, centre.y - form.top - pinch.at.y * scale,
               form.root.offsetHeight * scale, area.top, area.height),
  };
  transformScaled(form, scale);
}

// A finger of the pinch lifts: the window is drawn at its zoom, or stands at its place again.
function endPinch() {
  const form = pinch.form;
  pinch = null;
  const scale = form.fit * form.zoom;
  if (form.zoom <= 1) {
    form.zoom = 1;
    form.pan = {x: 0, y: 0};
  }
  showScaled(form, form.zoom <= 1 ? form.fit : scale);
}

export function onZoomFingerUp(event) {
  fingers.delete(event.pointerId);
  if (pinch && pinch.ids.includes(event.pointerId)) endPinch();
}

// The form is gone: the fingers on it zoom nothing.
export function forgetPinchOn(id) {
  if (pinch && pinch.form.id === id) pinch = null;
}
