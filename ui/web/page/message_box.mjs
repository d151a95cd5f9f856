// A message box over the page, with its one button OK, which keeps the focus; closing it queues
// PageBoxClosed and takes it off the page.
import {queue} from './events.mjs';
import {PageBoxClosed, PageErrorIcon, PageNoIcon} from './page_names.mjs';
import {element} from './elements.mjs';
import {addCaption} from './frame.mjs';
import {lower, raise} from './layers.mjs';
import {listen} from './listeners.mjs';

function addIcon(body, icon) {
  const error = icon === PageErrorIcon;
  const picture = element('div', 'sotomin-icon ' +
                          (error ? 'sotomin-icon-error' : 'sotomin-icon-information'), body);
  picture.setAttribute('role', 'img');
  picture.setAttribute('aria-label', error ? 'Ошибка' : 'Сведения');
}

export function openMessageBox(id, text, caption, icon, taskModal) {
  listen();
  const box = element('div', 'sotomin-box', document.body);
  box.dataset.box = id;
  box.tabIndex = -1;
  box.setAttribute('role', 'alertdialog');
  box.setAttribute('aria-modal', taskModal ? 'true' : 'false');
  box.setAttribute('aria-label', caption);
  const focusBefore = document.activeElement;
  let closed = false;
  const close = () => {
    if (closed) return;
    closed = true;
    lower(box);
    box.remove();
    if (focusBefore && focusBefore.isConnected) focusBefore.focus();
    queue(PageBoxClosed, id);
  };
  addCaption(box, caption, null, close);
  const body = element('div', 'sotomin-box-body', box);
  if (icon !== PageNoIcon) addIcon(body, icon);
  element('div', 'sotomin-box-text', body).textContent = text;
  const buttons = element('div', 'sotomin-box-buttons', box);
  const ok = element('button', 'sotomin-button sotomin-default', buttons);
  ok.type = 'button';
  ok.textContent = 'OK';
  ok.addEventListener('click', close);
  // Tab goes nowhere.
  box.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      close();
    } else if (event.key === 'Tab') {
      event.preventDefault();
      ok.focus();
    }
  });
  raise(box, taskModal);
  ok.focus();
}
