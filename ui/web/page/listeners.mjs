// The page's own listeners, added once the program puts its first window or box on the page:
// the pointer, open menus, the focus, the menu keys, and the screen's size and ratio.
import {watchRatio} from './canvas.mjs';
import {keepFocusInModal} from './layers.mjs';
import {forgetAltAlone, onMenuKey, onMenuKeyUp} from './menu_keys.mjs';
import {leaveMenusOnPressOff} from './menus.mjs';
import {listenToPointers} from './pointer.mjs';
import {refitWhenSettled} from './screen.mjs';

let listening = false;

export function listen() {
  if (listening) return;
  listening = true;
  listenToPointers();
  document.addEventListener('pointerdown', (event) => {
    forgetAltAlone();
    leaveMenusOnPressOff(event);
  }, true);
  document.addEventListener('focusin', keepFocusInModal, true);
  document.addEventListener('keydown', onMenuKey);
  document.addEventListener('keyup', onMenuKeyUp);
  window.addEventListener('resize', refitWhenSettled);
  watchRatio();
}
