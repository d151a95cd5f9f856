// The windows and message boxes stand one above another in the order they were raised. A modal
// one stands over a shade of its own, which keeps the page below from input while it is up.
import {element} from './elements.mjs';

const modals = [];  // the modal elements up, the topmost last
let layer = 10;

// The topmost modal element up, if any.
export function topModal() {
  return modals[modals.length - 1];
}

// A press on a shade leaves the keyboard focus in the modal element.
export function raise(raised, shaded) {
  if (shaded) {
    const shade = element('div', 'sotomin-shade', document.body);
    shade.style.zIndex = ++layer;
    shade.addEventListener('pointerdown', (event) => event.preventDefault());
    shade.addEventListener('mousedown', (event) => event.preventDefault());
    raised.sotominShade = shade;
    modals.push(raised);
  }
  raised.style.zIndex = ++layer;
}

export function lower(lowered) {
  if (lowered.sotominShade) {
    lowered.sotominShade.remove();
    lowered.sotominShade = null;
    modals.splice(modals.indexOf(lowered), 1);
  }
}

// The focus stays in the topmost modal element while it is up.
export function keepFocusInModal(event) {
  const top = topModal();
  if (!top || top.contains(event.target)) return;
  const first = top.querySelector('input, button:not(.sotomin-close-box)');
  (first || top).focus();
}
