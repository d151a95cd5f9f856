// The classic frame's caption of a window or a message box: its icon, its text and its close box.
// A form's window moves with the pointer held on its caption.
import {element} from './elements.mjs';
import {place, visibleArea} from './screen.mjs';
import {fingersDown} from './zoom.mjs';

// A data address rather than a blob's, which would cost a round trip to the browser.
export function iconUrl(png) {
  let text = '';
  for (const byte of png) text += String.fromCharCode(byte);
  return 'data:image/png;base64,' + btoa(text);
}

export function addCaption(parent, text, icon, onClose) {
  const caption = element('div', 'sotomin-caption', parent);
  if (icon) {
    const picture = element('img', 'sotomin-caption-icon', caption);
    picture.alt = '';
    picture.src = icon;
  }
  element('span', 'sotomin-caption-text', caption).textContent = text;
  const close = element('button', 'sotomin-close-box', caption);
  close.type = 'button';
  close.tabIndex = -1;
  close.title = 'Закрыть';
  close.setAttribute('aria-label', 'Закрыть');
  close.addEventListener('click', onClose);
  return caption;
}

// How much of the caption's width stays in the visible part of the page, to take it by again.
const CaptionKept = 48;

// The caption stays on the page: past its left or top edge no scrolling would reach it again,
// and past the right or bottom edge of the part the screen shows a part of it stays there.
export function makeDraggable(form, caption) {
  // A listener of presses tells a phone's browser that a finger here means the caption: without
  // one, it takes a finger on the caption's lower half for one on the menu bar below. The focus
  // stays where it is.
  caption.addEventListener('mousedown', (event) => event.preventDefault());
  caption.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || event.target.closest('button')) return;
    event.preventDefault();
    const startX = event.clientX - form.left;
    const startY = event.clientY - form.top;
    const area = visibleArea();
    const right = area.left + area.width - CaptionKept;
    const bottom = area.top + area.height -
        (caption.getBoundingClientRect().bottom - form.root.getBoundingClientRect().top);
    caption.setPointerCapture(event.pointerId);
    const move = (moved) => {
      // A second finger zooms the window instead.
      if (fingersDown() > 1) {
        end();
        return;
      }
      place(form, Math.max(0, Math.min(right, Math.round(moved.clientX - startX))),
            Math.max(0, Math.min(bottom, Math.round(moved.clientY - startY))));
    };
    const end = () => {
      caption.removeEventListener('pointermove', move);
      caption.removeEventListener('pointerup', end);
    };
    caption.addEventListener('pointermove', move);
    caption.addEventListener('pointerup', end);
  });
}
