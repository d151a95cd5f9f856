// The classic frame's caption of a window or a message box: its icon, its text and its close box.
// A form's window moves with the pointer held on its caption.
import {element} from './elements.mjs';
import {place} from './screen.mjs';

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

// The caption stays on the page: past its left or top edge no scrolling would reach it again.
export function makeDraggable(form, caption) {
  caption.addEventListener('pointerdown', (event) => {
    if (event.button !== 0 || event.target.closest('button')) return;
    event.preventDefault();
    const startX = event.clientX - form.left;
    const startY = event.clientY - form.top;
    caption.setPointerCapture(event.pointerId);
    const move = (moved) => {
      place(form, Math.max(0, Math.round(moved.clientX - startX)),
            Math.max(0, Math.round(moved.clientY - startY)));
    };
    const end = () => {
      caption.removeEventListener('pointermove', move);
      caption.removeEventListener('pointerup', end);
    };
    caption.addEventListener('pointermove', move);
    caption.addEventListener('pointerup', end);
  });
}
