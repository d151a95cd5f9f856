// The program's forms as windows on the page: a classic frame, a caption, a menu bar and a
// client area, a canvas with the controls over it. Nothing on the page limits a window's size or
// place, so they are what was last set (or where the player dragged it, or the page brought it
// as it showed), and reading them needs no layout.
import {queue} from './events.mjs';
import {PageClick, PageCloseBox} from './page_names.mjs';
import {addCanvas, sizeCanvas} from './canvas.mjs';
import {element} from './elements.mjs';
import {addCaption, iconUrl, makeDraggable} from './frame.mjs';
import {lower, raise} from './layers.mjs';
import {isTab} from './keys.mjs';
import {listen} from './listeners.mjs';
import {onMenuBarKey} from './menu_keys.mjs';
import {activeMenuBar, leaveMenus} from './menus.mjs';
import {forgetPointersOn, onCanvasPress} from './pointer.mjs';
import {controls, forms, isShown, items} from './registry.mjs';
import {fitOnScreen, fitScale, place} from './screen.mjs';
import {font} from './text.mjs';

const isFocusStop = (control) => control.tagName === 'INPUT' || control.tagName === 'BUTTON';

// The focus on the control; an edit's text is selected, as a dialog selects it on the way in.
function focusOn(control) {
  control.focus();
  if (control.tagName === 'INPUT') control.select();
}

function focusFirst(form) {
  const first = form.tabOrder.find(isFocusStop);
  if (!first) {
    form.root.focus();
    return;
  }
  focusOn(first);
}

// Tab and Shift+Tab go round the form's edits and buttons in their tab order.
function cycleFocus(form, by) {
  const stops = form.tabOrder.filter((control) => isFocusStop(control) && !control.disabled);
  if (stops.length === 0) return;
  const at = stops.indexOf(document.activeElement);
  const next = at < 0 ? (by > 0 ? stops[0] : stops[stops.length - 1]) :
                        stops[(at + by + stops.length) % stops.length];
  focusOn(next);
}

// Enter presses the default button, unless the focus is on a button: that one is pressed. Tab
// stays in the window.
function onFormKey(form, event) {
  if (isTab(event) && !event.altKey && !event.ctrlKey && !event.metaKey) {
    event.preventDefault();
    cycleFocus(form, event.shiftKey ? -1 : 1);
    return;
  }
  if (event.key !== 'Enter' || event.target.tagName === 'BUTTON') return;
  if (form.defaultButton) {
    event.preventDefault();
    queue(PageClick, form.defaultButton);
  }
}

function addMenuBar(form) {
  form.menuBar = element('div', 'sotomin-menu-bar', form.root);
  form.menuBar.setAttribute('role', 'menubar');
  form.menuBar.hidden = true;
  form.menuBar.addEventListener('keydown', onMenuBarKey);
  // A press on the menus leaves the focus where it is until they take it.
  form.menuBar.addEventListener('mousedown', (event) => event.preventDefault());
}

// A form is created hidden at its screen position; its icon is a PNG's bytes, if any.
export function createForm(id, caption, clientWidth, clientHeight, left, top, family, fontHeight,
                           icon) {
  listen();
  const root = element('div', 'sotomin-form sotomin-hidden', document.body);
  root.dataset.form = id;
  root.tabIndex = -1;
  root.setAttribute('role', 'dialog');
  root.style.left = left + 'px';
  root.style.top = top + 'px';
  const form = {
    id,
    root,
    left,
    top,
    width: 0,
    height: 0,
    font: font(family, fontHeight),
    fontFamily: family,
    fontHeight,
    tabOrder: [],
    names: [],  // of its controls and menu items
    defaultButton: 0,
    image: null,
    isMain: false,
    scale: 1,  // as the form is shown: fitScale's, times the zoom of the player's fingers
    fit: 1,
    zoom: 1,
    pan: {x: 0, y: 0},  // of the zoomed form from its place, in page pixels
    painted: false,
  };
  root.style.font = form.font;
  root.setAttribute('aria-label', caption);
  form.icon = icon.length > 0 ? iconUrl(icon) : null;
  form.caption = addCaption(root, caption, form.icon, () => queue(PageCloseBox, id));
  makeDraggable(form, form.caption);
  addMenuBar(form);
  form.client = element('div', 'sotomin-client', root);
  addCanvas(form, id);
  form.canvas.addEventListener('pointerdown', (event) => onCanvasPress(id, form.canvas, event));
  root.addEventListener('keydown', (event) => onFormKey(form, event));
  forms[id] = form;
  setClientSize(id, clientWidth, clientHeight);
}

export function destroyForm(id) {
  const form = forms[id];
  if (!form) return;
  forgetPointersOn(id);
  if (form.root.contains(activeMenuBar())) leaveMenus(false);
  lower(form.root);
  form.root.remove();
  for (const name of form.names) {
    delete controls[name];
    delete items[name];
  }
  delete forms[id];
}

// A modal form stands over the page, which takes no input meanwhile; it takes the focus, and
// gives it back when it hides.
export function showForm(id, modal) {
  const form = forms[id];
  if (!form) return;
  form.root.classList.remove('sotomin-hidden');
  form.root.classList.toggle('sotomin-modal', modal);
  form.root.setAttribute('aria-modal', modal ? 'true' : 'false');
  raise(form.root, modal);
  form.aligned = null;  // shown where it may not have stood before
  fitOnScreen(form);
  if (modal) {
    form.focusBefore = document.activeElement;
    focusFirst(form);
  }
}

export function hideForm(id) {
  const form = forms[id];
  if (!form) return;
  form.root.classList.add('sotomin-hidden');
  lower(form.root);
  // The focus leaves the hidden form at once, where the one before it was the page's (which a
  // browser gives back only with its next frame): the keys are the page's again.
  if (form.root.contains(document.activeElement)) document.activeElement.blur();
  if (form.focusBefore && form.focusBefore.isConnected) form.focusBefore.focus();
  form.focusBefore = null;
}

// The page's icon is the main window's, and the page's loading notice goes once it is there.
export function setMainForm(id) {
  const form = forms[id];
  if (!form) return;
  form.isMain = true;
  form.root.classList.add('sotomin-main');
  if (form.icon) {
    const link = document.querySelector('link[rel="icon"]') || element('link', '', document.head);
    link.rel = 'icon';
    link.href = form.icon;
  }
  const loading = document.getElementById('sotomin-loading');
  if (loading) loading.remove();
}

// The frame is as wide as the client area, whatever the caption's length. A window shown fits the
// screen anew; a hidden one is fitted as it shows, which spares the page a layout now.
export function setClientSize(id, width, height) {
  const form = forms[id];
  if (!form || (form.width === width && form.height === height)) return;
  form.width = width;
  form.height = height;
  form.root.style.width = width + 'px';
  form.client.style.width = width + 'px';
  form.client.style.height = height + 'px';
  sizeCanvas(form, width, height);
  if (isShown(form)) fitScale(form);
}

// The scale is the visible area's of now: the scroll bars may have changed it.
export function setPosition(id, left, top) {
  const form = forms[id];
  if (!form) return;
  place(form, left, top);
  if (isShown(form)) fitScale(form);
}

function formField(id, field) {
  const form = forms[id];
  return form ? form[field] : 0;
}

export const formClientWidth = (id) => formField(id, 'width');
export const formClientHeight = (id) => formField(id, 'height');
export const formLeft = (id) => formField(id, 'left');
export const formTop = (id) => formField(id, 'top');
