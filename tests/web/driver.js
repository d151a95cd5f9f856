// The player's hands and eyes on the page, for the widget contract: pointer events, clicks and
// the Enter key delivered where a player's would land, and pixels read back from the canvas.
var LibrarySotominDriver = {
  $Driver: {
    held: 0,  // the buttons held, as the page numbers them in `buttons`

    canvasOf: function(form) {
      return document.querySelector('.sotomin-form[data-form="' + form + '"] canvas');
    },

    // A click at the middle of the element as the screen shows it: on whatever lies there.
    clickAt: function(element) {
      if (!element) return;
      var rect = element.getBoundingClientRect();
      var x = rect.left + rect.width / 2;
      var y = rect.top + rect.height / 2;
      var hit = document.elementFromPoint(x, y);
      if (!hit) return;
      var init = {bubbles: true, cancelable: true, composed: true, clientX: x, clientY: y,
                  button: 0, buttons: 1, pointerId: 2, pointerType: 'mouse', isPrimary: true};
      hit.dispatchEvent(new PointerEvent('pointerdown', init));
      init.buttons = 0;
      hit.dispatchEvent(new PointerEvent('pointerup', init));
      hit.click();
    },

    isOpenModal: function(node) {
      return node.nodeType === 1 && (node.classList.contains('sotomin-box') ||
          (node.classList.contains('sotomin-modal') && !node.classList.contains('sotomin-hidden')));
    },
  },

  // A button goes down or up at a client point of the form's canvas, inside it or not. As with
  // a real mouse, a button pressed or released while another is held comes as a move.
  driver_pointer: function(form, press, button, x, y) {
    var canvas = Driver.canvasOf(form);
    if (!canvas) return;
    var rect = canvas.getBoundingClientRect();
    var clientX = rect.left + x;
    var clientY = rect.top + y;
    var bit = [1, 4, 2][button];
    var before = Driver.held;
    Driver.held = press ? before | bit : before & ~bit;
    var type = press ? (before === 0 ? 'pointerdown' : 'pointermove')
                     : (Driver.held === 0 ? 'pointerup' : 'pointermove');
    var target = document.elementFromPoint(clientX, clientY) || document.documentElement;
    target.dispatchEvent(new PointerEvent(type, {
      bubbles: true, cancelable: true, composed: true, clientX: clientX, clientY: clientY,
      button: button, buttons: Driver.held, pointerId: 1, pointerType: 'mouse', isPrimary: true,
    }));
  },

  driver_click_control: function(control) {
    Driver.clickAt(document.querySelector('[data-control="' + control + '"]'));
  },

  // Opens the item's drop-down from the menu bar, then clicks the item.
  driver_choose: function(item) {
    var element = document.querySelector('[data-item="' + item + '"]');
    if (!element) return;
    var menu = element.closest('.sotomin-menu');
    if (!menu.classList.contains('sotomin-open')) {
      Driver.clickAt(menu.querySelector('.sotomin-menu-title'));
    }
    Driver.clickAt(element);
  },

  driver_close_box: function(form) {
    Driver.clickAt(document.querySelector('.sotomin-form[data-form="' + form + '"] .sotomin-close-box'));
  },

  // Queues the task once a message box or a modal form next opens.
  driver_when_modal_opens: function(task) {
    var observer = new MutationObserver(function(records) {
      for (var i = 0; i < records.length; i++) {
        var record = records[i];
        var nodes = record.type === 'childList' ? Array.from(record.addedNodes) : [record.target];
        if (nodes.some(Driver.isOpenModal)) {
          observer.disconnect();
          Page.queue(7, task);
          return;
        }
      }
    });
    observer.observe(document.body,
                     {childList: true, subtree: true, attributes: true, attributeFilter: ['class']});
  },

  // Enter on the topmost modal element, where the focus is in it; a focused button presses
  // itself, as the browser's own Enter would.
  driver_press_enter: function() {
    var modals = Array.from(document.querySelectorAll(
        '.sotomin-box, .sotomin-form.sotomin-modal:not(.sotomin-hidden)'));
    if (modals.length === 0) return;
    modals.sort(function(a, b) { return Number(a.style.zIndex) - Number(b.style.zIndex); });
    var top = modals[modals.length - 1];
    var target = top.contains(document.activeElement) ? document.activeElement : top;
    var event = new KeyboardEvent('keydown', {key: 'Enter', code: 'Enter', bubbles: true,
                                              cancelable: true});
    if (target.dispatchEvent(event) && target.tagName === 'BUTTON') target.click();
  },

  // The device pixel at the client pixel's top-left corner.
  driver_pixel: function(form, x, y) {
    var canvas = Driver.canvasOf(form);
    var ratio = window.devicePixelRatio || 1;
    var deviceX = Math.floor(x * ratio + 0.5);
    var deviceY = Math.floor(y * ratio + 0.5);
    if (!canvas || x < 0 || y < 0 || deviceX >= canvas.width || deviceY >= canvas.height) return -1;
    var pixel = canvas.getContext('2d').getImageData(deviceX, deviceY, 1, 1).data;
    return pixel[0] | (pixel[1] << 8) | (pixel[2] << 16);
  },

  // What the runner waits for.
  driver_report: function(result) {
    window.sotominTestResult = result;
  },
};

autoAddDeps(LibrarySotominDriver, '$Driver');
LibrarySotominDriver.driver_when_modal_opens__deps.push('$Page');
mergeInto(LibraryManager.library, LibrarySotominDriver);
