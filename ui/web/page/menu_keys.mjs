// The menus from the keyboard: F10, and Alt pressed and released alone, select the first menu of
// the bar, as a desktop does, or leave the menus; in the bar the arrows walk the items of a
// drop-down and the drop-downs of the bar. The board takes no keys.
import {isTab} from './keys.mjs';
import {topModal} from './layers.mjs';
import {activeMenuBar, closeMenu, focusInMenus, isMenuOpen, itemsOf, leaveMenus,
        openMenuAt} from './menus.mjs';
import {formOf, forms, isShown} from './registry.mjs';

let altAlone = false;  // Alt is down and no other key has been pressed with it

// The form that the menu keys go to: the one that holds the focus, or the main one; none while
// a modal element keeps the input from it or it has no menu.
function formForMenuKeys() {
  const form = formOf(document.activeElement) ||
      Object.values(forms).find((candidate) => candidate.isMain);
  if (!form || form.menuBar.hidden || !isShown(form)) return null;
  const top = topModal();
  return !top || top === form.root ? form : null;
}

function toggleMenus() {
  if (activeMenuBar()) {
    leaveMenus(true);
    return;
  }
  const form = formForMenuKeys();
  if (form) focusInMenus(form.menuBar.firstElementChild.firstElementChild);
}

export function onMenuKey(event) {
  altAlone = event.key === 'Alt' && !event.repeat && !event.ctrlKey && !event.shiftKey &&
      !event.metaKey;
  if (event.key === 'F10' && !event.altKey && !event.ctrlKey && !event.shiftKey &&
      !event.metaKey) {
    event.preventDefault();
    toggleMenus();
  }
}

export function onMenuKeyUp(event) {
  if (event.key !== 'Alt' || !altAlone) return;
  altAlone = false;
  event.preventDefault();
  toggleMenus();
}

// A press between Alt's going down and up makes it no menu key.
export function forgetAltAlone() {
  altAlone = false;
}

const step = (list, from, by) => list[(list.indexOf(from) + by + list.length) % list.length];

// The arrows walk the items of a drop-down and the drop-downs of the bar, Enter and Space
// choose, Escape closes the drop-down and then leaves the bar, Tab leaves it. Returns whether
// the key was one of them.
function moveInMenus(event, menu) {
  const onItem = event.target.classList.contains('sotomin-menu-item');
  const list = itemsOf(menu);
  switch (isTab(event) ? 'Tab' : event.key) {
    case 'ArrowDown':
    case 'ArrowUp': {
      const by = event.key === 'ArrowDown' ? 1 : -1;
      if (onItem) {
        step(list, event.target, by).focus();
      } else {
        openMenuAt(menu, by > 0 ? 'first' : 'last');
      }
      return true;
    }
    case 'Home':
    case 'End':
      if (onItem) list[event.key === 'Home' ? 0 : list.length - 1].focus();
      return true;
    case 'ArrowLeft':
    case 'ArrowRight': {
      const menus = Array.from(menu.parentElement.children);
      const next = step(menus, menu, event.key === 'ArrowRight' ? 1 : -1);
      if (isMenuOpen()) {
        openMenuAt(next, 'first');
      } else {
        next.firstElementChild.focus();
      }
      return true;
    }
    case 'Enter':
    case ' ':
      if (onItem) {
        event.target.click();
      } else {
        openMenuAt(menu, 'first');
      }
      return true;
    case 'Escape':
      if (isMenuOpen()) {
        closeMenu();
        menu.firstElementChild.focus();
      } else {
        leaveMenus(true);
      }
      return true;
    case 'Tab':
      leaveMenus(true);
      return true;
    default:
      return false;
  }
}

// A key in the menu bar.
export function onMenuBarKey(event) {
  const menu = event.target.closest('.sotomin-menu');
  if (menu && moveInMenus(event, menu)) {
    event.preventDefault();
    event.stopPropagation();
  }
}
