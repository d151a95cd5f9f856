// The page's side of the web backend (declared in page.h): each window as page elements, a
// canvas for its client area, menus, message boxes, and the queue of the player's events that
// the program's event loop waits on.
var LibrarySotominPage = {
  $Page: {
    events: [],
    wake: null,  // set while the program waits for an event
    forms: {},
    controls: {},
    items: {},
    metrics: {},
    pressed: null,  // the form whose canvas took the press of a button still held
    openMenu: null,
    modals: [],  // the modal elements up, the topmost last
    layer: 10,
    measure: null,
    scratch: null,
    listening: false,
    rightPressed: false,  // the context menu that follows a right press on a canvas is the board's
    touch: null,  // the finger on a canvas that plays, while it is down
    menuFocusBefore: null,  // what had the focus before the menus took it from the keyboard
    altAlone: false,  // Alt is down and no other key has been pressed with it
    refitTimer: null,  // the fit of the windows to a new screen size, waiting for it to settle

    queue: function(kind, target, button, x, y) {
      Page.events.push([kind, target, button | 0, x | 0, y | 0]);
      if (Page.wake) {
        var wake = Page.wake;
        Page.wake = null;
        wake();
      }
    },

    element: function(tag, className, parent) {
      var element = document.createElement(tag);
      if (className) element.className = className;
      if (parent) parent.appendChild(element);
      return element;
    },

    colour: function(color) {
      return 'rgb(' + (color & 255) + ',' + ((color >> 8) & 255) + ',' + ((color >> 16) & 255) + ')';
    },

    font: function(family, height) {
      var size = (height > 0 ? height : 11) + 'px ';
      return family ? size + '"' + family.replace(/"/g, '') + '", sans-serif' : size + 'sans-serif';
    },

    // A font's ascent and descent, and each character's advance in whole pixels, as a
    // platform's bitmap-like text puts one character after another.
    metricsOf: function(font) {
      var known = Page.metrics[font];
      if (known) return known;
      if (!Page.measure) Page.measure = document.createElement('canvas').getContext('2d');
      Page.measure.font = font;
      var probe = Page.measure.measureText('Ёжgj');
      known = {
        ascent: Math.round(probe.fontBoundingBoxAscent),
        descent: Math.round(probe.fontBoundingBoxDescent),
        advances: {},
      };
      Page.metrics[font] = known;
      return known;
    },

    advance: function(font, character) {
      var metrics = Page.metricsOf(font);
      var advance = metrics.advances[character];
      if (advance === undefined) {
        Page.measure.font = font;
        advance = Math.round(Page.measure.measureText(character).width);
        metrics.advances[character] = advance;
      }
      return advance;
    },

    textWidth: function(font, text) {
      var width = 0;
      for (var character of text) width += Page.advance(font, character);
      return width;
    },

    // The shades that keep the page from input while a modal element is up, one above another.
    // A press on a shade leaves the keyboard focus in the modal element.
    raise: function(element, shaded) {
      if (shaded) {
        var shade = Page.element('div', 'sotomin-shade', document.body);
        shade.style.zIndex = ++Page.layer;
        shade.addEventListener('pointerdown', function(event) {
          event.preventDefault();
        });
        shade.addEventListener('mousedown', function(event) {
          event.preventDefault();
        });
        element.sotominShade = shade;
        Page.modals.push(element);
      }
      element.style.zIndex = ++Page.layer;
    },

    lower: function(element) {
      if (element.sotominShade) {
        element.sotominShade.remove();
        element.sotominShade = null;
        Page.modals.splice(Page.modals.indexOf(element), 1);
      }
    },

    // The focus stays in the topmost modal element while it is up.
    keepFocusInModal: function(event) {
      var top = Page.modals[Page.modals.length - 1];
      if (!top || top.contains(event.target)) return;
      var first = top.querySelector('input, button:not(.sotomin-close-box)');
      (first || top).focus();
    },

    focusFirst: function(form) {
      for (var i = 0; i < form.tabOrder.length; i++) {
        var control = form.tabOrder[i];
        if (control.tagName === 'INPUT' || control.tagName === 'BUTTON') {
          control.focus();
          if (control.tagName === 'INPUT') control.select();
          return;
        }
      }
      form.root.focus();
    },

    // Pointer positions in the client pixels of a form's canvas, wherever the pointer is, also
    // where the page shows the window scaled down.
    mouse: function(id, kind, event) {
      Page.mouseAt(id, kind, event.button, event.clientX, event.clientY);
    },

    mouseAt: function(id, kind, button, clientX, clientY) {
      var form = Page.forms[id];
      if (!form) return;
      var rect = form.canvas.getBoundingClientRect();
      var scale = rect.width > 0 ? form.width / rect.width : 1;
      Page.queue(kind, id, button, Math.floor((clientX - rect.left) * scale),
                 Math.floor((clientY - rect.top) * scale));
    },

    // A finger plays as the left button: a tap is a left click where the finger lifts. Held still
    // for LongPress, it is the right button pressed and then the left and the right released at
    // the point, while the finger is still down: as the game reads its buttons, that flags or
    // unflags a covered cell (a chord on it does nothing, then the right release alone flags) and
    // chords on an opened one (the left release with the right held; the right release after it
    // does nothing there). The page knows no game: the one translation serves both.
    LongPress: 500,
    // Farther than this from where it went down, in page pixels, the finger is no long press.
    TouchSlop: 8,

    onCanvasTouch: function(id, canvas, event) {
      // One finger plays at a time; the others do nothing on the board.
      event.preventDefault();
      if (Page.touch) return;
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // A pointer the browser does not know (a page's own event) cannot be captured.
      }
      var touch = {form: id, pointerId: event.pointerId, x: event.clientX, y: event.clientY,
                   timer: null, held: false};
      touch.timer = setTimeout(function() {
        touch.timer = null;
        touch.held = true;
        Page.mouseAt(id, 1, 2, touch.x, touch.y);
        Page.mouseAt(id, 2, 0, touch.x, touch.y);
        Page.mouseAt(id, 2, 2, touch.x, touch.y);
      }, Page.LongPress);
      Page.touch = touch;
      Page.mouse(id, 1, event);
    },

    onTouchMove: function(event) {
      var touch = Page.touch;
      if (!touch || touch.pointerId !== event.pointerId || touch.timer === null) return;
      if (Math.hypot(event.clientX - touch.x, event.clientY - touch.y) > Page.TouchSlop) {
        clearTimeout(touch.timer);
        touch.timer = null;
      }
    },

    // A finger the browser took away (pointercancel) releases nothing, as a release that the
    // window does not receive.
    onTouchEnd: function(event, released) {
      var touch = Page.touch;
      if (!touch || touch.pointerId !== event.pointerId) return;
      if (touch.timer !== null) clearTimeout(touch.timer);
      Page.touch = null;
      if (released && !touch.held) Page.mouse(touch.form, 2, event);
    },

    buttonBit: function(button) {
      return [1, 4, 2][button] || 0;
    },

    formOfCanvas: function(element) {
      return element && element.sotominCanvasOf !== undefined ? element.sotominCanvasOf : null;
    },

    // The page's own listeners, once: the pointer, the context menu, open menus and the focus.
    listen: function() {
      if (Page.listening) return;
      Page.listening = true;
      // A press is taken on a canvas alone; the releases that follow reach its form wherever the
      // pointer is by then. A button pressed or released while another is held comes as a move.
      window.addEventListener('pointermove', function(event) {
        if (event.pointerType === 'touch') {
          Page.onTouchMove(event);
          return;
        }
        if (event.button < 0 || event.button > 2) return;
        var form = Page.pressed !== null ? Page.pressed : Page.formOfCanvas(event.target);
        if (form === null) return;
        var down = (event.buttons & Page.buttonBit(event.button)) !== 0;
        if (down) Page.pressed = form;
        Page.mouse(form, down ? 1 : 2, event);
      }, true);
      window.addEventListener('pointerup', function(event) {
        if (event.pointerType === 'touch') {
          Page.onTouchEnd(event, true);
          return;
        }
        var form = Page.pressed !== null ? Page.pressed : Page.formOfCanvas(event.target);
        if (event.buttons === 0) Page.pressed = null;
        if (form !== null && event.button >= 0 && event.button <= 2) Page.mouse(form, 2, event);
      }, true);
      window.addEventListener('pointercancel', function(event) {
        if (event.pointerType === 'touch') {
          Page.onTouchEnd(event, false);
          return;
        }
        Page.pressed = null;
      }, true);
      // The board has no context menu, also when the right button goes up off it.
      window.addEventListener('contextmenu', function(event) {
        if (Page.rightPressed || event.target.closest('.sotomin-client')) event.preventDefault();
        Page.rightPressed = false;
      }, true);
      document.addEventListener('pointerdown', function(event) {
        Page.altAlone = false;
        var bar = Page.activeMenuBar();
        if (bar && !bar.contains(event.target)) Page.leaveMenus(false);
      }, true);
      document.addEventListener('focusin', Page.keepFocusInModal, true);
      document.addEventListener('keydown', Page.onMenuKey);
      document.addEventListener('keyup', Page.onMenuKeyUp);
      // A turned or resized screen: every window shown fits it again once the size has settled.
      // A browser may pass through sizes on the way, down to 1 x 1 as headless Chromium does
      // while it takes a screenshot, which would move the windows for nothing. (Scroll bars
      // that come and go as a window is dragged change nothing.)
      window.addEventListener('resize', function() {
        clearTimeout(Page.refitTimer);
        Page.refitTimer = setTimeout(Page.fitAllOnScreen, Page.SettleMilliseconds);
      });
      Page.watchRatio();
    },

    // The part of the page that the screen shows, in page pixels at the page's own scale: a
    // browser that zoomed out to show a layout wider than the screen (as a window reaching past
    // an edge may make it) reports that layout's size, of which the screen shows the share that
    // the zoom tells. The root element's client size leaves out the scroll bars.
    visibleArea: function() {
      var root = document.documentElement;
      var width = root.clientWidth;
      var height = root.clientHeight;
      var viewport = window.visualViewport;
      if (viewport && width > 0) {
        var shown = viewport.width * viewport.scale;
        if (shown < width - 0.5) {
          height = height * shown / width;
          width = shown;
        }
      }
      return {left: Math.round(window.scrollX), top: Math.round(window.scrollY),
              width: Math.floor(width + 0.01), height: Math.floor(height + 0.01)};
    },

    // A window larger than the visible area is shown scaled down as a whole to fit it; the
    // program's sizes, client coordinates and places stay its own.
    fitScale: function(form) {
      var area = Page.visibleArea();
      var width = form.root.offsetWidth;
      var height = form.root.offsetHeight;
      var scale = Math.min(1, width > 0 ? area.width / width : 1,
                           height > 0 ? area.height / height : 1);
      var shown = {area: area, width: width * scale, height: height * scale};
      if (form.scale === scale) return shown;
      form.scale = scale;
      form.root.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
      // At another scale the canvas stands elsewhere on the device's grid.
      if (!form.root.classList.contains('sotomin-hidden')) Page.alignCanvas(form);
      return shown;
    },

    // How long a size must stand before the windows are fitted to it.
    SettleMilliseconds: 100,

    fitAllOnScreen: function() {
      Object.keys(Page.forms).forEach(function(id) {
        var form = Page.forms[id];
        if (!form.root.classList.contains('sotomin-hidden')) Page.fitOnScreen(form);
      });
    },

    // A window shown comes wholly into the visible area, as a desktop keeps a window it opens
    // on the screen.
    fitOnScreen: function(form) {
      var shown = Page.fitScale(form);
      var area = shown.area;
      var left = Math.max(area.left, Math.min(form.left,
                                              Math.floor(area.left + area.width - shown.width)));
      var top = Math.max(area.top, Math.min(form.top,
                                            Math.floor(area.top + area.height - shown.height)));
      if (left !== form.left || top !== form.top) Page.place(form, left, top);
    },

    // The menu bar that the keyboard or an open drop-down is in, if any.
    activeMenuBar: function() {
      if (Page.openMenu) return Page.openMenu.parentElement;
      var focused = document.activeElement;
      return focused && focused.closest ? focused.closest('.sotomin-menu-bar') : null;
    },

    // The form that the menu keys go to: the one that holds the focus, or the main one; none
    // while a modal element keeps the input from it or it has no menu.
    formForMenuKeys: function() {
      var focused = document.activeElement;
      var root = focused && focused.closest ? focused.closest('.sotomin-form') : null;
      var form = root ? Page.forms[root.dataset.form] :
          Object.values(Page.forms).find(function(candidate) { return candidate.isMain; });
      if (!form || form.menuBar.hidden || form.root.classList.contains('sotomin-hidden')) {
        return null;
      }
      var top = Page.modals[Page.modals.length - 1];
      return !top || top === form.root ? form : null;
    },

    // F10, and Alt pressed and released alone, select the first menu of the bar, as a desktop
    // does, or leave the menus. The board takes no keys.
    toggleMenus: function() {
      if (Page.activeMenuBar()) {
        Page.leaveMenus(true);
        return;
      }
      var form = Page.formForMenuKeys();
      if (form) Page.focusInMenus(form.menuBar.firstElementChild.firstElementChild);
    },

    onMenuKey: function(event) {
      Page.altAlone = event.key === 'Alt' && !event.repeat && !event.ctrlKey && !event.shiftKey &&
          !event.metaKey;
      if (event.key === 'F10' && !event.altKey && !event.ctrlKey && !event.shiftKey &&
          !event.metaKey) {
        event.preventDefault();
        Page.toggleMenus();
      }
    },

    onMenuKeyUp: function(event) {
      if (event.key !== 'Alt' || !Page.altAlone) return;
      Page.altAlone = false;
      event.preventDefault();
      Page.toggleMenus();
    },

    // The focus goes to a menu's title or item; what had it before gets it back when the menus
    // are left.
    focusInMenus: function(element) {
      if (!Page.activeMenuBar()) Page.menuFocusBefore = document.activeElement;
      element.focus();
    },

    leaveMenus: function(restoreFocus) {
      var bar = Page.activeMenuBar();
      Page.closeMenu();
      var before = Page.menuFocusBefore;
      Page.menuFocusBefore = null;
      if (!bar || !bar.contains(document.activeElement)) return;
      // The page's body takes no focus: blurring is what gives it back.
      document.activeElement.blur();
      if (restoreFocus && before && before.isConnected && !bar.contains(before)) before.focus();
    },

    itemsOf: function(menu) {
      return Array.from(menu.list.querySelectorAll('.sotomin-menu-item'));
    },

    // The drop-down open, and the focus on its first item, its last, or none (its title).
    openMenuAt: function(menu, which) {
      Page.openMenuOf(menu);
      var items = Page.itemsOf(menu);
      var item = which === 'first' ? items[0] : which === 'last' ? items[items.length - 1] : null;
      Page.focusInMenus(item || menu.firstElementChild);
    },

    // The arrows walk the items of a drop-down and the drop-downs of the bar, Enter and Space
    // choose, Escape closes the drop-down and then leaves the bar, Tab leaves it.
    onMenuBarKey: function(event) {
      var menu = event.target.closest('.sotomin-menu');
      if (!menu) return;
      var menus = Array.from(menu.parentElement.children);
      var onItem = event.target.classList.contains('sotomin-menu-item');
      var items = Page.itemsOf(menu);
      var step = function(list, from, by) {
        return list[(list.indexOf(from) + by + list.length) % list.length];
      };
      var handled = true;
      switch (event.key) {
        case 'ArrowDown':
        case 'ArrowUp':
          var by = event.key === 'ArrowDown' ? 1 : -1;
          if (onItem) {
            step(items, event.target, by).focus();
          } else {
            Page.openMenuAt(menu, by > 0 ? 'first' : 'last');
          }
          break;
        case 'Home':
        case 'End':
          if (onItem) items[event.key === 'Home' ? 0 : items.length - 1].focus();
          break;
        case 'ArrowLeft':
        case 'ArrowRight':
          var next = step(menus, menu, event.key === 'ArrowRight' ? 1 : -1);
          if (Page.openMenu) {
            Page.openMenuAt(next, 'first');
          } else {
            next.firstElementChild.focus();
          }
          break;
        case 'Enter':
        case ' ':
          if (onItem) {
            event.target.click();
          } else {
            Page.openMenuAt(menu, 'first');
          }
          break;
        case 'Escape':
          if (Page.openMenu) {
            Page.closeMenu();
            menu.firstElementChild.focus();
          } else {
            Page.leaveMenus(true);
          }
          break;
        case 'Tab':
          Page.leaveMenus(true);
          break;
        default:
          handled = false;
      }
      if (handled) {
        event.preventDefault();
        event.stopPropagation();
      }
    },

    // Tab and Shift+Tab go round the form's edits and buttons in their tab order.
    cycleFocus: function(form, by) {
      var stops = form.tabOrder.filter(function(control) {
        return (control.tagName === 'INPUT' || control.tagName === 'BUTTON') && !control.disabled;
      });
      if (stops.length === 0) return;
      var at = stops.indexOf(document.activeElement);
      var next = at < 0 ? (by > 0 ? stops[0] : stops[stops.length - 1]) :
          stops[(at + by + stops.length) % stops.length];
      next.focus();
      if (next.tagName === 'INPUT') next.select();
    },

    // A zoom or another screen changes the device pixel ratio: every form paints anew at it.
    watchRatio: function() {
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function() {
        for (var id in Page.forms) Page.queue(8, Number(id));
        Page.watchRatio();
      }, {once: true});
    },

    // Client pixels to the device's, rounded as the program rounds them.
    devicePixels: function(client) {
      return Math.floor(client * (window.devicePixelRatio || 1) + 0.5);
    },

    onCanvasPress: function(id, canvas, event) {
      if (event.pointerType === 'touch') {
        Page.onCanvasTouch(id, canvas, event);
        return;
      }
      if (event.button < 0 || event.button > 2) return;
      // No selection, no scrolling with the middle button, and the releases come here.
      event.preventDefault();
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // A pointer the browser does not know (a page's own event) cannot be captured.
      }
      Page.pressed = id;
      if (event.button === 2) Page.rightPressed = true;
      Page.mouse(id, 1, event);
    },

    closeMenu: function() {
      if (!Page.openMenu) return;
      Page.openMenu.classList.remove('sotomin-open');
      Page.openMenu.firstElementChild.setAttribute('aria-expanded', 'false');
      Page.openMenu = null;
    },

    openMenuOf: function(menu) {
      if (Page.openMenu === menu) return;
      Page.closeMenu();
      menu.classList.add('sotomin-open');
      menu.firstElementChild.setAttribute('aria-expanded', 'true');
      Page.openMenu = menu;
    },

    place: function(form, left, top) {
      form.left = left;
      form.top = top;
      form.root.style.left = left + 'px';
      form.root.style.top = top + 'px';
      if (!form.root.classList.contains('sotomin-hidden')) Page.alignCanvas(form);
    },

    // The canvas's pixels are the device's, one to one, where the canvas stands on the device's
    // grid and is as many device pixels large as it has: at a ratio such as 1.25 a page pixel
    // is not a whole number of them, and the canvas moves by less than one to the grid. An
    // image drawn at another ratio than the page's, just before the paint that a change of it
    // brings, keeps its page size.
    alignCanvas: function(form, imageRatio) {
      var ratio = window.devicePixelRatio || 1;
      var canvas = form.canvas;
      imageRatio = imageRatio || form.imageRatio || ratio;
      form.imageRatio = imageRatio;
      form.aligned = canvas.width + 'x' + canvas.height + '@' + imageRatio + '/' + ratio;
      canvas.style.width = canvas.width / imageRatio + 'px';
      canvas.style.height = canvas.height / imageRatio + 'px';
      canvas.style.transform = '';
      // Page pixels are device pixels: the canvas stands on the grid, and no layout is asked for.
      if (ratio === 1 && imageRatio === 1) return;
      var rect = canvas.getBoundingClientRect();
      var shift = function(at) {
        return (Math.round(at * ratio) - at * ratio) / ratio;
      };
      var x = shift(rect.left);
      var y = shift(rect.top);
      if (x !== 0 || y !== 0) canvas.style.transform = 'translate(' + x + 'px, ' + y + 'px)';
    },

    // The window moves with the pointer held on its caption, which stays on the page: past its
    // left or top edge no scrolling would reach it again.
    makeDraggable: function(form, caption) {
      caption.addEventListener('pointerdown', function(event) {
        if (event.button !== 0 || event.target.closest('button')) return;
        event.preventDefault();
        var startX = event.clientX - form.left;
        var startY = event.clientY - form.top;
        caption.setPointerCapture(event.pointerId);
        var move = function(moved) {
          Page.place(form, Math.max(0, Math.round(moved.clientX - startX)),
                     Math.max(0, Math.round(moved.clientY - startY)));
        };
        var end = function() {
          caption.removeEventListener('pointermove', move);
          caption.removeEventListener('pointerup', end);
        };
        caption.addEventListener('pointermove', move);
        caption.addEventListener('pointerup', end);
      });
    },

    caption: function(parent, text, iconUrl, onClose) {
      var caption = Page.element('div', 'sotomin-caption', parent);
      if (iconUrl) {
        var icon = Page.element('img', 'sotomin-caption-icon', caption);
        icon.alt = '';
        icon.src = iconUrl;
      }
      Page.element('span', 'sotomin-caption-text', caption).textContent = text;
      var close = Page.element('button', 'sotomin-close-box', caption);
      close.type = 'button';
      close.tabIndex = -1;
      close.title = 'Закрыть';
      close.setAttribute('aria-label', 'Закрыть');
      close.addEventListener('click', onClose);
      return caption;
    },

    // A data address rather than a blob's, which would cost a round trip to the browser.
    iconUrl: function(png, pngSize) {
      var text = '';
      for (var i = 0; i < pngSize; i++) text += String.fromCharCode(HEAPU8[png + i]);
      return 'data:image/png;base64,' + btoa(text);
    },
  },

  web_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  web_form_create__deps: ['web_form_set_client_size'],
  web_form_create: function(id, caption, clientWidth, clientHeight, left, top, family,
                            fontHeight, png, pngSize) {
    Page.listen();
    var root = Page.element('div', 'sotomin-form sotomin-hidden', document.body);
    root.dataset.form = id;
    root.tabIndex = -1;
    root.setAttribute('role', 'dialog');
    root.style.left = left + 'px';
    root.style.top = top + 'px';
    var form = {
      root: root,
      left: left,
      top: top,
      width: 0,
      height: 0,
      font: Page.font(UTF8ToString(family), fontHeight),
      fontFamily: UTF8ToString(family),
      fontHeight: fontHeight,
      tabOrder: [],
      names: [],  // of its controls and menu items
      defaultButton: 0,
      image: null,
      isMain: false,
      painted: false,
    };
    root.style.font = form.font;
    root.setAttribute('aria-label', UTF8ToString(caption));
    form.icon = pngSize > 0 ? Page.iconUrl(png, pngSize) : null;
    form.caption = Page.caption(root, UTF8ToString(caption), form.icon, function() {
      Page.queue(5, id);
    });
    Page.makeDraggable(form, form.caption);
    form.menuBar = Page.element('div', 'sotomin-menu-bar', root);
    form.menuBar.setAttribute('role', 'menubar');
    form.menuBar.hidden = true;
    form.menuBar.addEventListener('keydown', Page.onMenuBarKey);
    // A press on the menus leaves the focus where it is until they take it.
    form.menuBar.addEventListener('mousedown', function(event) {
      event.preventDefault();
    });
    form.client = Page.element('div', 'sotomin-client', root);
    form.canvas = Page.element('canvas', 'sotomin-canvas', form.client);
    form.canvas.sotominCanvasOf = id;
    form.context = form.canvas.getContext('2d');
    form.canvas.addEventListener('pointerdown', function(event) {
      Page.onCanvasPress(id, form.canvas, event);
    });
    // Enter presses the default button, unless the focus is on a button: that one is pressed.
    // Tab stays in the window.
    root.addEventListener('keydown', function(event) {
      if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        Page.cycleFocus(form, event.shiftKey ? -1 : 1);
        return;
      }
      if (event.key !== 'Enter' || event.target.tagName === 'BUTTON') return;
      if (form.defaultButton) {
        event.preventDefault();
        Page.queue(3, form.defaultButton);
      }
    });
    Page.forms[id] = form;
    _web_form_set_client_size(id, clientWidth, clientHeight);
  },

  web_form_destroy: function(id) {
    var form = Page.forms[id];
    if (!form) return;
    if (Page.pressed === id) Page.pressed = null;
    if (Page.touch && Page.touch.form === id) {
      clearTimeout(Page.touch.timer);
      Page.touch = null;
    }
    if (form.root.contains(Page.activeMenuBar())) Page.leaveMenus(false);
    Page.lower(form.root);
    form.root.remove();
    form.names.forEach(function(name) {
      delete Page.controls[name];
      delete Page.items[name];
    });
    delete Page.forms[id];
  },

  web_form_show: function(id, modal) {
    var form = Page.forms[id];
    if (!form) return;
    form.root.classList.remove('sotomin-hidden');
    form.root.classList.toggle('sotomin-modal', modal !== 0);
    Page.raise(form.root, modal !== 0);
    form.aligned = null;  // shown where it may not have stood before
    Page.fitOnScreen(form);
    // A modal form takes the focus, and gives it back when it hides.
    if (modal !== 0) {
      form.focusBefore = document.activeElement;
      Page.focusFirst(form);
    }
  },

  web_form_hide: function(id) {
    var form = Page.forms[id];
    if (!form) return;
    form.root.classList.add('sotomin-hidden');
    Page.lower(form.root);
    if (form.focusBefore && form.focusBefore.isConnected) form.focusBefore.focus();
    form.focusBefore = null;
  },

  web_form_set_main: function(id) {
    var form = Page.forms[id];
    if (!form) return;
    form.isMain = true;
    form.root.classList.add('sotomin-main');
    if (form.icon) {
      var link = document.querySelector('link[rel="icon"]') || Page.element('link', '', document.head);
      link.rel = 'icon';
      link.href = form.icon;
    }
    var loading = document.getElementById('sotomin-loading');
    if (loading) loading.remove();
  },

  web_form_set_client_size: function(id, width, height) {
    var form = Page.forms[id];
    if (!form || (form.width === width && form.height === height)) return;
    // The frame is as wide as the client area, whatever the caption's length.
    form.width = width;
    form.height = height;
    form.root.style.width = width + 'px';
    form.client.style.width = width + 'px';
    form.client.style.height = height + 'px';
    form.canvas.width = Page.devicePixels(width);
    form.canvas.height = Page.devicePixels(height);
    form.canvas.style.width = width + 'px';
    form.canvas.style.height = height + 'px';
    form.aligned = null;
    form.imageRatio = null;
    form.image = null;
    Page.fitScale(form);
  },

  // Nothing on the page limits a window's size or place, so they are what was last set (or
  // where the player dragged it, or the page brought it as it showed), and reading them needs no
  // layout.
  web_form_client_width: function(id) {
    var form = Page.forms[id];
    return form ? form.width : 0;
  },

  web_form_client_height: function(id) {
    var form = Page.forms[id];
    return form ? form.height : 0;
  },

  // The scale is the visible area's of now: the scroll bars may have changed it.
  web_form_set_position: function(id, left, top) {
    var form = Page.forms[id];
    if (!form) return;
    Page.place(form, left, top);
    Page.fitScale(form);
  },

  web_form_left: function(id) {
    var form = Page.forms[id];
    return form ? form.left : 0;
  },

  web_form_top: function(id) {
    var form = Page.forms[id];
    return form ? form.top : 0;
  },

  // Whatever the windows shown: they are scaled to the area, never the area to them.
  web_work_area: function(rect) {
    var area = Page.visibleArea();
    HEAP32.set([area.left, area.top, area.width, area.height], rect >> 2);
  },

  web_device_pixel_ratio: function() {
    return window.devicePixelRatio || 1;
  },

  // The image views the program's memory, which it must view anew once that has grown. The
  // canvas takes the image's size, its pixels the device's: a new size comes with a whole image.
  web_form_put_image: function(id, pixels, width, height, ratio, x, y, dirtyWidth, dirtyHeight) {
    var form = Page.forms[id];
    if (!form || width <= 0 || height <= 0) return;
    if (form.canvas.width !== width || form.canvas.height !== height) {
      form.canvas.width = width;
      form.canvas.height = height;
    }
    var pageRatio = window.devicePixelRatio || 1;
    if (form.aligned !== width + 'x' + height + '@' + ratio + '/' + pageRatio) {
      Page.alignCanvas(form, ratio);
    }
    if (!form.image || form.image.data.buffer !== HEAPU8.buffer || form.imageAt !== pixels ||
        form.image.width !== width || form.image.height !== height) {
      form.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                 width, height);
      form.imageAt = pixels;
    }
    form.context.putImageData(form.image, 0, 0, x, y, dirtyWidth, dirtyHeight);
    // When the program first drew its board, and when the browser has shown it.
    if (form.isMain && !form.painted && !form.root.classList.contains('sotomin-hidden')) {
      form.painted = true;
      performance.mark('sotomin-first-paint');
      requestAnimationFrame(function() {
        setTimeout(function() {
          performance.mark('sotomin-first-frame');
        }, 0);
      });
    }
  },

  web_control_create__deps: ['web_control_set_bounds'],
  web_control_create: function(formId, id, kind, left, top, width, height, text, hint, flags) {
    var form = Page.forms[formId];
    if (!form) return;
    var tags = {1: 'button', 2: 'div', 3: 'span', 4: 'input'};
    var classes = {1: 'sotomin-button', 2: 'sotomin-panel', 3: 'sotomin-label', 4: 'sotomin-edit'};
    var control = Page.element(tags[kind], 'sotomin-control ' + classes[kind], form.client);
    control.dataset.control = id;
    var caption = UTF8ToString(text);
    if (kind === 4) {
      control.type = 'text';
      control.spellcheck = false;
      control.autocomplete = 'off';
      control.value = caption;
    } else {
      control.textContent = caption;
    }
    if (kind === 1) {
      control.type = 'button';
      control.addEventListener('click', function() {
        Page.queue(3, id);
      });
      if (flags & 1) {
        control.classList.add('sotomin-default');
        form.defaultButton = id;
      }
    }
    if (kind === 2 && (flags & 2)) control.classList.add('sotomin-lowered');
    var tooltip = UTF8ToString(hint);
    if (tooltip) control.title = tooltip;
    if (kind === 2) control.setAttribute('role', 'status');
    form.tabOrder.push(control);
    form.names.push(id);
    Page.controls[id] = control;
    _web_control_set_bounds(id, left, top, width, height);
  },

  web_control_set_bounds: function(id, left, top, width, height) {
    var control = Page.controls[id];
    if (!control) return;
    control.style.left = left + 'px';
    control.style.top = top + 'px';
    control.style.width = width + 'px';
    control.style.height = height + 'px';
  },

  web_control_set_text: function(id, text) {
    var control = Page.controls[id];
    if (!control) return;
    if (control.tagName === 'INPUT') {
      control.value = UTF8ToString(text);
    } else {
      control.textContent = UTF8ToString(text);
    }
  },

  web_control_text__deps: ['malloc'],
  web_control_text: function(id) {
    var control = Page.controls[id];
    if (!control) return 0;
    var text = control.tagName === 'INPUT' ? control.value : control.textContent;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },

  web_menu_add: function(formId, parent, id, caption, separator) {
    var form = Page.forms[formId];
    if (!form) return;
    var text = UTF8ToString(caption);
    if (parent === 0) {
      var menu = Page.element('div', 'sotomin-menu', form.menuBar);
      var title = Page.element('div', 'sotomin-menu-title', menu);
      title.textContent = text;
      title.tabIndex = -1;
      title.setAttribute('role', 'menuitem');
      title.setAttribute('aria-haspopup', 'menu');
      title.setAttribute('aria-expanded', 'false');
      menu.list = Page.element('div', 'sotomin-menu-list', menu);
      menu.list.setAttribute('role', 'menu');
      menu.list.setAttribute('aria-label', text);
      title.addEventListener('click', function() {
        if (Page.openMenu === menu) {
          Page.leaveMenus(true);
        } else {
          Page.openMenuAt(menu, null);
        }
      });
      title.addEventListener('pointerenter', function() {
        if (Page.openMenu && Page.openMenu !== menu && form.menuBar.contains(Page.openMenu)) {
          Page.openMenuAt(menu, null);
        }
      });
      form.menuBar.hidden = false;
      form.names.push(id);
      Page.items[id] = menu;
      return;
    }
    var owner = Page.items[parent];
    if (!owner) return;
    var list = owner.list;
    if (separator) {
      Page.element('div', 'sotomin-separator', list).setAttribute('role', 'separator');
      return;
    }
    var item = Page.element('div', 'sotomin-menu-item', list);
    item.textContent = text;
    item.dataset.item = id;
    item.tabIndex = -1;
    item.setAttribute('role', 'menuitem');
    // The focus is back where it was before the command runs, which may open a window.
    item.addEventListener('click', function() {
      Page.leaveMenus(true);
      Page.queue(4, id);
    });
    item.addEventListener('pointerenter', function() {
      if (owner.classList.contains('sotomin-open')) item.focus();
    });
    form.names.push(id);
    Page.items[id] = item;
  },

  web_menu_set_checked: function(id, checked) {
    var item = Page.items[id];
    if (!item) return;
    // As in the desktop programs, only the item that carries the mark is read as one that can:
    // a screen reader does not call «Выход» "not checked".
    item.classList.toggle('sotomin-checked', checked !== 0);
    if (checked !== 0) {
      item.setAttribute('role', 'menuitemcheckbox');
      item.setAttribute('aria-checked', 'true');
    } else {
      item.setAttribute('role', 'menuitem');
      item.removeAttribute('aria-checked');
    }
  },

  web_text_extent: function(formId, text, size) {
    var form = Page.forms[formId];
    if (!form) return;
    var metrics = Page.metricsOf(form.font);
    var string = UTF8ToString(text);
    HEAP32[size >> 2] = Page.textWidth(form.font, string);
    HEAP32[(size >> 2) + 1] = metrics.ascent + metrics.descent;
  },

  // Drawn character by character at whole-pixel advances on a scratch canvas, then copied into
  // the client area's pixels, so that what the program draws afterwards keeps the text. At a
  // device pixel ratio the font is that many times as large and each character stands where the
  // ratio puts its advance; the box is in device pixels already.
  web_text_draw: function(formId, pixels, width, height, x, y, boxWidth, boxHeight, ratio, text,
                          fontColor, backColor) {
    var form = Page.forms[formId];
    if (!form || boxWidth <= 0 || boxHeight <= 0) return;
    var string = UTF8ToString(text);
    var metrics = Page.metricsOf(form.font);
    var font = ratio === 1 ? form.font :
        Page.font(form.fontFamily, (form.fontHeight > 0 ? form.fontHeight : 11) * ratio);
    if (!Page.scratch) {
      Page.scratch = document.createElement('canvas').getContext('2d', {willReadFrequently: true});
    }
    var scratch = Page.scratch;
    if (scratch.canvas.width < boxWidth || scratch.canvas.height < boxHeight) {
      scratch.canvas.width = Math.max(scratch.canvas.width, boxWidth);
      scratch.canvas.height = Math.max(scratch.canvas.height, boxHeight);
    }
    scratch.fillStyle = Page.colour(backColor);
    scratch.fillRect(0, 0, boxWidth, boxHeight);
    scratch.fillStyle = Page.colour(fontColor);
    scratch.font = font;
    scratch.textBaseline = 'alphabetic';
    var position = 0;
    var baseline = Math.floor(metrics.ascent * ratio + 0.5);
    for (var character of string) {
      scratch.fillText(character, Math.floor(position * ratio + 0.5), baseline);
      position += Page.advance(form.font, character);
    }
    var drawn = scratch.getImageData(0, 0, boxWidth, boxHeight).data;
    for (var row = 0; row < boxHeight; row++) {
      var targetY = y + row;
      if (targetY < 0 || targetY >= height) continue;
      var first = Math.max(0, -x);
      var last = Math.min(boxWidth, width - x);
      if (last <= first) continue;
      HEAPU8.set(drawn.subarray((row * boxWidth + first) * 4, (row * boxWidth + last) * 4),
                 pixels + (targetY * width + x + first) * 4);
    }
  },

  web_message_box_open: function(id, text, caption, icon, taskModal) {
    Page.listen();
    var box = Page.element('div', 'sotomin-box', document.body);
    box.dataset.box = id;
    box.tabIndex = -1;
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-modal', taskModal ? 'true' : 'false');
    box.setAttribute('aria-label', UTF8ToString(caption));
    var focusBefore = document.activeElement;
    var closed = false;
    var close = function() {
      if (closed) return;
      closed = true;
      Page.lower(box);
      box.remove();
      if (focusBefore && focusBefore.isConnected) focusBefore.focus();
      Page.queue(6, id);
    };
    Page.caption(box, UTF8ToString(caption), null, close);
    var body = Page.element('div', 'sotomin-box-body', box);
    if (icon !== 0) {
      var picture = Page.element('div', 'sotomin-icon ' +
                                 (icon === 1 ? 'sotomin-icon-error' : 'sotomin-icon-information'), body);
      picture.setAttribute('role', 'img');
      picture.setAttribute('aria-label', icon === 1 ? 'Ошибка' : 'Сведения');
    }
    Page.element('div', 'sotomin-box-text', body).textContent = UTF8ToString(text);
    var buttons = Page.element('div', 'sotomin-box-buttons', box);
    var ok = Page.element('button', 'sotomin-button sotomin-default', buttons);
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', close);
    // Its one button keeps the focus: Tab goes nowhere.
    box.addEventListener('keydown', function(event) {
      if (event.key === 'Enter' || event.key === 'Escape') {
        event.preventDefault();
        close();
      } else if (event.key === 'Tab') {
        event.preventDefault();
        ok.focus();
      }
    });
    Page.raise(box, taskModal !== 0);
    ok.focus();
  },

  web_wait_event: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (Page.events.length > 0) {
        wakeUp();
      } else {
        Page.wake = wakeUp;
      }
    });
  },

  web_take_event: function(event) {
    var next = Page.events.shift();
    if (!next) return 0;
    HEAP32.set(next, event >> 2);
    return 1;
  },

  web_post_event: function(kind, target) {
    Page.events.push([kind, target, 0, 0, 0]);
  },

  web_program_ended__deps: ['web_form_destroy'],
  web_program_ended: function(exitCode) {
    Object.keys(Page.forms).forEach(function(id) {
      _web_form_destroy(Number(id));
    });
    document.querySelectorAll('.sotomin-box, .sotomin-shade').forEach(function(element) {
      element.remove();
    });
    var ended = Page.element('div', 'sotomin-ended', document.body);
    ended.setAttribute('role', 'status');
    ended.append(exitCode === 0 ? 'Программа завершена. ' : 'Программа завершилась с ошибкой. ');
    var again = Page.element('a', '', ended);
    again.href = location.pathname + location.search;
    again.textContent = 'Запустить снова';
  },
};

autoAddDeps(LibrarySotominPage, '$Page');
mergeInto(LibraryManager.library, LibrarySotominPage);
