// The page's side of the web backend, which page.js binds the program's imports to (page.h
// declares them): each window as page elements, a canvas for its client area, menus, message
// boxes, and the queue of the player's events that the program's event loop waits on.
import {post, queue, takeEvent, whenEventQueued} from './events.mjs';
import {describeCanvas, formRatio, pageRatio, putImage} from './canvas.mjs';
import {addControl, controlText, nameControlBy, setControlBounds,
        setControlText} from './controls.mjs';
import {element} from './elements.mjs';
import {openMessageBox} from './message_box.mjs';
import {addMenu, setChecked} from './menus.mjs';
import {forms} from './registry.mjs';
import {visibleArea} from './screen.mjs';
import {drawText, textExtent} from './text.mjs';
import {createForm, destroyForm, formClientHeight, formClientWidth, formLeft, formTop, hideForm,
        setClientSize, setMainForm, setPosition, showForm} from './windows.mjs';

// The form's ratio, or the page's where there is no form.
export function formPixelRatio(id) {
  return forms[id] ? formRatio(forms[id]) : pageRatio();
}

// The page comes with the program's title: set again, it would still be sent to the browser.
export function setTitle(title) {
  if (document.title !== title) document.title = title;
}

// The program has ended: its windows and boxes go, and the page says so.
export function programEnded(exitCode) {
  for (const id of Object.keys(forms)) destroyForm(Number(id));
  document.querySelectorAll('.sotomin-box, .sotomin-shade').forEach((left) => left.remove());
  const ended = element('div', 'sotomin-ended', document.body);
  ended.setAttribute('role', 'status');
  ended.append(exitCode === 0 ? 'Программа завершена. ' : 'Программа завершилась с ошибкой. ');
  const again = element('a', '', ended);
  again.href = location.pathname + location.search;
  again.textContent = 'Запустить снова';
}

// A browser call threw while the program handled an event: its stack is gone, and the program
// with it.
export function programFailed(error) {
  console.error('the program ended on an exception: ' + (error && error.stack || error));
  programEnded(1);
}

export {addControl, addMenu, controlText, createForm, describeCanvas, destroyForm, drawText,
        formClientHeight, formClientWidth, formLeft, formTop, hideForm, nameControlBy,
        openMessageBox, post, putImage, queue, setChecked, setClientSize, setControlBounds,
        setControlText, setMainForm, setPosition, showForm, takeEvent, textExtent, visibleArea,
        whenEventQueued};
