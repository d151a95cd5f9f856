// A form's menu bar: its drop-downs, opened by a click on their titles, and the commands and
// separators in them.
import {queue} from './events.mjs';
import {PageCommand} from './page_names.mjs';
import {element} from './elements.mjs';
import {forms, items} from './registry.mjs';

let openMenu = null;  // the drop-down open, if any
let focusBeforeMenus = null;  // what had the focus before the menus took it

// The menu bar that the keyboard or an open drop-down is in, if any.
export function activeMenuBar() {
  if (openMenu) return openMenu.parentElement;
  const focused = document.activeElement;
  return focused && focused.closest ? focused.closest('.sotomin-menu-bar') : null;
}

export function isMenuOpen() {
  return openMenu !== null;
}

export function closeMenu() {
  if (!openMenu) return;
  openMenu.classList.remove('sotomin-open');
  openMenu.firstElementChild.setAttribute('aria-expanded', 'false');
  openMenu = null;
}

function openMenuOf(menu) {
  if (openMenu === menu) return;
  closeMenu();
  menu.classList.add('sotomin-open');
  menu.firstElementChild.setAttribute('aria-expanded', 'true');
  openMenu = menu;
}

// The focus goes to a menu's title or item; what had it before gets it back when the menus are
// left.
export function focusInMenus(target) {
  if (!activeMenuBar()) focusBeforeMenus = document.activeElement;
  target.focus();
}

export function leaveMenus(restoreFocus) {
  const bar = activeMenuBar();
  closeMenu();
  const before = focusBeforeMenus;
  focusBeforeMenus = null;
  if (!bar || !bar.contains(document.activeElement)) return;
  // The page's body takes no focus: blurring is what gives it back.
  document.activeElement.blur();
  if (restoreFocus && before && before.isConnected && !bar.contains(before)) before.focus();
}

// A press off the menu bar in use leaves the menus.
export function leaveMenusOnPressOff(event) {
  const bar = activeMenuBar();
  if (bar && !bar.contains(event.target)) leaveMenus(false);
}

export function itemsOf(menu) {
  return Array.from(menu.list.querySelectorAll('.sotomin-menu-item'));
}

// The drop-down open, and the focus on its first item, its last, or none (its title).
export function openMenuAt(menu, which) {
  openMenuOf(menu);
  const list = itemsOf(menu);
  const item = which === 'first' ? list[0] : which === 'last' ? list[list.length - 1] : null;
  focusInMenus(item || menu.firstElementChild);
}

// A drop-down of the form's menu bar, its title the caption.
function addDropDown(form, id, caption) {
  const menu = element('div', 'sotomin-menu', form.menuBar);
  const title = element('div', 'sotomin-menu-title', menu);
  title.textContent = caption;
  title.tabIndex = -1;
  title.setAttribute('role', 'menuitem');
  title.setAttribute('aria-haspopup', 'menu');
  title.setAttribute('aria-expanded', 'false');
  menu.list = element('div', 'sotomin-menu-list', menu);
  menu.list.setAttribute('role', 'menu');
  menu.list.setAttribute('aria-label', caption);
  title.addEventListener('click', () => {
    if (openMenu === menu) {
      leaveMenus(true);
    } else {
      openMenuAt(menu, null);
    }
  });
  title.addEventListener('pointerenter', () => {
    if (openMenu && openMenu !== menu && form.menuBar.contains(openMenu)) openMenuAt(menu, null);
  });
  form.menuBar.hidden = false;
  form.names.push(id);
  items[id] = menu;
}

// A command of the drop-down.
function addCommand(form, owner, id, caption) {
  const item = element('div', 'sotomin-menu-item', owner.list);
  item.textContent = caption;
  item.dataset.item = id;
  item.tabIndex = -1;
  item.setAttribute('role', 'menuitem');
  // The focus is back where it was before the command runs, which may open a window.
  item.addEventListener('click', () => {
    leaveMenus(true);
    queue(PageCommand, id);
  });
  item.addEventListener('pointerenter', () => {
    if (owner.classList.contains('sotomin-open')) item.focus();
  });
  form.names.push(id);
  items[id] = item;
}

// A drop-down of the bar (parent 0), or a command or a separator in the drop-down parent.
export function addMenu(formId, parent, id, caption, separator) {
  const form = forms[formId];
  if (!form) return;
  if (parent === 0) {
    addDropDown(form, id, caption);
    return;
  }
  const owner = items[parent];
  if (!owner) return;
  if (separator) {
    element('div', 'sotomin-separator', owner.list).setAttribute('role', 'separator');
  } else {
    addCommand(form, owner, id, caption);
  }
}

// As in the desktop programs, only the item that carries the mark is read as one that can: a
// screen reader does not call «Выход» "not checked".
export function setChecked(id, checked) {
  const item = items[id];
  if (!item) return;
  item.classList.toggle('sotomin-checked', checked);
  if (checked) {
    item.setAttribute('role', 'menuitemcheckbox');
    item.setAttribute('aria-checked', 'true');
  } else {
    item.setAttribute('role', 'menuitem');
    item.removeAttribute('aria-checked');
  }
}
